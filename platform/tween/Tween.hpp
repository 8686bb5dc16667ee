#pragma once
// Tweens: one property driven from its value at start to an end value over a duration.
//
// A tween reads its start value when it starts, that is on the first frame after its delay, and
// from then on writes the property every frame until the end of its last loop. Every live tween
// is advanced once per frame by AdvanceTweens (the engine calls it); a tween created during that
// step (from a callback) first moves on the next frame. Tweens keep running whatever the state of
// the object they change, until they end or are killed. A tween linked to an object (SetLink;
// every shortcut of TransformTweens, TweenPath and UITweens is) ends by itself, silently, once that
// object has been freed, so it never writes to freed memory: link every generic To whose getter or
// setter reaches into a scene object. Engine::Reset kills every tween.
//
// A tween told no easing uses DefaultEase() as it was when the tween was created (OutQuad
// unless the game set another). Times are seconds of game time (scaled), or of real time after
// SetUpdate(true).

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Ease.hpp"

namespace platform {

class Object;

namespace detail {
struct TweenCore;
}

// How a tween of several loops plays them: from the start each time, forwards then backwards,
// or each loop continuing from where the previous one ended (adding end - start every loop).
enum class LoopType { Restart, Yoyo, Incremental };

// A handle to one tween or sequence; copies refer to the same one. An empty handle, or one whose
// tween has ended, ignores every call. Options return the handle so they chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core);

    // The easing of every loop (DefaultEase() when never called).
    Tween& SetEase(Ease ease);
    // Waits `seconds` before starting (and before reading the start value); once per tween, not per loop.
    Tween& SetDelay(float seconds);
    // Plays `count` loops (-1 = endlessly, 0 or 1 = once) of the given kind.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Makes the end value relative: the tween ends at start + the end value given.
    Tween& SetRelative(bool relative = true);
    // Reads the duration given at creation as a speed in units per second instead; the seconds of a
    // loop are then worked out from the distance when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // With `unscaled`, the tween runs on real time and ignores the game's time scale.
    Tween& SetUpdate(bool unscaled);
    // With `autoKill` false the tween stays alive (not playing) after its end, for Restart.
    Tween& SetAutoKill(bool autoKill);
    // Replaces the key that KillTweens/CompleteTweens find this tween by.
    Tween& SetTarget(const void* target);
    // Ties the tween to `object`'s life: once the object has been freed the tween is killed before it
    // touches anything again (no callbacks run).
    Tween& SetLink(const Object& object);
    // Runs `callback` when the tween ends, or is completed; once per completion.
    Tween& OnComplete(std::function<void()> callback);
    // Runs `callback` after every frame in which the tween wrote its property.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween where it stands and runs nothing; with `complete`, completes it first.
    void Kill(bool complete = false);
    // Jumps to the end value of the final loop (of the current loop when endless) and runs OnComplete
    // once. `withCallbacks` also runs the callbacks inside a sequence that the jump passes over.
    void Complete(bool withCallbacks = false);
    // Holds the tween at its current value until Play.
    void Pause();
    // Resumes a paused tween.
    void Play();
    // Starts again from the first loop with the delay; the start values already read are kept.
    void Restart();

    // True from creation until the tween is killed (or ends, when it auto-kills).
    bool IsActive() const;
    // True while active, not paused and not at its end.
    bool IsPlaying() const;
    // True once the tween has reached the end of its final loop.
    bool IsComplete() const;
    // Seconds of one loop, or of all loops with `includeLoops` (-1 when endless); excludes the delay.
    float Duration(bool includeLoops = true) const;
    // The key this tween is found by.
    const void* Target() const;

    // The shared tween state; for the tween modules themselves.
    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

// Generic tweens: drive the property read by `getter` and written by `setter` to `end` over
// `duration` seconds. `target` is the key the tween is found by (KillTweens); null for none.
Tween To(const void* target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(const void* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
         float duration);
Tween To(const void* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
         float duration);
// Colours and other four-component values, each component on its own (colours as the values
// given, with no conversion).
Tween To(const void* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
         float duration);
// Rotations along the shorter arc (spherical interpolation). Relative means end * start; a
// speed-based rotation reads its duration as degrees per second.
Tween To(const void* target, std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
         float duration);
// A tween of nothing but time: calls `onValue` with a float going from `from` to `to`.
Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);

// Kills every tween and sequence found by `target` (a sequence also when any tween inside it has
// that key); with `complete`, completes each first. Returns how many were killed.
int KillTweens(const void* target, bool complete = false);
// Completes every tween and sequence found by `target` (see Tween::Complete). Returns how many.
int CompleteTweens(const void* target, bool withCallbacks = false);
// True when a tween found by `target` is playing.
bool IsTweening(const void* target);
// Kills every tween (scene changes and tests); with `complete`, completes each first.
void KillAllTweens(bool complete = false);
// Number of tweens alive (not killed), sequences counted once with what they hold.
int ActiveTweenCount();

// Advances every live tween: `gameDelta` in scaled game seconds, `realDelta` in real seconds
// (tweens set to unscaled time use it). The engine calls it once per frame, after LateUpdate.
void AdvanceTweens(float gameDelta, float realDelta);

}  // namespace platform
