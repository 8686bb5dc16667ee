/*
 * Turns a tween's progress into an eased fraction by formula, and holds the default ease for the
 * whole process. Evaluate depends only on its arguments and never reads that default; callers get
 * it through DefaultEase.
 */
#include "platform/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/ProcessRecords.hpp"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

constexpr Ease kInitialDefaultEase = Ease::OutQuad;
Ease gDefaultEase = kInitialDefaultEase;
// Beside the state it resets, so every program that links the easing resets it between tests.
[[maybe_unused]] const bool resetRegisteredEase =
    ProcessRecords::RegisterReset("default easing", [] { gDefaultEase = kInitialDefaultEase; });

// Four parabolas that meet at 1, with low points 0.75, 0.9375 and 0.984375 after the first. For t
// = 0.5 the second applies: t becomes about -0.045, giving 0.765625.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Progress past either end gives the end value, so 1.2 counts as 1.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InOutCubic: {
      // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::InBack:
      // Dips below 0 on the way, to about -0.1 near t = 0.42, so callers must accept values
      // outside 0 to 1.
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::OutElastic: {
      // Exact ends: the curve only approaches 1, and a tween must land on its end value.
      if (t <= 0.0f) return 0.0f;
      // The formula alone would give about 1.0005 here.
      if (t >= 1.0f) return 1.0f;
      const float shift = kElasticPeriod / 4.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / kElasticPeriod) + 1.0f;
    }
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
  }
  // An Ease value without a case above is treated as linear.
  return t;
}

Ease DefaultEase() { return gDefaultEase; }

void SetDefaultEase(Ease ease) { gDefaultEase = ease; }

}  // namespace platform
