/*
 * Runs the frame and the life cycle of objects on one replaceable EngineState, reached through
 * EngineState::Get. RunFrame takes time and input, then steps behaviours, sequences, tweens,
 * anchors and rendering in a fixed order, and frees queued objects before the frame closes. Awake,
 * OnEnable and OnDisable are issued by RefreshObject, which building and freeing both go through.
 * FreeTreeNow makes the callbacks and marks objects; SweepFreedObjects deletes them later, so
 * pointers stay usable while callbacks run.
 */
#include "platform/frame/Engine.hpp"

#include <algorithm>

#include "platform/frame/EngineInternal.hpp"
#include "platform/render/Shader.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/WorldAnchor.hpp"

namespace platform {

namespace {

std::unique_ptr<EngineState>& instance() {
    // Never destroyed at exit: components' destructors may reach other statics that are gone.
    static auto* state = new std::unique_ptr<EngineState>(std::make_unique<EngineState>());
    return *state;
}

void collectTree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (int i = 0; i < root->transform()->ChildCount(); ++i)
        collectTree(root->transform()->GetChild(i)->GetGameObject(), out);
}

std::vector<Behaviour*> behavioursOf(GameObject* object) {
    std::vector<Behaviour*> found;
    for (Component* c : object->AllComponents())
        if (auto* b = dynamic_cast<Behaviour*>(c)) found.push_back(b);
    return found;
}

// Puts the engine back between frames even when a sequence or behaviour throws out of Tick.
struct FrameGuard {
    EngineState& e;
    ~FrameGuard() {
        e.inFrame = false;
        e.phase = FramePhase::Between;
    }
};

}  // namespace

EngineState& EngineState::Get() { return *instance(); }

// ---- Life cycle.

void EngineState::RefreshObject(GameObject* object) {
    // While a build is open the object is only queued, once however often it changes, and EndBuild
    // makes its callbacks later.
    if (buildDepth > 0) {
        if (!object->pendingRefresh_) {
            object->pendingRefresh_ = true;
            pendingRefresh.push_back(object);
        }
        return;
    }
    // Index loop: a callback may add components to this very object.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
        if (!b || b->destroyed_) continue;
        // Every step asks again: a callback may switch objects on or off.
        if (!object->ActiveInHierarchy()) {
            StopAllOf(b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            continue;
        }
        if (!b->awoken_) {
            // Each flag is set before its callback, so a refresh started from inside the callback
            // does not make the same call again.
            b->awoken_ = true;
            b->Awake();
        }
        // Asked after Awake, which may have disabled or destroyed `b`.
        bool want = b->IsActiveAndEnabled() && !b->destroyed_;
        if (want && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            b->OnEnable();
        } else if (!want && b->enabledCalled_) {
            // Unlike the inactive-object branch above, this one does not stop the sequences of
            // `b`.
            b->enabledCalled_ = false;
            b->OnDisable();
        }
    }
}

void EngineState::RefreshTree(GameObject* object) {
    RefreshObject(object);
    std::vector<Transform*> children = object->transform_.children_;
    for (Transform* child : children)
        if (child->parent_ == &object->transform_) RefreshTree(child->gameObject_);
}

// Makes the callbacks put off during a build. It loops because they may queue more objects, and
// needs buildDepth back at 0: otherwise RefreshObject would queue each object again without end.
void EngineState::EndBuild() {
    while (!pendingRefresh.empty()) {
        std::vector<ObjectRef<GameObject>> touched;
        touched.swap(pendingRefresh);
        for (auto& ref : touched)
            if (GameObject* object = ref.get()) {
                object->pendingRefresh_ = false;
                if (!object->freed_) RefreshObject(object);
            }
    }
}

