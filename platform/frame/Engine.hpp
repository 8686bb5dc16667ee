#pragma once
#include <functional>

namespace platform {

// What the engine holds alive at one moment, for long runs (a count that keeps rising level
// after level is a leak; one that settles is the game's working set). Each is a plain count of
// the engine's own lists, taken when asked.
struct EngineCounts {
    int objects = 0;         // game objects not yet freed, of every scene (destroyed ones wait for the frame's end)
    int behaviours = 0;      // behaviours of those objects
    int sequences = 0;       // root sequences started and neither finished nor stopped
    int tweens = 0;          // tweens alive, as ActiveTweenCount counts them
    int pauseListeners = 0;  // AddPauseListener's listeners not removed
    int sceneListeners = 0;  // SceneManager's scene-loaded listeners not removed
    int templates = 0;       // registered templates
};

// The frame loop. A back end calls Tick once per displayed frame; each frame runs, in order:
//   1. time advances; the pointer fed since the last frame becomes this frame's input
//   2. Start (once) and then Update of every active, enabled behaviour, in the order added
//   3. sequences whose waits are over (game and real seconds, next frame, predicates)
//   4. LateUpdate of every active, enabled behaviour
//   5. tweens advance (AdvanceTweens)
//   5b. interface elements that stand on world points move to where their cameras now see
//       them (WorldAnchor::FollowAll), so a camera moved in any step above is followed in the
//       picture of this very frame
//   6. the render callback
//   7. sequences waiting for the end of the frame
//   8. destroyed objects are freed (OnDisable, OnDestroy), then queued scene loads run
class Engine {
public:
    // Runs one frame `realDelta` real seconds after the previous one. The game's frame time is
    // capped at MaxDeltaTime so a long stall does not make the game jump.
    static void Tick(float realDelta);
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;
    // Whether a frame is running (Tick has not yet returned).
    static bool InFrame();

    // What the back end draws with, called in step 6 (nullptr: draw nothing).
    static void SetRenderCallback(std::function<void()> render);

    // The back end says the app went to the background (true) or came back (false). Only a
    // change is told, and before this returns: first OnApplicationPause of every behaviour that
    // is active and enabled, in the order added, then the pause listeners in the order added.
    // A listener removed meanwhile is skipped; behaviours and listeners added meanwhile hear
    // the next change. Frames and game time are the back end's business: the engine goes on
    // ticking if it is ticked.
    static void SetApplicationPaused(bool paused);
    // The last value given to SetApplicationPaused (false after Reset).
    static bool IsApplicationPaused();

    // The back end's monotonic clock in seconds (any origin), read live by
    // Time::realtimeSinceStartup and real-time waits, so that time spent in the background is
    // seen at the resume notification. Without one (nullptr) real time is the sum of the
    // frames' realDelta. Installing keeps the current real time continuous.
    static void SetRealtimeSource(std::function<double()> secondsNow);
    // Calls `listener` with each change told by SetApplicationPaused (for code that is not a
    // behaviour) until RemovePauseListener(token) or Reset. Returns its token (never 0;
    // numbering starts again after Reset).
    static int AddPauseListener(std::function<void(bool paused)> listener);
    // Unknown or removed tokens do nothing.
    static void RemovePauseListener(int token);

    // The live counts now; between frames or from a behaviour. Cost: one walk of the sequences.
    static EngineCounts Counts();

    // A fresh engine, as at start-up. In this order: every object of the loaded and the
    // persistent scene is freed at once (OnDisable and OnDestroy run as at the end of a frame);
    // every sequence is stopped and freed; all the engine's state starts anew: time and frame
    // count 0, time scale 1, no real-time source, the pointer up with nothing fed, screen
    // 1080 x 1920, no scenes, scene builders, queued loads or scene-loaded listeners, no
    // templates or template loader, no render callback, not paused, no pause listeners; layer
    // names go back to the built-in ones; every tween is killed without completing.
    // Left as they are: instance ids (they go on, never reused), the random source,
    // DefaultEase, the facilities and every record outside the engine (ProcessRecords::ResetAll
    // resets those too). Only between frames (never from a behaviour, sequence or callback):
    // ProcessRecords::ResetAll calls it around each test, the desktop and headless runs at
    // their end, before their facilities go.
    static void Reset();
};

}  // namespace platform
