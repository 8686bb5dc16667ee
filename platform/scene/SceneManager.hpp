#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Scene;

// Progress of one scene load asked for with SceneManager::LoadSceneAsync.
class AsyncOperation {
public:
    // Set false to hold the new scene back once it is loaded; progress then stays at 0.9 until
    // it is set true again, and the switch happens between the frames after that.
    bool allowSceneActivation = true;
    // 0 while queued, 0.9 when loaded and waiting to be activated, 1 once active.
    float progress() const { return progress_; }
    // The new scene is active (its objects built and the scene-loaded listeners told).
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend struct EngineState;
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    int readyAfterFrame_ = 0;  // the frame after whose end the load may start
    bool done_ = false;
};

// Scenes by name. One scene is loaded at a time: loading one destroys every object of the one
// before, except those kept with DontDestroyOnLoad; loading the scene that is shown builds it
// afresh. Loads never happen inside a frame: a load asked for during a frame takes place after
// it (after destroyed objects are freed). Loads are taken in the order asked, and one whose
// activation is held back holds back those asked after it.
class SceneManager {
public:
    // A function that creates the scene's objects (into the scene being built, which is the
    // active scene while it runs). Awake/OnEnable of what it builds run when it returns.
    using Builder = std::function<void(Scene&)>;

    // Registers (or replaces) the builder of scene `name`.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Queues a load of `name` that replaces the active scene; the operation reports progress.
    // It never completes in the frame that asked, so the caller can hold its activation back.
    // Unknown names give an operation that never completes and load nothing.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads `name` at once when called between frames, else right after the frame.
    static void LoadScene(const std::string& name);
    // The scene new objects go into.
    static Scene* GetActiveScene();
    // The scene that holds objects kept with DontDestroyOnLoad.
    static Scene* GetPersistentScene();

    // Called with the new scene after it is built and made active: after the Awake and OnEnable
    // of what it built, before any of it starts (its first Start is in the next frame).
    using LoadedListener = std::function<void(Scene&)>;
    static int AddSceneLoadedListener(LoadedListener listener);
    static void RemoveSceneLoadedListener(int token);
};

}  // namespace platform
