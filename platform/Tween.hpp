#pragma once
// Tweens: one property driven from its value at start to an end value over a duration.
// The engine advances every live tween once per frame through AdvanceTweens.

#include <functional>
#include <memory>

namespace platform {

namespace detail {
struct TweenCore;
}

// A handle to one running tween; copies refer to the same tween. An empty handle does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Runs `callback` once when the tween reaches its end (or is completed).
  Tween& OnComplete(std::function<void()> callback);
  // Stops the tween where it stands; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  // True until the tween ends or is killed.
  bool IsActive() const;

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

// Tweens a float from its value at start (read through `getter`) to `end` over `duration` seconds.
// `target` is the key for KillTweens.
Tween To(const void* target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);

// Kills every tween of `target`; returns how many were killed.
int KillTweens(const void* target, bool complete = false);

// Advances every live tween: `gameDelta` in scaled game seconds, `realDelta` in real seconds
// (tweens set to unscaled time use it). The engine calls it once per frame after the sequences.
void AdvanceTweens(float gameDelta, float realDelta);

}  // namespace platform
