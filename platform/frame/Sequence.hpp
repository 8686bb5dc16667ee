#pragma once
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/frame/Coro.hpp"

namespace platform {

struct SequenceTask;

// A timed sequence: a coroutine whose steps are separated by waits. Write one as a function
// returning Sequence and start it with Behaviour::StartSequence:
//
//     Sequence Blink() { Hide(); co_await Wait(0.5f); Show(); }
//
// Waits inside a sequence:
//   co_await Wait(s)          game seconds (scaled by the time scale)
//   co_await WaitRealtime(s)  real seconds
//   co_await NextFrame()      the next frame's sequence step
//   co_await EndOfFrame()     this frame's end, after rendering
//   co_await WaitUntil(pred)  the first frame's sequence step in which pred() is true
//   co_await Other()          runs the nested sequence to its end, then goes on
// Every wait except EndOfFrame and a nested sequence lasts at least until the next frame, and
// ends in the sequence step of the frame (after every Update). A Sequence that is never started
// never runs. Move-only; it owns its coroutine until StartSequence takes it.
//
// Lifetimes: a coroutine keeps copies of its parameters, but a lambda's captures stay in the
// lambda object, which is usually gone by the first wait. Write sequences as member functions
// (they may use `this`: the owner outlives its sequences) or free functions taking values.
class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Whether it holds a coroutine (one that has not been handed to StartSequence).
    bool Valid() const { return bool(handle_); }
    // Gives up the coroutine (StartSequence calls it).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a sequence runs it to its end inside the awaiting one.
    bool await_ready() const noexcept;
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const;

    // Control passes between nested sequences through the engine rather than by symmetric
    // transfer, which the browser build cannot compile (WebAssembly has no tail calls there).
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finishing) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;          // the running root this coroutine belongs to
        coro::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

private:
    Handle handle_;
};

// Names one started sequence; empty when StartSequence refused to start it.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

// The awaitable waits. Each is used as `co_await Wait(0.5f)` inside a Sequence.
struct SequenceWait {
    enum class Kind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting);
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; paused while the time scale is 0).
SequenceWait Wait(float seconds);
// Waits `seconds` of real time, whatever the time scale.
SequenceWait WaitRealtime(float seconds);
// Waits for the next frame.
SequenceWait NextFrame();
// Waits for the end of this frame (after rendering, before destroyed objects are freed).
SequenceWait EndOfFrame();
// Waits until `predicate` returns true; it is asked once per frame, from the next frame on.
SequenceWait WaitUntil(std::function<bool()> predicate);

// A sequence that waits `seconds` of game time, then runs `action` (kept in the coroutine).
Sequence After(float seconds, std::function<void()> action);

}  // namespace platform
