#pragma once
// Shared state of one tween, for the tween modules (Tween, TweenSequence, TweenPath and the
// shortcut files). Game code uses the Tween handle instead.

#include <functional>
#include <memory>

#include "platform/tween/Tween.hpp"

namespace platform::detail {

struct TweenCore {
    virtual ~TweenCore() = default;

    // Moves the tween to `time` seconds since it was first advanced (the delay included): reads the
    // start values on the first move past the delay, writes the property, runs OnUpdate and, on
    // reaching the end of the final loop, OnComplete. `callbacks` false keeps the callbacks of a
    // tween inside a sequence quiet (a tween on its own always runs its callbacks).
    void Goto(double time, bool callbacks);
    // Jumps to the end of the final loop (endless: of the current one) and runs OnComplete.
    void CompleteNow(bool callbacks);
    // Seconds from the tween's zero to its end: delay + loops * duration; endless counts once when
    // `asNested`, else is infinite.
    double Span(bool asNested) const;

    // Reads the start values (the delay is over).
    virtual void Begin() = 0;
    // Writes the property for loop number `loop` (from 0) at eased progress `progress`.
    virtual void Apply(long long loop, float progress, bool callbacks) = 0;
    // Length of one loop's change, for speed-based tweens (units).
    virtual float Distance() const { return 0.0f; }
    // Whether `key` finds this tween.
    virtual bool Touches(const void* key) const { return key != nullptr && key == target; }
    // Touches without a virtual call for the tweens that hold no others (fast scans by key).
    bool Finds(const void* key) const { return holdsTweens ? Touches(key) : key != nullptr && key == target; }
    // Shows the start values again (a restart, or a sequence moving back before this tween).
    virtual void Rewind();

    const void* target = nullptr;
    float delay = 0.0f;
    float duration = 0.0f;  // seconds per loop (units per second until start when speedBased)
    int loops = 1;          // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase();
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool speedBased = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    std::weak_ptr<const char> life;  // the linked object's token, when linked
    bool linked = false;

    // False once the linked object has been freed; the tween is then killed.
    bool CheckLink() {
        if (linked && life.expired()) killed = true;
        return !killed;
    }

    double loopTime = 0.0;  // seconds into the loop being applied, in its direction (set before Apply)
    double elapsed = 0.0;   // clock of a tween advanced by the frame (unused when nested)
    bool started = false;   // start values read
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;       // driven by a sequence instead of the frame
    bool holdsTweens = false;  // a sequence: keys of the tweens inside may find it
};

// Adds `core` to the tweens the frame advances.
void Register(const std::shared_ptr<TweenCore>& core);

}  // namespace platform::detail
