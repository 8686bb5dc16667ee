// The zoo camera's line through the park and the glide's decay, as plain functions.
#include <gtest/gtest.h>

#include <cmath>

#include "zoo/ZooManager.hpp"

namespace {

TEST(CameraLine, TheCameraStandsOnTheLineWithItsStepClampedToItsEnds) {
    struct Case {
        float x, c;
    };
    const Case cases[] = {{10.0f, 10.0f}, {0.0f, 0.0f}, {-1.0f, -1.0f}, {-5.0f, -1.0f}, {42.0f, 42.0f}, {50.0f, 42.0f}};
    for (const Case& k : cases) {
        const glm::vec3 at = ZooManager::calculZooCameraPos(k.x);
        EXPECT_FLOAT_EQ(at.x, k.c) << k.x;
        EXPECT_FLOAT_EQ(at.y, 0.5f * k.c) << k.x;
        EXPECT_FLOAT_EQ(at.z, -k.c) << k.x;
    }
}

TEST(CameraLine, AnEnclosureDeeperInTheParkIsFramedFurtherAlongTheLine) {
    // Enclosure p stands at depth -10p: framed by c = 10p / sqrt 2.
    EXPECT_NEAR(ZooManager::posZooToCamera({0.0f, 0.0f, -20.0f}).x, 20.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(ZooManager::posZooToCamera({3.0f, 1.0f, 0.0f}).x, 0.0f);  // only depth counts
    EXPECT_FLOAT_EQ(ZooManager::posZooToCamera({0.0f, 0.0f, -100.0f}).x, 42.0f);
    EXPECT_FLOAT_EQ(ZooManager::posZooToCamera({0.0f, 0.0f, 10.0f}).x, -1.0f);
}

TEST(CameraLine, AGlideDecaysByEToTheMinusTwoStepsEveryFrame) {
    EXPECT_FLOAT_EQ(ZooManager::GlideFactor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ZooManager::GlideFactor(0.5f), std::exp(-1.0f));
    // Two half frames decay as much as one whole one: the glide does not depend on the frame rate.
    EXPECT_FLOAT_EQ(ZooManager::GlideFactor(1.0f / 60.0f) * ZooManager::GlideFactor(1.0f / 60.0f),
                    ZooManager::GlideFactor(1.0f / 30.0f));
}

}  // namespace
