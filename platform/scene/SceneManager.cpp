#include "platform/scene/SceneManager.hpp"

#include "platform/frame/EngineInternal.hpp"

namespace platform {

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    EngineState::Get().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return EngineState::Get().builders.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    EngineState& e = EngineState::Get();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    // Never in the frame that asked: the caller gets a frame to hold activation back.
    op->readyAfterFrame_ = e.inFrame ? e.frame : e.frame + 1;
    e.loads.push_back(op);
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    EngineState& e = EngineState::Get();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->readyAfterFrame_ = e.inFrame ? e.frame : 0;
    e.loads.push_back(op);
    e.ProcessLoads();  // does nothing inside a frame; the frame's end picks it up
}

Scene* SceneManager::GetActiveScene() { return EngineState::Get().EnsureActiveScene(); }

Scene* SceneManager::GetPersistentScene() {
    EngineState& e = EngineState::Get();
    if (!e.persistentScene) e.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    return e.persistentScene.get();
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    EngineState& e = EngineState::Get();
    int token = ++e.lastListenerToken;
    e.loadedListeners[token] = std::move(listener);
    return token;
}

void SceneManager::RemoveSceneLoadedListener(int token) { EngineState::Get().loadedListeners.erase(token); }

// ---- The engine's side.

Scene* EngineState::EnsureActiveScene() {
    if (!activeScene) activeScene = std::make_unique<Scene>("Untitled");
    return activeScene.get();
}

void EngineState::ProcessLoads() {
    // Loads run only between frames, with no sequence on the stack, and never inside one another.
    if (loading || inFrame || resumeDepth > 0) return;
    loading = true;
    while (!loads.empty()) {
        std::shared_ptr<AsyncOperation> op = loads.front();
        if (!builders.count(op->sceneName_)) {
            loads.pop_front();  // nothing to load: the operation stays at 0 and never completes
            continue;
        }
        if (op->readyAfterFrame_ > frame) break;
        op->progress_ = 0.9f;
        if (!op->allowSceneActivation) break;  // held: later loads wait behind it
        loads.pop_front();
        Activate(*op);
    }
    loading = false;
}

void EngineState::Activate(AsyncOperation& op) {
    std::vector<Transform*> leftOver;
    if (activeScene) {
        // OnDestroy may make new objects in the scene that is going away; free those too, but
        // give up after a few rounds and carry the rest over rather than loop for ever.
        for (int round = 0; round < 8 && !activeScene->roots_.empty(); ++round) {
            std::vector<Transform*> roots = activeScene->roots_;
            for (Transform* root : roots) FreeTreeNow(root->gameObject_);
        }
        leftOver = activeScene->roots_;
        SweepFreedObjects();
    }
    activeScene = std::make_unique<Scene>(op.sceneName_);
    Scene& scene = *activeScene;
    for (Transform* root : leftOver) {
        root->gameObject_->scene_ = &scene;
        scene.roots_.push_back(root);
    }
    SceneManager::Builder builder = builders[op.sceneName_];  // a copy: it may re-register itself
    {
        BuildScope build;
        builder(scene);
    }
    op.progress_ = 1.0f;
    op.done_ = true;
    auto listeners = loadedListeners;
    for (auto& [token, listener] : listeners)
        if (loadedListeners.count(token)) listener(scene);
}

}  // namespace platform