// Ends a whole tree: OnDisable first, then OnDestroy for behaviours that had Awake, then the freed
// mark; the memory goes later, in SweepFreedObjects. A nested call on a root already being freed
// returns at once.
void EngineState::FreeTreeNow(GameObject* root) {
    if (root->freeing_) return;
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* o : tree) {
        o->freeing_ = true;
        o->destroying_ = true;
    }
    // Counting as inactive now, every behaviour gets OnDisable and loses its sequences.
    for (GameObject* o : tree) RefreshObject(o);
    for (GameObject* o : tree) {
        if (!o->transform_.IsChildOf(&root->transform_)) continue;  // moved out by an earlier OnDestroy
        for (Behaviour* b : behavioursOf(o))
            if (!b->destroyed_) {
                b->destroyed_ = true;
                if (b->awoken_) b->OnDestroy();
            }
    }
    // Callbacks may have moved children out of the tree or made new ones in it: free what is in
    // it now, and give back what left.
    std::vector<GameObject*> now;
    collectTree(root, now);
    for (GameObject* o : now) {
        o->freeing_ = true;
        o->destroying_ = true;
        o->freed_ = true;
        for (Behaviour* b : behavioursOf(o)) {
            // Catches sequences that the OnDisable and OnDestroy callbacks started.
            StopAllOf(b);
            b->destroyed_ = true;
        }
    }
    // Example: root A has child C, and A's OnDestroy moves C elsewhere. C got OnDisable but no
    // OnDestroy and is not in `now`, so it loses its marks here and gets OnEnable again if it is
    // active and enabled in its new place.
    for (GameObject* o : tree)
        if (!o->freed_) {
            o->freeing_ = false;
            o->destroying_ = false;
            RefreshTree(o);
        }
    auto& siblings = root->transform_.siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform_), siblings.end());
    root->transform_.parent_ = nullptr;
}

void EngineState::FreeQueued() {
    // Repeats because OnDestroy may queue more. With a parent queued ahead of its child, freeing
    // the parent marks the child too, and the freed_ test then skips it.
    while (!destroyQueue.empty()) {
        std::vector<ObjectRef<GameObject>> queued;
        queued.swap(destroyQueue);
        for (auto& ref : queued)
            if (GameObject* object = ref.get())
                if (!object->freed_) FreeTreeNow(object);
    }
    SweepFreedObjects();
}

void EngineState::SweepFreedObjects() {
    // Behaviours leave their list first: the test reads each one, which it could not do once the
    // object holding it had been deleted.
    std::erase_if(behaviours, [](Behaviour* b) { return b->destroyed_; });
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->freed_; });
}

// ---- The frame.

void Engine::Tick(float realDelta) { EngineState::Get().RunFrame(realDelta); }

void EngineState::RunFrame(float realDelta) {
    EngineState& e = *this;
    if (e.inFrame) return;  // a frame never runs inside another
    FrameGuard guard{e};
    e.inFrame = true;
    realDelta = std::max(realDelta, 0.0f);
    ++e.frame;

    e.phase = FramePhase::Input;
    e.unscaledDelta = realDelta;
    e.realtime = e.realtimeSource ? e.Realtime() : e.realtime + realDelta;
    // The cap applies before the scale: at timeScale 0.5, a step of 0.02 s under the cap gives
    // 0.01, and a long stall gives half of MaxDeltaTime. unscaledDelta keeps the whole step.
    e.delta = std::min(realDelta, Engine::MaxDeltaTime) * e.timeScale;
    e.gameTime += e.delta;
    e.TakeFedPointer();

    // Behaviours added during the step wait for the next frame.
    e.phase = FramePhase::Update;
    size_t count = e.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = e.behaviours[i];
        if (!b->destroyed_ && !b->started_ && b->awoken_ && b->IsActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
    // The new count takes in behaviours added by Start, but their started_ is still false, so
    // Update passes them over this frame.
    count = e.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = e.behaviours[i];
        if (!b->destroyed_ && b->started_ && b->IsActiveAndEnabled()) b->Update();
    }

    e.phase = FramePhase::Sequences;
    e.RunDueSequences(false);

    e.phase = FramePhase::LateUpdate;
    count = e.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = e.behaviours[i];
        if (!b->destroyed_ && b->started_ && b->IsActiveAndEnabled()) b->LateUpdate();
    }

    e.phase = FramePhase::Tweens;
    AdvanceTweens(e.delta, e.unscaledDelta);

    e.phase = FramePhase::Follow;
    WorldAnchor::FollowAll();

    e.phase = FramePhase::Render;
    if (e.render) {
        auto render = e.render;  // the callback may replace itself
        render();
    }

    e.phase = FramePhase::EndOfFrame;
    e.RunDueSequences(true);

    e.phase = FramePhase::Destroy;
    e.FreeQueued();

    // Closed by hand before loads are processed, so they run outside the frame; the guard does the
    // same when a step throws.
    e.inFrame = false;
    e.phase = FramePhase::Between;
    e.ProcessLoads();
    e.SweepTasks();
}

