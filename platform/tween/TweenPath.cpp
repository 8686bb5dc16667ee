/*
 * Moves a point along a sampled line at constant speed and can turn it to face the way ahead.
 * ToPath and the transform shortcuts store the reader, the writers and the points in a PathCore
 * and register it. The line itself is built in Begin, because its first point is the position read
 * at that moment; until then the path is empty and its length is 0. Apply then turns progress into
 * a position through PointAt, which searches the running lengths, and looks up a second point to
 * get the direction.
 */
#include "platform/tween/TweenPath.hpp"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/TweenCore.hpp"

namespace platform {

namespace {

// Weights the four points by the cubic Bernstein terms, which add up to 1, so u = 0 gives p0 and u
// = 1 gives p1. At u = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
glm::vec3 Bezier(glm::vec3 p0, glm::vec3 c0, glm::vec3 c1, glm::vec3 p1, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * c0 + 3.0f * v * u * u * c1 + u * u * u * p1;
}

struct PathCore final : detail::TweenCore {
    std::function<glm::vec3()> getter;
    std::function<void(glm::vec3)> setter;
    std::function<void(glm::quat)> setRotation;
    std::vector<glm::vec3> points;
    PathType type = PathType::Linear;
    PathLookAhead look;
    TweenPath path;

    void Begin() override {
        const glm::vec3 start = getter();
        // Control points get the start added as well as waypoints, so a curve keeps its shape when
        // it is moved.
        if (relative) {
            for (auto& point : points) point += start;
        }
        path = TweenPath(start, points, type);
    }

    void Apply(long long loop, float progress, bool /*callbacks*/) override {
        const auto& samples = path.Samples();
        glm::vec3 shift{0.0f};
        // With a path from x = 0 to x = 5, loop 2 is shifted by 10, so it begins where loop 1
        // ended.
        if (loopType == LoopType::Incremental && !samples.empty()) {
            shift = (samples.back() - samples.front()) * static_cast<float>(loop);
        }
        const glm::vec3 position = path.PointAt(progress);
        setter(position + shift);
        if (!setRotation || look.ahead <= 0.0f || path.Length() <= 0.0f) return;
        const bool backwards = loopType == LoopType::Yoyo && (loop % 2) != 0;
        // Capped at the whole path, so that 1 - ahead below does not drop under 0.
        const float ahead = std::min(look.ahead, 1.0f);
        glm::vec3 direction;
        if (!backwards) {
            // At progress 0.98 with ahead 0.05 the point seen would be 1.03, beyond the end, so
            // the direction is taken from 0.95 to 1 instead.
            const float seen = std::clamp(progress, 0.0f, 1.0f) + ahead;
            direction = seen <= 1.0f ? path.PointAt(seen) - position : path.PointAt(1.0f) - path.PointAt(1.0f - ahead);
        } else {
            // An odd yo-yo loop heads for the start, so it looks towards lower fractions. At
            // progress 0.02 with ahead 0.05 this gives -0.03, and the direction runs from 0.05 to
            // 0.
            const float seen = std::clamp(progress, 0.0f, 1.0f) - ahead;
            direction = seen >= 0.0f ? path.PointAt(seen) - position : path.PointAt(0.0f) - path.PointAt(ahead);
        }
        // A direction shorter than about 1e-6 units gives no usable heading, as when a closed path
        // is seen a whole length ahead; the rotation then stays as it was.
        if (glm::dot(direction, direction) > 1e-12f) setRotation(LookRotation(direction, look.up, look.forward));
    }

