#include <gtest/gtest.h>

#include "platform/tween/Ease.hpp"

namespace {

using platform::Ease;

struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf;  // worked out by hand from the curve's formula
};

// Every curve starts at 0 and ends at exactly 1; in between each has its own shape.
TEST(EaseTest, EveryCurveAtStartMiddleAndEnd) {
    const EaseCase cases[] = {
        {"Linear", Ease::Linear, 0.5f},
        {"InSine", Ease::InSine, 0.29289322f},  // 1 - cos(pi/4)
        {"InOutSine", Ease::InOutSine, 0.5f},
        {"InCubic", Ease::InCubic, 0.125f},
        {"InOutCubic", Ease::InOutCubic, 0.5f},
        {"InQuint", Ease::InQuint, 0.03125f},
        {"InBack", Ease::InBack, -0.0876975f},  // 2.70158/8 - 1.70158/4
        {"OutBack", Ease::OutBack, 1.0876975f},
        {"OutBounce", Ease::OutBounce, 0.765625f},    // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
        {"OutCirc", Ease::OutCirc, 0.8660254f},       // sqrt(3)/2
        {"OutElastic", Ease::OutElastic, 1.015625f},  // 1 + 2^-5 * sin(150 degrees)
        {"OutQuad", Ease::OutQuad, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(platform::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(platform::Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_FLOAT_EQ(platform::Evaluate(c.ease, 1.0f), 1.0f);
    }
}

TEST(EaseTest, CurvesHaveTheirCharacteristicPoints) {
    // In-out curves are symmetric; bounce touches 1 at its first landing (t = 1/2.75).
    EXPECT_NEAR(platform::Evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(platform::Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
    EXPECT_NEAR(platform::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-6f);
    // The 1.70158 overshoot makes back curves dip / overshoot by 10% at their extreme.
    const float dip = 2.0f * 1.70158f / (3.0f * 2.70158f);
    EXPECT_NEAR(platform::Evaluate(Ease::InBack, dip), -0.1000041f, 1e-6f);
    EXPECT_NEAR(platform::Evaluate(Ease::OutBack, 1.0f - dip), 1.1000041f, 1e-6f);
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    EXPECT_FLOAT_EQ(platform::Evaluate(Ease::OutQuad, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(platform::Evaluate(Ease::OutElastic, 2.0f), 1.0f);
}

TEST(EaseTest, TheDefaultIsOutQuadAndCanBeChanged) {
    EXPECT_EQ(platform::DefaultEase(), Ease::OutQuad);
    platform::SetDefaultEase(Ease::Linear);
    EXPECT_EQ(platform::DefaultEase(), Ease::Linear);
}

}  // namespace
