/*
 * Checks generated box, plane and sphere meshes directly from their vertex and index arrays, with
 * no renderer involved.
 */
#include <gtest/gtest.h>

#include "platform/gl/DrawList.hpp"

using namespace platform::gl;

// Every triangle must wind counter-clockwise seen from outside, or it is culled or lit inside out.
TEST(MeshData, ShapesWindOutwardsWithTheirNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<MeshData> mesh;
        size_t triangles;
    };
    // The plane's 18 is 3 x 3 cells of 2 triangles; each sphere level splits every triangle in
    // four: 20, 80, 320.
    const Case cases[] = {
        {"box", MeshData::Box({1, 2, 3}), 12},
        {"plane", MeshData::Plane({4, 4}, 3), 18},
        {"icosahedron", MeshData::Sphere(1.0f, 0), 20},
        {"sphere of 80", MeshData::Sphere(0.5f, 1), 80},
        {"sphere of 320", MeshData::Sphere(0.5f, 2), 320},
    };
    for (const Case& c : cases) {
        const MeshData& m = *c.mesh;
        // ASSERT rather than EXPECT, because the loop below indexes by threes and would read past
        // the arrays on a mismatch.
        ASSERT_EQ(m.indices.size(), c.triangles * 3) << c.name;
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], d = m.positions[m.indices[i + 2]];
            // Zero for a triangle without area, so that fails the strict comparison below too.
            glm::vec3 faceNormal = glm::cross(b - a, d - a);
            glm::vec3 given = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
            EXPECT_GT(glm::dot(faceNormal, given), 0.0f) << c.name << " triangle " << i / 3;
        }
    }
}

TEST(MeshData, SphereVerticesLieOnItsRadius) {
    auto sphere = MeshData::Sphere(0.25f, 2);
    // An icosahedron edge midpoint not pushed outwards would lie at about 0.213, well outside the
    // tolerance.
    for (const glm::vec3& p : sphere->positions) EXPECT_NEAR(glm::length(p), 0.25f, 1e-5f);
}
