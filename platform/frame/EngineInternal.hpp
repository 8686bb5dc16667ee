#pragma once
// The engine's shared state, for the engine's own .cpp files only (game code never includes it).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Templates.hpp"

namespace platform {

// Where the frame is; waits for the end of the frame use it to pick this frame or the next.
enum class FramePhase { Between, Input, Update, Sequences, LateUpdate, Tweens, Follow, Render, EndOfFrame, Destroy };

// One started root sequence and the wait it is suspended on.
struct SequenceTask {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Sequence::Handle root;
    coro::coroutine_handle<> leaf;   // the innermost coroutine, resumed when the wait ends
    SequenceWait::Kind kind = SequenceWait::Kind::NextFrame;
    double until = 0.0;               // game or real seconds, for timed waits
    std::function<bool()> predicate;  // for WaitUntil
    int readyFrame = 0;               // the first frame the wait may end in
    bool waiting = false;
    bool resumeAgain = false;         // control moved into or out of a nested sequence
    int running = 0;                  // resumes on the stack (a stop waits for them to return)
    bool stopped = false;
    bool dead = false;                // frame freed; entry removed at the next sweep
};

struct EngineState {
    static EngineState& Get();

    // Time.
    double realtime = 0.0;                     // stepped by frames; used when there is no source
    std::function<double()> realtimeSource;
    double realtimeOffset = 0.0;               // source value at real time 0
    double Realtime() const { return realtimeSource ? realtimeSource() - realtimeOffset : realtime; }
    double gameTime = 0.0;
    float unscaledDelta = 0.0f;
    float delta = 0.0f;
    float timeScale = 1.0f;
    int frame = 0;
    bool inFrame = false;
    FramePhase phase = FramePhase::Between;

    // Input.
    bool fedDown = false;
    glm::vec2 fedPosition{0.0f};
    bool pointerDown = false;
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    glm::vec2 pointerPosition{0.0f};
    bool pressOnInterface = false;  // the press held or released this frame began on the interface

    // Screen.
    int screenWidth = 1080;
    int screenHeight = 1920;

    // Objects.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Behaviour*> behaviours;  // in the order added; swept when objects are freed
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::vector<ObjectRef<GameObject>> destroyQueue;
    int buildDepth = 0;
    std::vector<ObjectRef<GameObject>> pendingRefresh;

    // Sequences.
    std::vector<std::unique_ptr<SequenceTask>> tasks;
    uint64_t lastTaskId = 0;
    int resumeDepth = 0;  // sequences on the stack; scene loads wait until none is

    // Scenes.
    std::map<std::string, SceneManager::Builder> builders;
    std::deque<std::shared_ptr<AsyncOperation>> loads;
    bool loading = false;
    std::map<int, SceneManager::LoadedListener> loadedListeners;
    int lastListenerToken = 0;

    // Templates.
    std::map<std::string, TemplateFactory> templates;
    std::function<TemplateFactory(const std::string&)> templateLoader;

    // Back end hooks.
    std::function<void()> render;
    bool paused = false;
    std::map<int, std::function<void(bool)>> pauseListeners;

    // The frame, pauses, a fresh start.
    void RunFrame(float realDelta);
    void TakeFedPointer();  // Input.cpp: the fed pointer becomes this frame's input
    void SetPaused(bool paused);
    static void ResetAll();

    // Life cycle.
    void RefreshObject(GameObject* object);
    void RefreshTree(GameObject* object);
    void EndBuild();
    void FreeTreeNow(GameObject* root);
    void FreeQueued();
    void SweepFreedObjects();

    // Sequences.
    SequenceHandle Start(Behaviour* owner, Sequence sequence);
    void Resume(SequenceTask* task);
    void Stop(SequenceTask* task);
    void StopAllOf(Behaviour* owner);
    SequenceTask* FindTask(uint64_t id) const;
    void RunDueSequences(bool endOfFrame);
    void SweepTasks();

    // Scenes.
    void ProcessLoads();
    void Activate(AsyncOperation& op);
    Scene* EnsureActiveScene();
};

}  // namespace platform
