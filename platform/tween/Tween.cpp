/*
 * Owns the list of live tweens and moves them through time. Tween handles change settings on a
 * shared core; AdvanceTweens adds the frame's time to each running core and calls Goto, which
 * turns that total into a loop and an eased progress, calls Begin once and then Apply to write the
 * value. Kills only set a flag, and Compact drops flagged cores once no walk of the list is
 * running, so callbacks may start, kill or complete tweens freely. Nested cores are passed over
 * here and leave the list. The list and its counters have no lock, so calls belong on one thread.
 */
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Object.hpp"
#include "platform/tween/TweenCore.hpp"

namespace platform {

namespace detail {

namespace {

// Every tween the frame advances, in creation order. Killed tweens leave it during the next
// advance, so a kill from inside a callback never shifts the list being walked.
std::vector<std::shared_ptr<TweenCore>>& Live() {
    static std::vector<std::shared_ptr<TweenCore>> live;
    return live;
}

// Kept apart from gWalks, because KillTweens and its like also walk the list without advancing
// time.
bool gAdvancing = false;
int gWalks = 0;  // walks of the list in progress; the list is only compacted when none is

// Calls `visit` for every tween alive when the walk began, in order. The list may grow meanwhile
// (callbacks start tweens) but is never compacted during a walk, so indices stay valid.
// `wanted` picks the tweens to visit without taking hold of the others.
template <typename Wanted, typename Visit>
void Walk(Wanted wanted, Visit visit) {
    // A counter and not a flag, since walks nest: an OnComplete run by AdvanceTweens may call
    // KillTweens, which takes the count to 2 and back to 1, and the outer walk still blocks
    // compaction.
    ++gWalks;
    auto& live = Live();
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i) {
        // Tested through a plain reference before the core is held, so `wanted` must only read and
        // must not run callbacks.
        if (!wanted(*live[i])) continue;
        const std::shared_ptr<TweenCore> core = live[i];  // held: a callback may drop the tween
        visit(core);
    }
    --gWalks;
}

bool Everything(const TweenCore&) { return true; }

void Compact() {
    // Does nothing when called from a callback inside a walk; the flagged cores then wait for a
    // later call.
    if (gWalks == 0) std::erase_if(Live(), [](const auto& core) { return core->killed || core->nested; });
}

bool IsOddLoop(long long loop) { return (loop % 2) != 0; }

}  // namespace

void Register(const std::shared_ptr<TweenCore>& core) { Live().push_back(core); }

// Total length with the delay, which is counted once: delay 1, duration 2 and 3 loops give 7. An
// endless tween counts as a single loop when nested, because a sequence needs a finite length.
double TweenCore::Span(bool asNested) const {
    if (loops < 0) {
        return asNested ? delay + static_cast<double>(duration) : std::numeric_limits<double>::infinity();
    }
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

// Places the tween at an absolute time that includes the delay, so one call can pass several
// loops. With delay 1, duration 2, 3 loops and time 4.5, t is 3.5, loop is 1 and fraction is 0.75;
// a Yoyo turns that into 0.25.
void TweenCore::Goto(double time, bool callbacks) {
    if (!CheckLink()) return;
    if (time < delay) {
        // Only a sequence moves a tween back before its start: show the start values again.
        if (started) Rewind();
        complete = false;
        return;
    }
    if (!started) {
        // Set before Begin, whose getter is the caller's code: a call back into this tween must
        // not begin it a second time.
        started = true;
        Begin();
        if (killed) return;
        // Has to follow Begin, since Distance needs the resolved start and end. A distance of 10
        // at speed 4 becomes 2.5 seconds; a speed of 0 becomes duration 0, an immediate jump.
        if (speedBased) {
            const float speed = duration;
            duration = speed > 0.0f ? Distance() / speed : 0.0f;
            speedBased = false;
        }
    }
    const double t = time - delay;
    const bool endless = loops < 0 && !nested;
    const long long loopCount = std::max(1, loops);
    long long loop = 0;
    double fraction = 1.0;
    bool finished = false;
    if (duration <= 0.0f) {
        // Avoids dividing by zero below. An endless tween of no length shows its end value each
        // frame and does not finish.
        loop = endless ? 0 : loopCount - 1;
        finished = !endless;
    } else if (!endless && t >= duration * static_cast<double>(loopCount)) {
        loop = loopCount - 1;
        finished = true;
    } else {
        loop = static_cast<long long>(std::floor(t / duration));
        const double local = t - static_cast<double>(loop) * duration;
        // With duration 2 and t = 4, floor gives loop 2 and local 0, so this steps back to loop 1
        // at fraction 1. At t = 0 there is no earlier loop and the start is shown.
        if (local <= 0.0 && loop > 0) {
            // Landing exactly on a loop's end shows that end, not the next loop's start.
            --loop;
        } else {
            fraction = local / duration;
        }
    }
    // Mirrored before easing, so the way back retraces the same curve. An even number of Yoyo
    // loops therefore finishes on the start value.
    if (loopType == LoopType::Yoyo && IsOddLoop(loop)) fraction = 1.0 - fraction;
    loopTime = duration > 0.0f ? fraction * duration : 0.0;
    if (duration > 0.0f && fraction < 1.0 && !(loopType == LoopType::Yoyo && IsOddLoop(loop))) {
        loopTime = t - static_cast<double>(loop) * duration;  // exact, for timelines
    }
    Apply(loop, Evaluate(ease, static_cast<float>(fraction)), callbacks);
    // The setter and the callbacks are outside code that may kill this tween, so the flag is
    // tested again after each of them.
    if (killed) return;
    // A tween of its own runs its callbacks whatever the argument; a nested one only when the
    // caller asks for them.
    const bool loud = callbacks || !nested;
    if (onUpdate && loud) {
        onUpdate();
        if (killed) return;
    }
    if (!finished) {
        complete = false;
        return;
    }
    if (!complete) {
        // Set before the callback so that a Restart made inside it can clear the flag again, which
        // keeps AdvanceTweens from auto-killing the tween. The test above limits OnComplete to
        // once per arrival at the end.
        complete = true;
        if (onComplete && loud) onComplete();
    }
}

void TweenCore::Rewind() {
    loopTime = 0.0;
    // Before the start no start value has been read, so there is nothing to write. `started` stays
    // set, so Begin does not run again.
    if (started) Apply(0, Evaluate(ease, 0.0f), false);
}

// `callbacks` is only passed on to Goto and Apply; the tween's own OnUpdate and OnComplete below
// run either way.
void TweenCore::CompleteNow(bool callbacks) {
    if (!CheckLink() || complete) return;
    if (!started) {
        // Jumping to the end of a tween still in its delay starts it first: its start value counts.
        Goto(delay, callbacks);
        // A finite tween of zero duration already completed in that Goto, and going on would run
        // its OnComplete twice.
        if (killed || complete) return;
    }
    long long loop = std::max(1, loops) - 1;
    if (loops < 0) {
        // An endless tween ends with the loop it is in: 5 seconds in at duration 2 is loop 2, and
        // 3 seconds in is loop 1, which under Yoyo ends on the start value.
        const double t = std::max(0.0, elapsed - delay);
        loop = duration > 0.0f ? static_cast<long long>(std::floor(t / duration)) : 0;
    }
    const bool backwards = loopType == LoopType::Yoyo && IsOddLoop(loop);
    loopTime = backwards ? 0.0 : static_cast<double>(duration);
    Apply(loop, Evaluate(ease, backwards ? 0.0f : 1.0f), callbacks);
    if (killed) return;
    if (onUpdate) {
        onUpdate();
        if (killed) return;
    }
    complete = true;
    if (onComplete) onComplete();
}

}  // namespace detail

namespace {

using detail::TweenCore;

// One value driven from its start to its end: the generic tween of every property kind.
template <typename T>
struct ValueCore final : TweenCore {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    // With `relative` this is an offset until Begin adds the start value to it.
    T end{};

