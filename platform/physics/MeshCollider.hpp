#pragma once
#include <memory>

#include "platform/physics/Collider.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

// The triangles of a mesh, either side, in the object's local space. Costs one pass over the
// triangles per ray that reaches the mesh's bounds; no mesh, no hit.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;

protected:
    bool raycastShape(const Ray& ray, const glm::mat4& localToWorld, float maxDistance,
                      RaycastHit& hit) const override;
};

}  // namespace platform
