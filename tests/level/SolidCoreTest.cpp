// A model's solid core, the sphere the renderer culls behind: inside a closed mesh round its
// origin, inside an animal's shell round its centre, and none where the centre lies outside.
#include <gtest/gtest.h>

#include <cmath>

#include "level/AnimalLattice.hpp"
#include "level/SolidCore.hpp"
#include "platform/render/Mesh.hpp"

TEST(SolidCore, AClosedMeshHoldsTheLargestSphereRoundItsOrigin) {
    auto box = platform::Mesh::CreateBox(glm::vec3(2.0f));
    EXPECT_NEAR(level::SolidCoreRadius(*box, 0.1f), 0.9f, 1e-5f);
    EXPECT_EQ(level::SolidCoreRadius(*box, 1.5f), 0.0f);
    auto sphere = platform::Mesh::CreateIcosphere(1.0f, 2);
    EXPECT_GT(level::SolidCoreRadius(*sphere, 0.0f), 0.9f);
    // A box beside the origin does not hold it: no core.
    auto away = platform::Mesh::CreateBox(glm::vec3(1.0f));
    for (glm::vec3& v : away->vertices) v += glm::vec3(3, 0, 0);
    EXPECT_EQ(level::SolidCoreRadius(*away, 0.0f), 0.0f);
}

TEST(SolidCore, AnAnimalsCoreIsInsideItsShellOrNone) {
    struct Case {
        const char* name;
        std::vector<level::LatticeBox> boxes;
        float core;  // lattice units, margin 0.5
    };
    const Case cases[] = {
        // 3 x 3 x 3: the one inside cell at the centre, the balls one cell away.
        {"unit box", {{{0, 0, 0}, {1, 1, 1}}}, 0.5f},
        // 12 x 8 x 7 cells, centre (5.5, 3.5, 3): the nearest balls lie in the faces z = 0 and
        // z = 6, half a cell off along x and y.
        {"long body", {{{0, 0, 0}, {10, 6, 5}}}, std::sqrt(9.5f) - 0.5f},
        // Two legs apart: the centre is between them, outside the body.
        {"two legs", {{{-3, 0, 0}, {1, 3, 1}}, {{3, 0, 0}, {1, 3, 1}}}, 0.0f},
    };
    for (const Case& c : cases) {
        level::AnimalLattice lattice = level::BuildAnimalLattice(c.boxes, glm::vec3(0.1f));
        EXPECT_NEAR(level::LatticeCoreRadius(lattice, 0.5f), c.core, 1e-4f) << c.name;
    }
}
