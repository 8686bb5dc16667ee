#include <gtest/gtest.h>

#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/AnimalLattice.hpp"
#include "platform/frame/Random.hpp"

namespace {

using level::AnimalLattice;
using level::LatticeBox;

TEST(AnimalLattice, BoxesGiveAHollowShellWithAnExtraLayer) {
    struct Case {
        const char* name;
        std::vector<LatticeBox> boxes;
        glm::vec3 scale;
        int countX, countY, countZ, balls;
    };
    const Case cases[] = {
        // 3 x 3 x 3: the centre cell is wholly surrounded, so it holds no ball.
        {"unit box at scale 0.1", {{{0, 0, 0}, {1, 1, 1}}}, glm::vec3(0.1f), 3, 3, 3, 26},
        // 5 x 5 x 5 = 125, minus the 3 x 3 x 3 core.
        {"box of 3 at scale 0.1", {{{0, 0, 0}, {3, 3, 3}}}, glm::vec3(0.1f), 5, 5, 5, 98},
        // A flat box is all border.
        {"flat box", {{{0, 0, 0}, {4, 0, 2}}}, glm::vec3(0.1f), 6, 2, 4, 48},
        // Two boxes side by side fill one lattice; the scale stretches along x only.
        {"two boxes", {{{0, 0, 0}, {1, 1, 1}}, {{3, 0, 0}, {1, 1, 1}}}, glm::vec3(0.1f), 6, 3, 3, 50},
        {"scaled box", {{{0, 0, 0}, {1, 1, 1}}}, glm::vec3(0.3f, 0.1f, 0.1f), 5, 3, 3, 42},
    };
    for (const Case& c : cases) {
        AnimalLattice lattice = level::BuildAnimalLattice(c.boxes, c.scale);
        EXPECT_EQ(lattice.countX, c.countX) << c.name;
        EXPECT_EQ(lattice.countY, c.countY) << c.name;
        EXPECT_EQ(lattice.countZ, c.countZ) << c.name;
        EXPECT_EQ(lattice.BallCount(), c.balls) << c.name;
    }
}

TEST(AnimalLattice, CentreAndDisplayScale) {
    AnimalLattice lattice = level::BuildAnimalLattice({{{0, 0, 0}, {1, 1, 1}}}, glm::vec3(0.1f));
    EXPECT_EQ(lattice.orignPos, glm::vec3(-1.0f));
    EXPECT_EQ(lattice.centerPos, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(lattice.finialScaleNum, 15.0f / 3.0f + 0.3f);
    EXPECT_FALSE(lattice.IsInModel(1, 1, 1));
    EXPECT_TRUE(lattice.IsInModel(0, 1, 1));
    EXPECT_FALSE(lattice.IsInModel(-1, 0, 0));
    EXPECT_FALSE(lattice.IsInModel(0, 3, 0));
}

TEST(AnimalLattice, NeighboursFollowTheAxisOrder) {
    AnimalLattice lattice = level::BuildAnimalLattice({{{0, 0, 0}, {1, 1, 1}}}, glm::vec3(0.1f));
    // The face centre (0, 1, 1): its +x neighbour is the empty core.
    auto around = level::LatticeNeighbours(lattice, {0, 1, 1}, {1, 0, 2});
    std::vector<glm::ivec3> expected{{0, 0, 1}, {0, 2, 1}, {0, 1, 0}, {0, 1, 2}};
    EXPECT_EQ(around, expected);
}

TEST(AnimalLattice, VerticalAxisComesFirstOneTimeInFive) {
    platform::SeedRandom(11);
    std::map<int, int> firstAt;  // position of the vertical axis -> count
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        auto order = level::RandomAxisOrder();
        for (int p = 0; p < 3; ++p)
            if (order[p] == 1) ++firstAt[p];
    }
    EXPECT_NEAR(firstAt[0] / double(draws), 0.2, 0.02);
    EXPECT_NEAR(firstAt[1] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(firstAt[2] / double(draws), 0.5, 0.02);
}

// The model's turn about the vertical is the engine's own positive yaw: a point turned by it
// lands where a transform of that yaw puts the point.
TEST(AnimalLattice, RotateWithYaxisTurnsAsAYawOfTheEngine) {
    const glm::vec3 points[] = {{1, 0, 0}, {0, 0, 1}, {0.3f, -0.2f, 0.7f}};
    for (float angle : {0.0f, 30.0f, 90.0f, -90.0f, 200.0f}) {
        glm::quat yaw = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
        for (glm::vec3 p : points) {
            glm::vec3 got = level::RotateWithYaxis(p, angle), want = yaw * p;
            EXPECT_NEAR(glm::length(got - want), 0.0f, 1e-5f) << "angle " << angle;
            EXPECT_EQ(got.y, p.y);
        }
    }
    // A quarter turn takes +x to -z, and +z to +x.
    glm::vec3 q = level::RotateWithYaxis({1, 0, 0}, 90.0f);
    EXPECT_NEAR(q.z, -1.0f, 1e-6f);
    glm::vec3 r = level::RotateWithYaxis({0, 0, 1}, 90.0f);
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
}

TEST(AnimalLattice, BallsSitAroundTheCentreTurnedByTheYaw) {
    AnimalLattice lattice = level::BuildAnimalLattice({{{0, 0, 0}, {1, 1, 1}}}, glm::vec3(0.1f));
    glm::vec3 p = level::LatticeBallPosition(lattice, {2, 1, 1}, 0.1f, 0.0f);
    EXPECT_NEAR(p.x, 0.1f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    // A quarter turn about the vertical takes +x to -z in the engine's right-handed frame.
    glm::vec3 q = level::LatticeBallPosition(lattice, {2, 1, 1}, 0.1f, 450.0f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, -0.1f, 1e-6f);
}

}  // namespace
