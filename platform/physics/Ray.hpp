#pragma once
// Rays and the shape tests behind tap picking.
//
// World units, right-handed, +y up. A ray has an origin and a direction; the direction need not
// be unit length: every test returns the ray PARAMETER t of the hit (point = origin + t * direction),
// which equals the distance when the direction is unit length. Because an affine map keeps the
// parameter, a collider tests the ray in its own local space and the world hit keeps the same t.
//
// Every test reports the first surface the ray ENTERS at t >= 0. A ray that starts inside a solid
// (sphere, box, capsule) does not hit it, as a tap from inside a ball means nothing. Triangles are
// two-sided, so meshes with any winding can be picked; the normal then faces the ray.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    Ray() = default;
    // `direction` is normalised here, so distances along a constructed ray are world units.
    Ray(glm::vec3 origin, glm::vec3 direction);
    // The point `t` along the ray.
    glm::vec3 GetPoint(float t) const { return origin + direction * t; }
};

// Where a shape test met the ray: parameter t along it and the surface normal (unit length,
// in the space of the test).
struct ShapeHit {
    float t = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// A sphere around `center`.
bool IntersectRaySphere(const Ray& ray, glm::vec3 center, float radius, ShapeHit& hit);
// An axis-aligned box between `boxMin` and `boxMax`; the normal is the entered face's.
bool IntersectRayBox(const Ray& ray, glm::vec3 boxMin, glm::vec3 boxMax, ShapeHit& hit);
// Only whether the ray meets the box at some t in [0, maxT] (also true from inside): a cheap
// rejection before a finer test.
bool RayTouchesBox(const Ray& ray, glm::vec3 boxMin, glm::vec3 boxMax, float maxT);
// One triangle, either side.
bool IntersectRayTriangle(const Ray& ray, glm::vec3 a, glm::vec3 b, glm::vec3 c, ShapeHit& hit);
// A capsule: every point within `radius` of the segment from `p0` to `p1` (p0 == p1 is a sphere).
bool IntersectRayCapsule(const Ray& ray, glm::vec3 p0, glm::vec3 p1, float radius, ShapeHit& hit);
// The nearest of a triangle list (`indices` in threes into `vertices`) no further than `maxT`;
// `triangle` receives the index of the hit triangle (its first index / 3).
bool IntersectRayTriangles(const Ray& ray, const std::vector<glm::vec3>& vertices,
                           const std::vector<std::uint32_t>& indices, float maxT, ShapeHit& hit,
                           int& triangle);

}  // namespace platform