    void Begin() override {
        start = getter();
        if (relative) end = start + end;
    }
    void Apply(long long loop, float progress, bool /*callbacks*/) override {
        const T change = end - start;
        // Incremental loops continue from the previous end: from 2 to 5, halfway through loop 2,
        // the value is 2 + 3 * 2.5 = 9.5.
        const float steps = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        setter(start + change * (steps + progress));
    }
    float Distance() const override {
        if constexpr (std::is_same_v<T, float>) {
            return std::abs(end - start);
        } else {
            return glm::length(end - start);
        }
    }
};

// Rotations need slerp and multiplication where ValueCore blends and adds components.
struct RotationCore final : TweenCore {
    std::function<glm::quat()> getter;
    std::function<void(glm::quat)> setter;
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end{1.0f, 0.0f, 0.0f, 0.0f};

    void Begin() override {
        start = getter();
        if (relative) end = end * start;
    }
    void Apply(long long loop, float progress, bool /*callbacks*/) override {
        glm::quat value = glm::slerp(start, end, progress);
        if (loopType == LoopType::Incremental && loop > 0) {
            // Each loop turns once more by the whole change, on top of the previous loops.
            const glm::quat change = end * glm::inverse(start);
            const float angle = glm::angle(change);
            // A change of almost no angle has no meaningful axis to turn about. Otherwise a 90
            // degree change halfway through loop 2 gives 45 from slerp plus 180 here.
            if (angle > 1e-6f) {
                value = glm::angleAxis(angle * static_cast<float>(loop), glm::axis(change)) * value;
            }
        }
        setter(glm::normalize(value));
    }
    float Distance() const override { return glm::degrees(glm::angle(end * glm::inverse(start))); }
};

// A tween of one value from its getter to `end`; rotations pass their own core.
template <typename T, typename Core = ValueCore<T>>
Tween MakeValueTween(const void* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration) {
    auto core = std::make_shared<Core>();
    core->target = target;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    core->duration = std::max(0.0f, duration);
    // Puts the core in the list that AdvanceTweens walks. The getter has not been called yet; that
    // waits for Begin.
    detail::Register(core);
    return Tween(core);
}

// Options and controls test this first. IsComplete, Duration and Target need only a core, so they
// still answer for a tween that has ended.
bool Alive(const std::shared_ptr<TweenCore>& core) { return core && core->CheckLink(); }

}  // namespace

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
    if (Alive(core_)) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Refused after the start, because Goto subtracts the delay from the total time and a new
    // delay would make the value jump.
    if (Alive(core_) && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (Alive(core_)) {
        core_->loops = count < 0 ? -1 : std::max(1, count);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin has resolved the end value by the time the tween is started, so a later change could
    // not take effect.
    if (Alive(core_) && !core_->started) core_->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (Alive(core_) && !core_->started) core_->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (Alive(core_)) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (Alive(core_)) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (Alive(core_)) core_->target = target;
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    if (Alive(core_)) {
        core_->life = object.LifeToken();
        core_->linked = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Alive(core_)) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Alive(core_)) core_->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!Alive(core_)) return;
    const auto keep = core_;  // a callback may drop the last other reference
    // A nested tween is not completed on its own, but it is still marked killed below.
    if (complete && !keep->nested) keep->CompleteNow(false);
    keep->killed = true;
}

