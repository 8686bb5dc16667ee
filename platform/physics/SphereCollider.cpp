/*
 * Hits a ball in world space: the centre goes through the object's matrix and the radius grows by
 * the largest axis scale, so an unevenly scaled ball stays round.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderMath.hpp"

namespace platform {

bool SphereCollider::raycastShape(const Ray& ray, const glm::mat4& m, float, RaycastHit& hit) const {
    using collider_math::AxisScale;
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    float scale = std::max({AxisScale(m, 0), AxisScale(m, 1), AxisScale(m, 2)});
    ShapeHit s;
    if (!IntersectRaySphere(ray, c, std::fabs(radius) * scale, s)) return false;
    hit.distance = s.t;
    hit.normal = s.normal;
    return true;
}

}  // namespace platform
