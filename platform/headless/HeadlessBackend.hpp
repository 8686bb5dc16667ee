#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/facilities/DateTime.hpp"

namespace platform {

// The back end with no window: each Step is one engine frame of a fixed real duration, the
// device clock (when given) moves on by the same amount, and the pointer is what the script
// last set. It draws nothing; cameras, rays and interface hit tests still work. While it lives
// it is the engine's real-time source (Engine::SetRealtimeSource); one at a time.
class HeadlessBackend {
public:
    static constexpr double DefaultFrameTime = 1.0 / 60.0;

    // `clock` (may be null) is moved forward with every frame; it must outlive the backend.
    explicit HeadlessBackend(ManualClock* clock = nullptr, double frameTime = DefaultFrameTime);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Runs one frame.
    void Step();
    // Runs `frames` frames.
    void Run(int frames);

    // The pointer the next frames see: pressed or not, where (pixels, origin bottom-left).
    void SetPointer(bool down, glm::vec2 position);
    bool PointerDown() const { return down_; }
    glm::vec2 PointerPosition() const { return position_; }

    // Real seconds per frame (values at or below 0 are refused). Kept in double so the device
    // clock moves by exactly one second every 60 frames; the engine gets it as a float.
    double FrameTime() const { return frameTime_; }
    void SetFrameTime(double seconds);
    // Frames run by this backend.
    int64_t Frames() const { return frames_; }
    // Real seconds run by this backend (exact sum of frame times).
    double Elapsed() const { return elapsed_; }

    // The app goes to the background and back: the engine's pause notifications.
    void Pause();
    void Resume();
    // Pause, `seconds` of real time (and device clock) pass with no frame, then Resume.
    void PauseFor(double seconds);

private:
    void passRealTime(double seconds);

    ManualClock* clock_;
    double frameTime_;
    int64_t frames_ = 0;
    double elapsed_ = 0.0;
    int64_t clockTicksGiven_ = 0;  // ticks added to the clock so far, so rounding never drifts
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

}  // namespace platform
