#pragma once
// Tweens: one property driven to a value over a duration. (Filled in by the tween module.)

namespace platform {

// Advances every live tween: `gameDelta` in scaled game seconds, `realDelta` in real seconds
// (tweens set to unscaled time use it). The engine calls it once per frame after the sequences.
void AdvanceTweens(float gameDelta, float realDelta);

}  // namespace platform
