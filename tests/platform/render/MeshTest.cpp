/*
 * Builds meshes and checks their geometry by calculation instead of against stored data. Closed
 * shapes go through one table-driven loop for index range, winding, area and bounds. The other
 * tests check sphere radii, triangle counts, the plane's facing, the capsule's least height, and
 * the refresh of normals, bounds and revision after a mesh is edited by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/Mesh.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using platform::Mesh;

// boundsSize is the full extent along each axis, not half of it: a sphere of radius 0.5 gives {1,
// 1, 1}.
struct BuilderCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 boundsSize;
};

// Every builder: indices in range, one normal per vertex, triangles wound counter-clockwise seen
// from outside (their face normal points away from the centre) and bounds as large as the shape.
TEST(MeshBuilders, ClosedOutwardFacingShapes) {
    const BuilderCase cases[] = {
        {"box", [] { return Mesh::CreateBox({2, 4, 6}); }, {2, 4, 6}},
        {"uv sphere", [] { return Mesh::CreateUVSphere(0.5f, 12, 8); }, {1, 1, 1}},
        {"capsule", [] { return Mesh::CreateCapsule(0.5f, 3.0f, 12, 4); }, {1, 3, 1}},
        {"icosphere", [] { return Mesh::CreateIcosphere(2.0f, 2); }, {4, 4, 4}},
    };
    for (const BuilderCase& c : cases) {
        auto m = c.build();
        ASSERT_EQ(m->normals.size(), m->vertices.size()) << c.name;
        // The loop below reads indices in threes, so a leftover one or two would take it past the
        // end.
        ASSERT_EQ(m->indices.size() % 3, 0u) << c.name;
        double area = 0;
        for (std::size_t i = 0; i < m->indices.size(); i += 3) {
            for (int k = 0; k < 3; ++k) ASSERT_LT(m->indices[i + k], m->vertices.size()) << c.name;
            glm::vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]],
                      d = m->vertices[m->indices[i + 2]];
            // The cross product's length is twice the triangle's area, and its direction follows
            // the winding.
            glm::vec3 n = glm::cross(b - a, d - a);
            area += glm::length(n) * 0.5;
            if (glm::length(n) < 1e-7f) continue;  // the poles' collapsed triangles
            // The shapes are convex and centred on the origin, so a triangle's own centroid serves
            // as its outward direction. A shape built off-centre would need its centre subtracted
            // first.
            EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f), 0.0f) << c.name << " triangle " << i / 3;
        }
        EXPECT_GT(area, 0.0) << c.name;
        glm::vec3 size = m->GetBounds().Size();
        EXPECT_TRUE(VectorNear(size, c.boundsSize, 1e-3f)) << c.name;
    }
}

TEST(MeshBuilders, SpheresKeepTheirRadiusAndIcosphereCounts) {
    auto ico = Mesh::CreateIcosphere(1.5f, 1);
    // One subdivision splits each of the 20 faces into four: 80. The 12 corners gain one midpoint
    // for each of the 30 edges: 42 vertices. Unshared midpoints would give more.
    EXPECT_EQ(ico->TriangleCount(), 80u);
    EXPECT_EQ(ico->vertices.size(), 42u);  // shared midpoints: the sphere is closed
    for (const glm::vec3& v : ico->vertices) EXPECT_NEAR(glm::length(v), 1.5f, 1e-5f);
    EXPECT_EQ(Mesh::CreateIcosphere(1.0f, 0)->TriangleCount(), 20u);
    auto uv = Mesh::CreateUVSphere(0.7f);
    for (const glm::vec3& v : uv->vertices) EXPECT_NEAR(glm::length(v), 0.7f, 1e-5f);
}

TEST(MeshBuilders, PlaneFacesUpAndCapsuleNeverShorterThanItsWidth) {
    auto plane = Mesh::CreatePlane(4, 2, 3);
    // 3 x 3 cells of two triangles each make 18.
    EXPECT_EQ(plane->TriangleCount(), 18u);
    for (std::size_t i = 0; i < plane->indices.size(); i += 3) {
        glm::vec3 a = plane->vertices[plane->indices[i]], b = plane->vertices[plane->indices[i + 1]],
                  c = plane->vertices[plane->indices[i + 2]];
        // A positive y means the triangle is wound counter-clockwise seen from above.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    EXPECT_NEAR(plane->GetBounds().Size().x, 4.0f, 1e-6f);
    EXPECT_NEAR(plane->GetBounds().Size().z, 2.0f, 1e-6f);
    // A capsule asked shorter than its diameter is a sphere.
    EXPECT_NEAR(Mesh::CreateCapsule(0.5f, 0.2f)->GetBounds().Size().y, 1.0f, 1e-5f);
}

TEST(MeshEdits, MarkChangedFollowsTheVerticesAndNormalsAreRebuilt) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    m.indices = {0, 1, 2};
    // Vertices were assigned directly, so the revision is taken after that: the change seen below
    // comes from RecalculateNormals alone.
    auto before = m.Revision();
    m.RecalculateNormals();
    EXPECT_NE(m.Revision(), before);
    EXPECT_NEAR(m.GetBounds().Max().y, 3.0f, 1e-6f);
    // The edges (2, 0, 0) and (0, 3, 0) cross to (0, 0, 6), which normalises to +z.
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(n.z, 1.0f, 1e-6f);
}

}  // namespace
