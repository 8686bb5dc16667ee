#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A box: `center` and full `size` along the object's local axes, in local units.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    bool raycastShape(const Ray& ray, const glm::mat4& localToWorld, float maxDistance,
                      RaycastHit& hit) const override;
};

}  // namespace platform
