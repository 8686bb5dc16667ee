#pragma once
// Easing curves of the game's tweens: a normalised time t in [0, 1] maps to a progress that is 0 at
// t = 0 and 1 at t = 1 (back and elastic curves leave [0, 1] in between).

namespace platform {

enum class Ease {
    Linear,
    InSine,
    InOutSine,
    InCubic,
    InOutCubic,
    InQuint,
    InBack,   // overshoot 1.70158
    OutBack,  // overshoot 1.70158
    OutBounce,
    OutCirc,
    OutElastic,  // amplitude 1, period 0.3 of the duration
    OutQuad,     // the default: every tween told no easing uses DefaultEase(), which starts as OutQuad
};

// Progress of `ease` at normalised time `t` (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

// The easing a new tween gets when none is named; OutQuad until set otherwise.
Ease DefaultEase();
// Changes the easing of tweens created from now on that name none (a game setting, not per tween).
void SetDefaultEase(Ease ease);

}  // namespace platform