void Tween::Complete(bool withCallbacks) {
    if (!Alive(core_) || core_->nested) return;
    const auto keep = core_;
    keep->CompleteNow(withCallbacks);
    // With autoKill off the core stays in the list, and AdvanceTweens skips it until Restart
    // clears `complete`.
    if (keep->autoKill) keep->killed = true;
}

void Tween::Pause() {
    if (Alive(core_)) core_->paused = true;
}

void Tween::Play() {
    if (Alive(core_)) core_->paused = false;
}

void Tween::Restart() {
    if (!Alive(core_) || core_->nested) return;
    const auto keep = core_;
    keep->Rewind();
    // Zero makes the delay count again; until it has passed, Goto keeps showing the start value.
    keep->elapsed = 0.0;
    keep->paused = false;
    keep->complete = false;
}

bool Tween::IsActive() const { return Alive(core_); }

bool Tween::IsPlaying() const { return Alive(core_) && !core_->paused && !core_->complete; }

bool Tween::IsComplete() const { return core_ && core_->complete; }

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    // For a speed-based tween this is still the speed until the first Goto past the delay converts
    // it to seconds.
    if (!includeLoops) return core_->duration;
    if (core_->loops < 0) return -1.0f;
    return core_->duration * static_cast<float>(std::max(1, core_->loops));
}

