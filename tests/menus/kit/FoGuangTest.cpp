// The turning glow: a steady clockwise turn of 60 degrees per second that never jumps back.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "menus/kit/FoGuang.hpp"
#include "platform/frame/Time.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

namespace {

using FoGuangTest = menu_test::CanvasSceneTest;

TEST_F(FoGuangTest, TurnsClockwiseAtSixtyDegreesASecondForEver) {
    platform::GameObject* glow = menu_test::Element("Glow", canvas_->transform());
    glow->AddComponent<FoGuang>();
    const float began = platform::Time::time();
    // Over several quarter turns, past a whole turn: every sample on the steady line.
    for (int step = 1; step <= 32; ++step) {
        harness_->RunSeconds(0.25);
        const float t = platform::Time::time() - began;
        const glm::quat expected = platform::EulerToQuat({0.0f, 0.0f, -60.0f * t});
        const float agreement = std::abs(glm::dot(expected, glow->transform()->localRotation));
        EXPECT_GT(agreement, 0.99995f) << "at " << t << " s";
    }
}

}  // namespace
