#pragma once
#include <functional>

namespace platform {

// The frame loop. A back end calls Tick once per displayed frame; each frame runs, in order:
//   1. time advances; the pointer fed since the last frame becomes this frame's input
//   2. Start (once) and then Update of every active, enabled behaviour, in the order added
//   3. sequences whose waits are over (game and real seconds, next frame, predicates)
//   4. LateUpdate of every active, enabled behaviour
//   5. tweens advance (AdvanceTweens)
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

    // The app went to the background (true) or came back (false): OnApplicationPause of every
    // active behaviour, then the pause listeners, are told.
    static void SetApplicationPaused(bool paused);
    static bool IsApplicationPaused();

    // The back end's monotonic clock in seconds (any origin), read live by
    // Time::realtimeSinceStartup and real-time waits, so that time spent in the background is
    // seen at the resume notification. Without one (nullptr) real time is the sum of the
    // frames' realDelta. Installing keeps the current real time continuous.
    static void SetRealtimeSource(std::function<double()> secondsNow);
    static int AddPauseListener(std::function<void(bool paused)> listener);
    static void RemovePauseListener(int token);

    // A fresh engine: every object is destroyed (OnDisable/OnDestroy run), every sequence
    // freed, every tween killed, time, input, screen and layer names reset, scene and template
    // registrations and listeners dropped. Tests call it (through the harness) before each case;
    // only between frames, never from inside a behaviour or sequence.
    static void Reset();
};

}  // namespace platform
