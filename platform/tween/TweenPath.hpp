#pragma once
// Movement along a path of points, at constant speed.
//
// A path starts where the object stands when the tween starts and then goes through the given
// points. Linear: straight segments from point to point. CubicBezier: the points come in groups of
// three, one group per segment, in the order the segment meets them:
//     { waypoint, control point leaving the previous waypoint, control point arriving at waypoint }
// (the previous waypoint of the first group is the start); an incomplete last group is ignored.
// Each curved segment is sampled at 10 points, and the tween goes along the sampled line at
// constant speed over the whole path, so the easing acts on distance travelled, not on segments.
// Relative paths add the start to every point; incremental loops shift each loop by end - start.

#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/Tween.hpp"

namespace platform {

class Transform;

enum class PathType { Linear, CubicBezier };

// Turning along the path: the object's own axis `forward` faces the point `ahead` (a fraction of the
// whole path, e.g. 0.05) further on, with `up` kept up. `ahead` 0 leaves the rotation alone. Near the
// end it keeps the direction of the path's last stretch; on a yo-yo's way back it faces backwards
// along the path, the way it moves.
struct PathLookAhead {
    float ahead = 0.0f;
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// The sampled line of a path, walked by distance.
class TweenPath {
public:
    TweenPath() = default;
    // The path from `start` through `points` (see above for the Bezier grouping).
    TweenPath(glm::vec3 start, const std::vector<glm::vec3>& points, PathType type);

    // Length of the sampled line in units.
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // The point `fraction` (clamped to [0, 1]) of the length along the line.
    glm::vec3 PointAt(float fraction) const;
    // The sampled line: the start, then every sample in order (waypoints included).
    const std::vector<glm::vec3>& Samples() const { return samples_; }

private:
    std::vector<glm::vec3> samples_;
    std::vector<float> lengths_;  // distance from the start to each sample
};

// Points per curved segment.
constexpr int kPathSamplesPerSegment = 10;

// Generic path tween: moves the point read by `getter` / written by `setter` along `points` over
// `duration` seconds; `setRotation`, when given with look.ahead > 0, receives the facing rotation.
Tween ToPath(const void* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
             std::vector<glm::vec3> points, float duration, PathType type = PathType::Linear,
             std::function<void(glm::quat)> setRotation = {}, PathLookAhead look = {});

// Moves `transform` along world points (turning its world rotation when looking ahead).
Tween DOPath(Transform* transform, std::vector<glm::vec3> points, float duration, PathType type = PathType::Linear,
             PathLookAhead look = {});
// Moves `transform` along points in its parent's space (turning its local rotation).
Tween DOLocalPath(Transform* transform, std::vector<glm::vec3> points, float duration, PathType type = PathType::Linear,
                  PathLookAhead look = {});

}  // namespace platform
