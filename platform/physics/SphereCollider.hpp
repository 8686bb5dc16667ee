#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A ball: `center` and `radius` in the object's local space (see Collider.hpp for scale).
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    bool raycastShape(const Ray& ray, const glm::mat4& localToWorld, float maxDistance,
                      RaycastHit& hit) const override;
};

}  // namespace platform
