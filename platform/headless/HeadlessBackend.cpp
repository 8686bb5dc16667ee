/*
 * Drives the engine without a window by advancing its own real-time count, feeding in the stored
 * pointer and ticking once per step. The engine reads time back through a callback into this
 * object, so the destructor has to unhook it.
 */
#include "platform/headless/HeadlessBackend.hpp"

#include <cmath>

#include "platform/frame/Engine.hpp"
#include "platform/frame/Input.hpp"

namespace platform {

namespace {
const HeadlessBackend* installedSource = nullptr;
}

HeadlessBackend::HeadlessBackend(ManualClock* clock, double frameTime)
    : clock_(clock), frameTime_(frameTime > 0.0 ? frameTime : DefaultFrameTime) {
    Engine::SetRealtimeSource([this] { return elapsed_; });
    installedSource = this;
}

HeadlessBackend::~HeadlessBackend() {
    // A later backend replaces the earlier one as the source, so the earlier one must leave it
    // alone when destroyed.
    if (installedSource != this) return;
    Engine::SetRealtimeSource(nullptr);
    installedSource = nullptr;
}

void HeadlessBackend::Step() {
    // Time and pointer are updated before the tick so that the frame sees its own values.
    passRealTime(frameTime_);
    ++frames_;
    Input::FeedPointer(down_, position_);
    Engine::Tick(float(frameTime_));
}

void HeadlessBackend::passRealTime(double seconds) {
    elapsed_ += seconds;
    if (clock_) {
        // Add whole ticks so that the clock and the engine's real time agree over hours, while a
        // test that sets the clock itself keeps its jump.
        auto total = int64_t(std::llround(elapsed_ * double(LocalDateTime::TicksPerSecond)));
        LocalDateTime now = clock_->Now();
        // Only the difference from the ticks already given is added: if the rounded total goes
        // from 100 to 103, the clock gains 3.
        now.utcTicks += total - clockTicksGiven_;
        clockTicksGiven_ = total;
        clock_->Set(now);
    }
}

void HeadlessBackend::Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void HeadlessBackend::SetPointer(bool down, glm::vec2 position) {
    down_ = down;
    position_ = position;
}

void HeadlessBackend::SetFrameTime(double seconds) {
    if (seconds > 0.0) frameTime_ = seconds;
}

void HeadlessBackend::Pause() { Engine::SetApplicationPaused(true); }
void HeadlessBackend::Resume() { Engine::SetApplicationPaused(false); }

void HeadlessBackend::PauseFor(double seconds) {
    Pause();
    if (seconds > 0.0) passRealTime(seconds);
    Resume();
}

}  // namespace platform
