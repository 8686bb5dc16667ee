/*
 * Carries rays into an object's local space and normals back out, and measures the scale along an
 * axis.
 */
#include "platform/physics/ColliderMath.hpp"

#include <cmath>

namespace platform::collider_math {

bool ToLocal(const Ray& worldRay, const glm::mat4& localToWorld, Ray& local, glm::mat4& worldToLocal) {
    float det = glm::determinant(glm::mat3(localToWorld));
    // Scales multiply in the determinant, so 0.001 on each axis gives about 1e-9 and still passes.
    if (!std::isfinite(det) || std::fabs(det) < 1e-18f) return false;
    worldToLocal = glm::inverse(localToWorld);
    // w = 1 applies the translation to the origin; the direction uses the 3x3 part, which has
    // none.
    local.origin = glm::vec3(worldToLocal * glm::vec4(worldRay.origin, 1.0f));
    local.direction = glm::mat3(worldToLocal) * worldRay.direction;
    return true;
}

glm::vec3 NormalToWorld(const glm::mat4& worldToLocal, glm::vec3 localNormal) {
    return glm::normalize(glm::transpose(glm::mat3(worldToLocal)) * localNormal);
}

float AxisScale(const glm::mat4& localToWorld, int axis) { return glm::length(glm::vec3(localToWorld[axis])); }

}  // namespace platform::collider_math