    float Distance() const override { return path.Length(); }
};

Tween TransformPath(Transform* transform, std::vector<glm::vec3> points, float duration, PathType type,
                    PathLookAhead look, bool world) {
    if (transform == nullptr) return {};
    std::function<glm::vec3()> getter;
    std::function<void(glm::vec3)> setter;
    std::function<void(glm::quat)> setRotation;
    if (world) {
        getter = [transform] { return transform->Position(); };
        setter = [transform](glm::vec3 value) { transform->SetPosition(value); };
        setRotation = [transform](glm::quat value) { transform->SetRotation(value); };
    } else {
        getter = [transform] { return transform->localPosition; };
        setter = [transform](glm::vec3 value) { transform->localPosition = value; };
        setRotation = [transform](glm::quat value) { transform->localRotation = value; };
    }
    GameObject* object = transform->GetGameObject();
    // The lambdas hold the raw transform pointer, so the tween is linked to the object and killed
    // once the object's token expires.
    return ToPath(object, std::move(getter), std::move(setter), std::move(points), duration, type,
                  std::move(setRotation), look)
        .SetLink(*object);
}

}  // namespace

TweenPath::TweenPath(glm::vec3 start, const std::vector<glm::vec3>& points, PathType type) {
    samples_.push_back(start);
    if (type == PathType::Linear) {
        samples_.insert(samples_.end(), points.begin(), points.end());
    } else {
        glm::vec3 from = start;
        // Adding to i, rather than subtracting from the unsigned size, keeps short lists from
        // wrapping round. Seven points give two segments and the seventh is dropped.
        for (size_t i = 0; i + 2 < points.size(); i += 3) {
            const glm::vec3 to = points[i];
            // Starts at 1 because the segment's start is already the last sample. The final sample
            // is the waypoint itself, free of rounding, so two segments give 1 + 2 * 10 = 21
            // samples.
            for (int k = 1; k <= kPathSamplesPerSegment; ++k) {
                const float u = static_cast<float>(k) / kPathSamplesPerSegment;
                samples_.push_back(k == kPathSamplesPerSegment ? to
                                                               : Bezier(from, points[i + 1], points[i + 2], to, u));
            }
            from = to;
        }
    }
    lengths_.reserve(samples_.size());
    float total = 0.0f;
    // One entry per sample, at the same index. The running sums do not decrease, which the binary
    // search in PointAt relies on.
    lengths_.push_back(0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) {
        total += glm::length(samples_[i] - samples_[i - 1]);
        lengths_.push_back(total);
    }
}

glm::vec3 TweenPath::PointAt(float fraction) const {
    if (samples_.empty()) return glm::vec3(0.0f);
    const float total = Length();
    if (total <= 0.0f) return fraction < 1.0f ? samples_.front() : samples_.back();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    // The first sample at or beyond the distance ends the stretch the point lies on.
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
    // Distance 0 matches the first entry, which has no sample before it to blend from.
    if (it == lengths_.begin()) return samples_.front();
    if (it == lengths_.end()) return samples_.back();
    const size_t i = static_cast<size_t>(it - lengths_.begin());
    const float stretch = lengths_[i] - lengths_[i - 1];
    // With lengths 0, 3 and 7, fraction 0.5 is distance 3.5: i is 2 and u is 0.5 / 4 = 0.125.
    const float u = stretch > 0.0f ? (distance - lengths_[i - 1]) / stretch : 1.0f;
    return glm::mix(samples_[i - 1], samples_[i], u);
}

Tween ToPath(const void* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
             std::vector<glm::vec3> points, float duration, PathType type, std::function<void(glm::quat)> setRotation,
             PathLookAhead look) {
    auto core = std::make_shared<PathCore>();
    core->target = target;
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->setRotation = std::move(setRotation);
    core->points = std::move(points);
    core->type = type;
    core->look = look;
    core->duration = std::max(0.0f, duration);
    detail::Register(core);
    return Tween(core);
}

Tween DOPath(Transform* transform, std::vector<glm::vec3> points, float duration, PathType type, PathLookAhead look) {
    return TransformPath(transform, std::move(points), duration, type, look, true);
}

Tween DOLocalPath(Transform* transform, std::vector<glm::vec3> points, float duration, PathType type,
                  PathLookAhead look) {
    return TransformPath(transform, std::move(points), duration, type, look, false);
}

}  // namespace platform
