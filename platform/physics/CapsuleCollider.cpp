/*
 * Tests a ray against a capsule in world space, after scaling its measures, so the shape stays
 * round under uneven scale.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderMath.hpp"

namespace platform {

bool CapsuleCollider::raycastShape(const Ray& ray, const glm::mat4& m, float, RaycastHit& hit) const {
    using collider_math::AxisScale;
    int axis = std::clamp(direction, 0, 2);
    float axisScale = AxisScale(m, axis);
    float radial = std::max(AxisScale(m, (axis + 1) % 3), AxisScale(m, (axis + 2) % 3));
    float r = std::fabs(radius) * radial;
    // Half the segment between the cap centres: height 2, radius 0.5 and scale 1 give 0.5.
    // Clamping at zero leaves a sphere.
    float half = std::max(0.0f, std::fabs(height) * axisScale * 0.5f - r);
    if (r <= 0.0f) return false;
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    // A zero scale has no direction to normalise; half is 0 then, so the segment is a point
    // anyway.
    glm::vec3 along = axisScale > 0.0f ? glm::vec3(m[axis]) / axisScale : glm::vec3(0.0f);
    ShapeHit s;
    if (!IntersectRayCapsule(ray, c - along * half, c + along * half, r, s)) return false;
    hit.distance = s.t;
    hit.normal = s.normal;
    return true;
}

}  // namespace platform