bool Engine::InFrame() { return EngineState::Get().inFrame; }

void Engine::SetRenderCallback(std::function<void()> render) { EngineState::Get().render = std::move(render); }

void Engine::SetApplicationPaused(bool paused) { EngineState::Get().SetPaused(paused); }

void EngineState::SetPaused(bool isPaused) {
    EngineState& e = *this;
    bool paused = isPaused;
    if (e.paused == paused) return;
    e.paused = paused;
    size_t count = e.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = e.behaviours[i];
        if (!b->destroyed_ && b->IsActiveAndEnabled()) b->OnApplicationPause(paused);
    }
    auto listeners = e.pauseListeners;  // a listener may remove itself
    // The token is looked up again in the live map, so a listener removed by an earlier one is not
    // called; one added meanwhile waits for the next change.
    for (auto& [token, listener] : listeners)
        if (e.pauseListeners.count(token)) listener(paused);
}

bool Engine::IsApplicationPaused() { return EngineState::Get().paused; }

void Engine::SetRealtimeSource(std::function<double()> secondsNow) {
    EngineState& e = EngineState::Get();
    // Read through the old source before it is replaced, so the clock does not jump: at 12 s, with
    // a new source reading 100, the offset becomes 88 and realtime stays 12.
    double now = e.Realtime();
    e.realtimeSource = std::move(secondsNow);
    e.realtimeOffset = e.realtimeSource ? e.realtimeSource() - now : 0.0;
    e.realtime = now;
}

int Engine::AddPauseListener(std::function<void(bool)> listener) {
    EngineState& e = EngineState::Get();
    int token = ++e.lastListenerToken;
    e.pauseListeners[token] = std::move(listener);
    return token;
}

void Engine::RemovePauseListener(int token) { EngineState::Get().pauseListeners.erase(token); }

EngineCounts Engine::Counts() {
    const EngineState& e = EngineState::Get();
    EngineCounts counts;
    counts.objects = int(e.objects.size());
    counts.behaviours = int(e.behaviours.size());
    counts.sequences = int(std::count_if(e.tasks.begin(), e.tasks.end(), [](const auto& t) { return !t->dead; }));
    counts.tweens = ActiveTweenCount();
    counts.pauseListeners = int(e.pauseListeners.size());
    counts.sceneListeners = int(e.loadedListeners.size());
    counts.templates = int(e.templates.size());
    return counts;
}

void Engine::Reset() { EngineState::ResetAll(); }

void EngineState::ResetAll() {
    EngineState& e = EngineState::Get();
    // Tear down through the ordinary path so displays unsubscribe from hubs that outlive us.
    e.destroyQueue.clear();
    for (Scene* scene : {e.activeScene.get(), e.persistentScene.get()}) {
        if (!scene) continue;
        // Copied because FreeTreeNow takes each root out of its siblings' list during the loop.
        std::vector<Transform*> roots = scene->roots_;
        for (Transform* root : roots) e.FreeTreeNow(root->gameObject_);
    }
    e.FreeQueued();
    for (auto& t : e.tasks) e.Stop(t.get());
    // The new state is in place before the old one is deleted, so a destructor that calls Get()
    // meets the new one. `e` refers to the deleted state from here on.
    instance() = std::make_unique<EngineState>();
    Layers::Reset();
    Shader::Reset();  // its globals name render textures that just went
    KillAllTweens();  // their targets were just freed
}

}  // namespace platform
