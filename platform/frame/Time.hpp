#pragma once

namespace platform {

// The engine's clocks, read by game code (never the OS clock). All in seconds. Frame values
// change only at the start of a frame (Engine::Tick); real time follows the back end's clock
// when it gave one (Engine::SetRealtimeSource).
class Time {
public:
    // Real seconds since the engine started (or was reset): by the back end's clock when it gave
    // one, time in the background included; else the sum of the frames' real seconds.
    static double realtimeSinceStartup();
    // Real seconds the current frame stands for.
    static float unscaledDeltaTime();
    // Game seconds of the current frame: unscaledDeltaTime (capped) times timeScale.
    static float deltaTime();
    // Game seconds since start: the sum of deltaTime.
    static float time();
    // Exact game time, for waits that must not drift over long runs.
    static double timeAsDouble();
    // Speed of game time; 0 pauses it (game-second waits and scaled tweens stop).
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames begun since start; the first frame is 1.
    static int frameCount();
};

}  // namespace platform
