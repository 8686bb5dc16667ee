/*
 * Keeps the running tweens in one process-wide list that To appends to and AdvanceTweens steps.
 * The list shares ownership of each core with the handles, so dropping a handle does not stop its
 * tween. A kill only marks the core dead; the next AdvanceTweens erases it.
 */
#include "platform/Tween.hpp"

#include <algorithm>
#include <vector>

namespace platform {

namespace detail {
struct TweenCore {
  const void* target = nullptr;
  std::function<float()> getter;
  std::function<void(float)> setter;
  std::function<void()> onComplete;
  float start = 0.0f;
  float end = 0.0f;
  float duration = 0.0f;
  float elapsed = 0.0f;
  bool started = false;
  bool dead = false;

  void Goto(float time) {
    // The start value is read at the first step, not in To, so changes made in between count.
    if (!started) {
      start = getter();
      started = true;
    }
    elapsed = std::min(time, duration);
    const float t = duration > 0.0f ? elapsed / duration : 1.0f;
    // Halfway from 0 to 10, t = 0.5 gives 1 - 0.25 = 0.75, so the setter receives 7.5.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad, the default
    setter(start + (end - start) * eased);
    if (elapsed >= duration) {
      // Marked dead before the callback, so a Kill from inside it returns early and cannot
      // complete twice.
      dead = true;
      if (onComplete) onComplete();
    }
  }
};
}  // namespace detail

namespace {
std::vector<std::shared_ptr<detail::TweenCore>>& Live() {
  static std::vector<std::shared_ptr<detail::TweenCore>> live;
  return live;
}
}  // namespace

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->dead) return;
  if (complete) {
    core_->Goto(core_->duration);
  }
  core_->dead = true;
}

bool Tween::IsActive() const { return core_ && !core_->dead; }

Tween To(const void* target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
  auto core = std::make_shared<detail::TweenCore>();
  core->target = target;
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  core->duration = duration;
  Live().push_back(core);
  return Tween(core);
}

int KillTweens(const void* target, bool complete) {
  int count = 0;
  for (const auto& core : Live()) {
    if (core->target == target && !core->dead) {
      Tween(core).Kill(complete);
      ++count;
    }
  }
  return count;
}

void AdvanceTweens(float gameDelta, float /*realDelta*/) {
  auto& live = Live();
  const size_t count = live.size();  // tweens started by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    // A copy, because a callback that starts a tween can reallocate the list during Goto.
    auto core = live[i];
    if (!core->dead) core->Goto(core->elapsed + gameDelta);
  }
  std::erase_if(live, [](const auto& core) { return core->dead; });
}

}  // namespace platform
