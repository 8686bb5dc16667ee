#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A capsule in the object's local space: `height` from tip to tip along local axis `direction`
// (0 = x, 1 = y, 2 = z), `radius` round it, centred on `center`. A height below twice the radius
// is a sphere.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    bool raycastShape(const Ray& ray, const glm::mat4& localToWorld, float maxDistance,
                      RaycastHit& hit) const override;
};

}  // namespace platform
