#pragma once
// Tween shortcuts on a Transform: move, scale and rotate, world or local, whole or one axis.
//
// Each returns a Tween (see Tween.hpp) keyed by the transform's GameObject, so
// KillTweens(gameObject) / CompleteTweens(gameObject) find them, and linked to that object, so a
// tween of a freed object ends without touching it. A null transform gives an empty handle.
// One-axis tweens change only their axis and keep whatever the other axes are at each frame, so
// tweens of x and y can run on the same object together. Durations in seconds, angles in degrees.

#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.hpp"

namespace platform {

class Transform;

// How an Euler-angle rotation tween turns. Either starts from the angles the Transform's getters
// read when it begins (their ranges are stated in Transform.hpp) and moves each axis on its own.
// Fast takes each axis the short way, at most 180 degrees (exactly 180 apart turns the negative
// way); FastBeyond360 goes to the given angles as they stand, so -360 on z is one whole turn.
enum class RotateMode { Fast, FastBeyond360 };

// World position to `end`.
Tween DOMove(Transform* transform, glm::vec3 end, float duration);
Tween DOMoveX(Transform* transform, float end, float duration);
Tween DOMoveY(Transform* transform, float end, float duration);
Tween DOMoveZ(Transform* transform, float end, float duration);
// Local position (relative to the parent) to `end`.
Tween DOLocalMove(Transform* transform, glm::vec3 end, float duration);
Tween DOLocalMoveX(Transform* transform, float end, float duration);
Tween DOLocalMoveY(Transform* transform, float end, float duration);
Tween DOLocalMoveZ(Transform* transform, float end, float duration);
// Local scale to `end` (the float form sets all three axes alike).
Tween DOScale(Transform* transform, glm::vec3 end, float duration);
Tween DOScale(Transform* transform, float end, float duration);
Tween DOScaleX(Transform* transform, float end, float duration);
Tween DOScaleY(Transform* transform, float end, float duration);
Tween DOScaleZ(Transform* transform, float end, float duration);
// World rotation to the Euler angles `end` (degrees, any values, the Transform's order).
// Relative adds `end` to the starting angles, whatever the mode.
Tween DORotate(Transform* transform, glm::vec3 end, float duration, RotateMode mode = RotateMode::Fast);
// Local rotation to the Euler angles `end`.
Tween DOLocalRotate(Transform* transform, glm::vec3 end, float duration, RotateMode mode = RotateMode::Fast);
// World / local rotation to `end` along the shorter arc.
Tween DORotateQuaternion(Transform* transform, glm::quat end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, glm::quat end, float duration);
// Turns (world rotation, shorter arc) until the object's own axis `forward` (local; the
// Transform's Forward() axis -z by default) points at the world point `point`, keeping `up` up.
// The end rotation is worked out when the tween starts, from where the object is then.
Tween DOLookAt(Transform* transform, glm::vec3 point, float duration, glm::vec3 up = {0.0f, 1.0f, 0.0f},
               glm::vec3 forward = {0.0f, 0.0f, -1.0f});

// The rotation that turns the local axis `forward` onto `direction` with `up` kept up as far as
// it can be; identity when `direction` is zero or along `up`.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0.0f, 1.0f, 0.0f},
                       glm::vec3 forward = {0.0f, 0.0f, -1.0f});

}  // namespace platform