const void* Tween::Target() const { return core_ ? core_->target : nullptr; }

Tween To(const void* target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return MakeValueTween<float>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(const void* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
         float duration) {
    return MakeValueTween<glm::vec2>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(const void* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
         float duration) {
    return MakeValueTween<glm::vec3>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(const void* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
         float duration) {
    return MakeValueTween<glm::vec4>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(const void* target, std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
         float duration) {
    return MakeValueTween<glm::quat, RotationCore>(target, std::move(getter), std::move(setter), end, duration);
}

Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeValueTween<float>(
        nullptr, [from] { return from; },
        [onValue = std::move(onValue)](float value) {
            if (onValue) onValue(value);
        },
        to, duration);
}

int KillTweens(const void* target, bool complete) {
    // Null stands for no key, so it must not match the tweens that were given none.
    if (target == nullptr) return 0;
    int count = 0;
    const auto found = [target](const TweenCore& core) { return !core.killed && !core.nested && core.Finds(target); };
    detail::Walk(found, [&](const std::shared_ptr<TweenCore>& core) {
        if (Alive(core) && !core->nested && core->Touches(target)) {
            Tween(core).Kill(complete);
            ++count;
        }
    });
    // The killed cores stay in the list until the next Compact, but they no longer count as alive.
    return count;
}

int CompleteTweens(const void* target, bool withCallbacks) {
    if (target == nullptr) return 0;
    int count = 0;
    const auto found = [target](const TweenCore& core) { return !core.killed && !core.nested && core.Finds(target); };
    detail::Walk(found, [&](const std::shared_ptr<TweenCore>& core) {
        // Tweens already at their end and kept for Restart are neither completed again nor
        // counted.
        if (Alive(core) && !core->nested && !core->complete && core->Touches(target)) {
            Tween(core).Complete(withCallbacks);
            ++count;
        }
    });
    return count;
}

bool IsTweening(const void* target) {
    if (target == nullptr) return false;
    for (const auto& core : detail::Live()) {
        // A tween still waiting out its delay counts as playing; a paused one does not.
        if (Alive(core) && !core->nested && core->Touches(target) && !core->paused && !core->complete) return true;
    }
    return false;
}

void KillAllTweens(bool complete) {
    // With `complete`, an OnComplete may start new tweens. They lie past the count taken by Walk
    // and so survive this call.
    detail::Walk(detail::Everything, [&](const std::shared_ptr<TweenCore>& core) {
        if (Alive(core) && !core->nested) Tween(core).Kill(complete);
    });
    detail::Compact();
}

int ActiveTweenCount() {
    int count = 0;
    for (const auto& core : detail::Live()) {
        // Paused tweens and finished ones kept by autoKill off are counted too.
        if (Alive(core) && !core->nested) ++count;
    }
    return count;
}

void AdvanceTweens(float gameDelta, float realDelta) {
    if (detail::gAdvancing) return;  // a callback cannot advance the frame again
    detail::gAdvancing = true;
    // Tweens started by callbacks during this step are appended and wait for the next frame.
    detail::Walk(detail::Everything, [&](const std::shared_ptr<TweenCore>& core) {
        if (!Alive(core) || core->nested || core->paused || core->complete) return;
        const float delta = core->unscaled ? realDelta : gameDelta;
        // Negative deltas count as zero, so a tween's own clock does not run backwards.
        core->elapsed += std::max(0.0f, delta);
        core->Goto(core->elapsed, true);
        // Read after Goto and not before, since OnComplete may have restarted the tween.
        if (core->complete && core->autoKill) core->killed = true;
    });
    detail::Compact();
    detail::gAdvancing = false;
}

}  // namespace platform
