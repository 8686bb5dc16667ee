/*
 * Tests a ray against a box in the object's local space, where the box is axis-aligned, then
 * carries the normal back to world space.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/ColliderMath.hpp"

namespace platform {

bool BoxCollider::raycastShape(const Ray& ray, const glm::mat4& m, float, RaycastHit& hit) const {
    Ray local;
    glm::mat4 inv;
    if (!collider_math::ToLocal(ray, m, local, inv)) return false;
    // abs keeps the min corner below the max one: a size of -2 gives a half of 1.
    glm::vec3 half = glm::abs(size) * 0.5f;
    ShapeHit s;
    if (!IntersectRayBox(local, center - half, center + half, s)) return false;
    hit.distance = s.t;
    hit.normal = collider_math::NormalToWorld(inv, s.normal);
    return true;
}

}  // namespace platform
