/*
 * Fires rays at fixed shapes and compares the ray parameter and surface normal with values worked
 * out by hand. A table row names a shape, cast() sends its ray to the matching intersection
 * function, and the loop checks the answer. The later tests cover an indexed triangle list, where
 * the nearest triangle within reach must win, and the yes-or-no box test, which unlike the box
 * intersection accepts a ray starting inside.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Ray.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using platform::Ray;
using platform::ShapeHit;

enum class Shape { Sphere, Box, Capsule, Triangle };

// t counts in lengths of the ray's direction, so it is a distance only when that direction has
// length 1. For a row that expects a miss, t and normal are not compared.
struct ShapeCase {
    const char* name;
    Shape shape;
    Ray ray;
    bool hits;
    float t;
    glm::vec3 normal;
};

// A ray whose direction is kept as given (the constructor normalises).
Ray rawRay(glm::vec3 origin, glm::vec3 direction) {
    Ray r;
    r.origin = origin;
    r.direction = direction;
    return r;
}

// The table's expected numbers depend on the sizes fixed here: changing a shape means working out
// its rows again.
bool cast(Shape shape, const Ray& ray, ShapeHit& hit) {
    switch (shape) {
        case Shape::Sphere: return platform::IntersectRaySphere(ray, {0, 0, 0}, 1.0f, hit);
        case Shape::Box: return platform::IntersectRayBox(ray, {-1, -2, -3}, {1, 2, 3}, hit);
        // Along y from -1 to 1, radius 0.5: tips at y = +-1.5.
        case Shape::Capsule: return platform::IntersectRayCapsule(ray, {0, -1, 0}, {0, 1, 0}, 0.5f, hit);
        case Shape::Triangle:
            return platform::IntersectRayTriangle(ray, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, hit);
    }
    return false;
}

// In the lower cap row the ray at y = -1.3 passes 0.3 below the cap's centre at y = -1, so it
// meets the surface sqrt(0.25 - 0.09) = 0.4 from the axis. From x = 5 that gives t = 4.6 and the
// normal (0.4, -0.3) / 0.5 = (0.8, -0.6). The diagonal box row drops 3 in y, from 5 to 2, and
// travels sqrt(1.01) per unit of drop.
TEST(RayShapes, FirstSurfaceEnteredFromOutside) {
    const ShapeCase cases[] = {
        {"sphere head-on", Shape::Sphere, Ray({0, 0, 5}, {0, 0, -1}), true, 4.0f, {0, 0, 1}},
        {"sphere grazing miss", Shape::Sphere, Ray({1.01f, 0, 5}, {0, 0, -1}), false, 0, {}},
        {"sphere behind the origin", Shape::Sphere, Ray({0, 0, 5}, {0, 0, 1}), false, 0, {}},
        {"sphere from inside", Shape::Sphere, Ray({0, 0, 0.5f}, {0, 0, -1}), false, 0, {}},
        // Twice as long a direction: the parameter halves.
        {"sphere unnormalised direction", Shape::Sphere, rawRay({0, 0, 5}, {0, 0, -2}), true, 2.0f, {0, 0, 1}},
        {"box enters the +z face", Shape::Box, Ray({0.5f, 1, 10}, {0, 0, -1}), true, 7.0f, {0, 0, 1}},
        {"box enters the -x face", Shape::Box, Ray({-4, 0, 0}, {1, 0, 0}), true, 3.0f, {-1, 0, 0}},
        {"box diagonal enters +y", Shape::Box, Ray({0, 5, 0}, {0.1f, -1, 0}), true, 3.0f * std::sqrt(1.01f), {0, 1, 0}},
        {"box parallel outside the slab", Shape::Box, Ray({1.5f, 0, 10}, {0, 0, -1}), false, 0, {}},
        {"box from inside", Shape::Box, Ray({0, 0, 0}, {0, 0, -1}), false, 0, {}},
        {"capsule side", Shape::Capsule, Ray({5, 0.5f, 0}, {-1, 0, 0}), true, 4.5f, {1, 0, 0}},
        {"capsule cap along its axis", Shape::Capsule, Ray({0, 10, 0}, {0, -1, 0}), true, 8.5f, {0, 1, 0}},
        {"capsule lower cap from the side", Shape::Capsule, Ray({5, -1.3f, 0}, {-1, 0, 0}),
         true, 5.0f - std::sqrt(0.25f - 0.09f), {std::sqrt(0.16f) / 0.5f, -0.3f / 0.5f, 0}},
        {"capsule past the tip", Shape::Capsule, Ray({5, 1.55f, 0}, {-1, 0, 0}), false, 0, {}},
        {"capsule from inside", Shape::Capsule, Ray({0, 1.2f, 0}, {1, 0, 0}), false, 0, {}},
        {"triangle front", Shape::Triangle, Ray({0, 0, 2}, {0, 0, -1}), true, 2.0f, {0, 0, 1}},
        {"triangle back side faces the ray", Shape::Triangle, Ray({0, 0, -2}, {0, 0, 1}), true, 2.0f, {0, 0, -1}},
        {"triangle outside an edge", Shape::Triangle, Ray({0.9f, 0.5f, 2}, {0, 0, -1}), false, 0, {}},
        {"triangle edge-on", Shape::Triangle, Ray({-5, 0, 0}, {1, 0, 0}), false, 0, {}},
    };
    for (const ShapeCase& c : cases) {
        ShapeHit hit;
        bool got = cast(c.shape, c.ray, hit);
        ASSERT_EQ(got, c.hits) << c.name;
        if (!got) continue;
        EXPECT_NEAR(hit.t, c.t, 1e-4f) << c.name;
        EXPECT_TRUE(VectorNear(hit.normal, c.normal, 1e-4f)) << c.name;
    }
}

TEST(RayShapes, TriangleListGivesTheNearestWithinReach) {
    // Two parallel squares (two triangles each) at z = 0 and z = -2, plus an index naming no vertex.
    std::vector<glm::vec3> v = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0},
                                {-1, -1, -2}, {1, -1, -2}, {1, 1, -2}, {-1, 1, -2}};
    // The far square is listed first, so stopping at the first hit would give triangle 1 at t = 5.
    // The last triangle names vertex 99 of 8 and must not spoil the result.
    std::vector<std::uint32_t> idx = {4, 5, 6, 4, 6, 7, 0, 1, 2, 0, 2, 3, 0, 1, 99};
    Ray ray({0.2f, 0.5f, 3}, {0, 0, -1});
    ShapeHit hit;
    int tri = -1;
    ASSERT_TRUE(platform::IntersectRayTriangles(ray, v, idx, 100.0f, hit, tri));
    EXPECT_NEAR(hit.t, 3.0f, 1e-5f);
    EXPECT_EQ(tri, 3);  // the near square's second triangle holds x < y
    // The near square is 3 away, so a reach of 2.5 finds nothing.
    EXPECT_FALSE(platform::IntersectRayTriangles(ray, v, idx, 2.5f, hit, tri));
}

TEST(RayShapes, BoxTouchTestAcceptsInsideAndRejectsBeyondReach) {
    Ray ray({0, 0, 10}, {0, 0, -1});
    EXPECT_TRUE(platform::RayTouchesBox(ray, {-1, -1, -1}, {1, 1, 1}, 100.0f));
    // The near face at z = 1 is 9 from the ray's origin: within 100 but beyond 8.
    EXPECT_FALSE(platform::RayTouchesBox(ray, {-1, -1, -1}, {1, 1, 1}, 8.0f));
    EXPECT_TRUE(platform::RayTouchesBox(Ray({0, 0, 0}, {1, 0, 0}), {-1, -1, -1}, {1, 1, 1}, 0.0f));
}

}  // namespace
