/*
 * Builds tweens that write a Transform's position, scale or rotation. Position, scale and
 * quaternion shortcuts hand a getter and a setter to the generic To; Euler and look-at turns use
 * their own cores, which read the start rotation in Begin and write in Apply. The cores and
 * lambdas keep a raw Transform pointer, so each factory first returns an empty handle for a null
 * transform and finally passes its tween through Bind, which ties it to the GameObject's life.
 */
#include "platform/tween/TransformTweens.hpp"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TweenCore.hpp"

namespace platform {

namespace {

using detail::TweenCore;

// Keys the tween by the object and ties it to the object's life.
Tween Bind(Tween tween, Transform* transform) {
    GameObject* object = transform->GetGameObject();
    // SetTarget replaces the Transform that To was given as key, so lookups need the GameObject
    // and not the Transform. SetLink is what makes the raw pointers in the lambdas and cores
    // usable: Goto checks the link before it reads or writes anything. The object is dereferenced
    // here, so it must exist.
    return tween.SetTarget(object).SetLink(*object);
}

// One component of a vector property, the others read back every frame.
Tween AxisTween(Transform* transform, int axis, float end, float duration, glm::vec3 (*get)(const Transform&),
                void (*set)(Transform&, glm::vec3)) {
    if (transform == nullptr) return {};
    return Bind(To(
                    transform, [transform, axis, get] { return get(*transform)[axis]; },
                    [transform, axis, get, set](float value) {
                        glm::vec3 v = get(*transform);
                        v[axis] = value;
                        set(*transform, v);
                    },
                    end, duration),
                transform);
}

// Plain functions, so that AxisTween and VectorTween can take them as function pointers and copy
// them into their lambdas.
glm::vec3 GetPosition(const Transform& t) { return t.Position(); }
void SetPosition(Transform& t, glm::vec3 v) { t.SetPosition(v); }
glm::vec3 GetLocalPosition(const Transform& t) { return t.localPosition; }
void SetLocalPosition(Transform& t, glm::vec3 v) { t.localPosition = v; }
glm::vec3 GetLocalScale(const Transform& t) { return t.localScale; }
void SetLocalScale(Transform& t, glm::vec3 v) { t.localScale = v; }

Tween VectorTween(Transform* transform, glm::vec3 end, float duration, glm::vec3 (*get)(const Transform&),
                  void (*set)(Transform&, glm::vec3)) {
    if (transform == nullptr) return {};
    return Bind(To(
                    transform, [transform, get] { return get(*transform); },
                    [transform, set](glm::vec3 value) { set(*transform, value); }, end, duration),
                transform);
}

// Brings an angle into the range from -180 up to but not including 180, rounding aside. fmod keeps
// the sign of its input, hence the correction for negatives: 270 gives 90, then -90; -270 gives
// -90, then 270, then 90. Exactly 180 gives -180.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

// Euler angles driven axis by axis, written back as a rotation.
struct EulerCore final : TweenCore {
    Transform* transform = nullptr;
    bool world = false;
    RotateMode mode = RotateMode::Fast;
    glm::vec3 start{0.0f};
    // Holds the angles as the caller gave them until Begin turns them into the absolute angles to
    // reach.
    glm::vec3 end{0.0f};

    void Begin() override {
        start = world ? transform->EulerAngles() : transform->LocalEulerAngles();
        if (relative) {
            end = start + end;
        } else if (mode == RotateMode::Fast) {
            // The target may leave the usual range so that the path stays short: from 350 to 10
            // the difference -340 wraps to 20, so the end becomes 370.
            for (int i = 0; i < 3; ++i) end[i] = start[i] + WrapDegrees(end[i] - start[i]);
        }
    }
    void Apply(long long loop, float progress, bool /*callbacks*/) override {
        // Incremental loops add the whole change once per finished loop: from 0 to 90, halfway
        // through loop 2, the angle is 90 * 2.5 = 225.
        const float steps = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        const glm::vec3 angles = start + (end - start) * (steps + progress);
        // Converted only after the angles are blended. The end of a full turn is the same rotation
        // as its start, so blending quaternions instead would not move at all.
        const glm::quat rotation = EulerToQuat(angles);
        if (world) {
            transform->SetRotation(rotation);
        } else {
            transform->localRotation = rotation;
        }
    }
    // Goto divides this by the speed of a speed-based tween. The three axes count as one vector:
    // changes of 30, 40 and 0 degrees make 50.
    float Distance() const override { return glm::length(end - start); }
};

Tween EulerTween(Transform* transform, glm::vec3 end, float duration, RotateMode mode, bool world) {
    if (transform == nullptr) return {};
    auto core = std::make_shared<EulerCore>();
    core->transform = transform;
    core->world = world;
    core->mode = mode;
    core->end = end;
    // A negative duration becomes 0, which Goto treats as a jump straight to the end.
    core->duration = std::max(0.0f, duration);
    detail::Register(core);
    return Bind(Tween(core), transform);
}

// A turn whose end rotation is worked out from where the object stands when the turn starts.
struct LookCore final : TweenCore {
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end{1.0f, 0.0f, 0.0f, 0.0f};

