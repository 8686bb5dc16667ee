/*
 * Tests a ray against a mesh in local space, in order of cost: missing mesh, singular matrix,
 * bounds, then the triangles.
 */
#include "platform/physics/MeshCollider.hpp"

#include "platform/physics/ColliderMath.hpp"

namespace platform {

bool MeshCollider::raycastShape(const Ray& ray, const glm::mat4& m, float maxDistance, RaycastHit& hit) const {
    if (!sharedMesh || sharedMesh->indices.empty()) return false;
    Ray local;
    glm::mat4 inv;
    if (!collider_math::ToLocal(ray, m, local, inv)) return false;
    const Bounds& b = sharedMesh->GetBounds();
    // maxDistance needs no conversion, because the unnormalised local direction keeps t equal to
    // the world distance.
    if (!RayTouchesBox(local, b.Min(), b.Max(), maxDistance)) return false;
    ShapeHit s;
    int triangle = -1;
    if (!IntersectRayTriangles(local, sharedMesh->vertices, sharedMesh->indices, maxDistance, s, triangle))
        return false;
    hit.distance = s.t;
    hit.normal = collider_math::NormalToWorld(inv, s.normal);
    hit.triangleIndex = triangle;
    return true;
}

}  // namespace platform