    void Begin() override {
        start = transform->Rotation();
        const glm::vec3 direction = point - transform->Position();
        // An object standing on the point keeps its rotation. LookRotation would answer identity
        // for a zero direction, and the object would turn to that instead.
        end = glm::dot(direction, direction) > 1e-12f ? LookRotation(direction, up, forward) : start;
    }
    // The loop index is not used, so Incremental loops replay the same turn as Restart does.
    void Apply(long long /*loop*/, float progress, bool /*callbacks*/) override {
        transform->SetRotation(glm::normalize(glm::slerp(start, end, progress)));
    }
    float Distance() const override { return glm::degrees(glm::angle(end * glm::inverse(start))); }
};

}  // namespace

// Joins two turns: fromForward carries the chosen axis onto -z, then towards carries -z onto the
// direction. With the default forward the first is identity and only the second counts.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up, glm::vec3 forward) {
    const float length = glm::length(direction);
    const float forwardLength = glm::length(forward);
    // Must come before the divisions below, which need non-zero lengths.
    if (length < 1e-6f || forwardLength < 1e-6f) return {1.0f, 0.0f, 0.0f, 0.0f};
    direction /= length;
    forward /= forwardLength;
    // With unit vectors the dot product below is the cosine of the angle between them; 0.99999 is
    // reached at about a quarter of a degree.
    const glm::vec3 upAxis = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
    // A look along `up` itself has no defined roll: no turn rather than a garbage one.
    if (std::abs(glm::dot(direction, upAxis)) > 0.99999f) return {1.0f, 0.0f, 0.0f, 0.0f};
    // quatLookAtRH turns -z onto the direction; undo that for the chosen forward axis first.
    const glm::quat towards = glm::quatLookAtRH(direction, upAxis);
    glm::quat fromForward{1.0f, 0.0f, 0.0f, 0.0f};
    if (std::abs(glm::dot(forward, glm::vec3(0.0f, 1.0f, 0.0f))) > 0.99999f) {
        // A forward axis along the local up: turn it onto -z about x instead.
        fromForward = glm::rotation(forward, glm::vec3(0.0f, 0.0f, -1.0f));
        return glm::normalize(towards * fromForward);
    }
    // quatLookAtRH turns -z onto the forward axis, so its inverse turns the forward axis onto -z.
    fromForward = glm::inverse(glm::quatLookAtRH(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
    return glm::normalize(towards * fromForward);
}

Tween DOMove(Transform* transform, glm::vec3 end, float duration) {
    return VectorTween(transform, end, duration, GetPosition, SetPosition);
}
Tween DOMoveX(Transform* transform, float end, float duration) {
    return AxisTween(transform, 0, end, duration, GetPosition, SetPosition);
}
Tween DOMoveY(Transform* transform, float end, float duration) {
    return AxisTween(transform, 1, end, duration, GetPosition, SetPosition);
}
Tween DOMoveZ(Transform* transform, float end, float duration) {
    return AxisTween(transform, 2, end, duration, GetPosition, SetPosition);
}
Tween DOLocalMove(Transform* transform, glm::vec3 end, float duration) {
    return VectorTween(transform, end, duration, GetLocalPosition, SetLocalPosition);
}
Tween DOLocalMoveX(Transform* transform, float end, float duration) {
    return AxisTween(transform, 0, end, duration, GetLocalPosition, SetLocalPosition);
}
Tween DOLocalMoveY(Transform* transform, float end, float duration) {
    return AxisTween(transform, 1, end, duration, GetLocalPosition, SetLocalPosition);
}
Tween DOLocalMoveZ(Transform* transform, float end, float duration) {
    return AxisTween(transform, 2, end, duration, GetLocalPosition, SetLocalPosition);
}
Tween DOScale(Transform* transform, glm::vec3 end, float duration) {
    return VectorTween(transform, end, duration, GetLocalScale, SetLocalScale);
}
Tween DOScale(Transform* transform, float end, float duration) {
    // One number is spread over the three axes, so scales that differ at the start still end up
    // equal.
    return VectorTween(transform, glm::vec3(end), duration, GetLocalScale, SetLocalScale);
}
Tween DOScaleX(Transform* transform, float end, float duration) {
    return AxisTween(transform, 0, end, duration, GetLocalScale, SetLocalScale);
}
Tween DOScaleY(Transform* transform, float end, float duration) {
    return AxisTween(transform, 1, end, duration, GetLocalScale, SetLocalScale);
}
Tween DOScaleZ(Transform* transform, float end, float duration) {
    return AxisTween(transform, 2, end, duration, GetLocalScale, SetLocalScale);
}
Tween DORotate(Transform* transform, glm::vec3 end, float duration, RotateMode mode) {
    return EulerTween(transform, end, duration, mode, true);
}
Tween DOLocalRotate(Transform* transform, glm::vec3 end, float duration, RotateMode mode) {
    return EulerTween(transform, end, duration, mode, false);
}
// The end should be a unit quaternion: it goes into slerp as given, and only the blended result is
// normalised.
Tween DORotateQuaternion(Transform* transform, glm::quat end, float duration) {
    if (transform == nullptr) return {};
    return Bind(To(
                    transform, [transform] { return transform->Rotation(); },
                    [transform](glm::quat value) { transform->SetRotation(value); }, end, duration),
                transform);
}
Tween DOLocalRotateQuaternion(Transform* transform, glm::quat end, float duration) {
    if (transform == nullptr) return {};
    return Bind(To(
                    transform, [transform] { return transform->localRotation; },
                    [transform](glm::quat value) { transform->localRotation = value; }, end, duration),
                transform);
}
Tween DOLookAt(Transform* transform, glm::vec3 point, float duration, glm::vec3 up, glm::vec3 forward) {
    if (transform == nullptr) return {};
    auto core = std::make_shared<LookCore>();
    core->transform = transform;
    // The point is copied, so the turn does not follow a target that moves later. The two axes may
    // have any non-zero length, as LookRotation normalises them when the turn begins.
    core->point = point;
    core->up = up;
    core->forward = forward;
    core->duration = std::max(0.0f, duration);
    detail::Register(core);
    return Bind(Tween(core), transform);
}

}  // namespace platform
