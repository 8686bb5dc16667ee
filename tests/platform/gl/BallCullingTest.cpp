/*
 * Feeds small hand-placed groups of balls to CollectVisibleBalls and checks which come back, in
 * which list and in what order. Each test builds a camera on the z axis, puts a BallGroup into the
 * pass and reads the solid and translucent lists the call fills. The group's convexShell and
 * coreRadius hints switch on the hiding rules under test; without them only the view and the
 * ball's own radius and opacity decide.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/BallPass.hpp"

using namespace platform::gl;

namespace {

// The eye sits at (0, 0, distance) looking at the origin, so camera-space z is world z minus the
// distance. At distance 5 the view around the origin reaches 5 * tan(30°) = 2.89 up and down and
// 2.89 * 0.5625 = 1.62 to each side.
CameraPass perspectiveLookingDownZ(float distance) {
    CameraPass pass;
    pass.view = glm::lookAt(glm::vec3(0, 0, distance), glm::vec3(0), glm::vec3(0, 1, 0));
    pass.projection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.1f, 100.0f);
    return pass;
}

BallInstance ball(glm::vec3 p, float r = 0.03f, float alpha = 1.0f) { return {p, r, {1, 0, 0, alpha}}; }

}  // namespace

// Which balls of a shell survive: the near side and the outline stay, the far side goes.
TEST(BallCulling, ConvexShellKeepsNearSideAndOutline) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool orthographic;
        bool drawn;
    };
    // Seen from z = 5 the outline of the unit sphere lies in the plane z = 0.2. The ball at z =
    // 0.1736 is 0.026 behind it, less than its radius of 0.03, and must stay; the one at z = 0 is
    // 0.2 behind and must go. In the orthographic view the outline moves to z = 0.
    const Case cases[] = {
        {"front, perspective", {0, 0, 1}, false, true},
        {"back, perspective", {0, 0, -1}, false, false},
        // From 5 units away the outline of a unit sphere lies where cos(angle) = 1/5.
        {"on the outline, perspective", {0.9798f, 0, 0.2f}, false, true},
        {"just past the outline, perspective", {0.9848f, 0, 0.1736f}, false, true},
        {"the side, behind the outline, perspective", {1, 0, 0}, false, false},
        {"front, orthographic", {0, 0, 1}, true, true},
        {"back, orthographic", {0, 0, -1}, true, false},
        {"outline, orthographic", {0, 1, 0}, true, true},
    };
    for (const Case& c : cases) {
        CameraPass pass = perspectiveLookingDownZ(5.0f);
        if (c.orthographic) {
            // The flag and the projection have to change together: parallel sight lines put the
            // outline elsewhere than lines from a single eye.
            pass.orthographic = true;
            pass.projection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 100.0f);
        }
        BallGroup group;
        group.convexShell = true;
        // One opaque ball per group makes the size of the solid list the verdict on that ball.
        group.balls = {ball(c.position)};
        pass.ballGroups = {group};
        std::vector<VisibleBall> solid, clear;
        CollectVisibleBalls(pass, solid, clear);
        EXPECT_EQ(solid.size(), c.drawn ? 1u : 0u) << c.name;
    }
}

TEST(BallCulling, WithoutShellHintEveryBallInViewIsDrawn) {
    CameraPass pass = perspectiveLookingDownZ(5.0f);
    BallGroup group;
    // The second ball stands straight behind the first and is the one dropped in the shell test;
    // without the hint, being covered is no reason to leave it out.
    group.balls = {ball({0, 0, 1}), ball({0, 0, -1})};
    pass.ballGroups = {group};
    std::vector<VisibleBall> solid, clear;
    CollectVisibleBalls(pass, solid, clear);
    EXPECT_EQ(solid.size(), 2u);
}

TEST(BallCulling, OutsideTheViewBehindTheEyeOrSurroundingItIsNotDrawn) {
    struct Case {
        const char* name;
        BallInstance b;
        bool drawn;
    };
    // The view's left edge is at x = -1.62 here, so a ball centred at -1.75 with radius 0.3 still
    // reaches into the picture. The ball at z = -200 is 205 from the eye, past the far plane at
    // 100.
    const Case cases[] = {
        {"centre", ball({0, 0, 0}), true},
        {"far to the side", ball({50, 0, 0}), false},
        {"centre outside, edge inside the left plane", ball({-1.75f, 0, 0}, 0.3f), true},
        {"behind the camera", ball({0, 0, 10}), false},
        {"beyond the far plane", ball({0, 0, -200}), false},
        {"the eye inside the ball", ball({0, 0, 5}, 1.0f), false},
        {"no radius", ball({0, 0, 0}, 0.0f), false},
        {"fully transparent", ball({0, 0, 0}, 0.03f, 0.0f), false},
    };
    for (const Case& c : cases) {
        CameraPass pass = perspectiveLookingDownZ(5.0f);
        BallGroup group;
        group.balls = {c.b};
        pass.ballGroups = {group};
        std::vector<VisibleBall> solid, clear;
        CollectVisibleBalls(pass, solid, clear);
        // The lists are added up because a translucent ball would land in the second one; a sum of
        // zero shows the ball is in neither.
        EXPECT_EQ(solid.size() + clear.size(), c.drawn ? 1u : 0u) << c.name;
    }
}

// Near-first solid balls let the depth test reject covered pixels early, while blending gives the
// right colour only when the farther translucent ball is already painted.
TEST(BallCulling, SolidNearFirstTranslucentFarFirst) {
    CameraPass pass = perspectiveLookingDownZ(5.0f);
    BallGroup group;
    // The balls are given out of order on purpose: the solid ones have camera-space z of -6, -4
    // and -5, the translucent ones -7 and -3, so keeping the input order would fail.
    group.balls = {ball({0, 0, -1}), ball({0, 0, 1}), ball({0, 0, 0}), ball({0.2f, 0, -2}, 0.03f, 0.5f),
                   ball({0.2f, 0, 2}, 0.03f, 0.5f)};
    pass.ballGroups = {group};
    std::vector<VisibleBall> solid, clear;
    CollectVisibleBalls(pass, solid, clear);
    ASSERT_EQ(solid.size(), 3u);
    ASSERT_EQ(clear.size(), 2u);
    // Camera space looks down -z: nearer means larger z.
    EXPECT_GT(solid[0].sphere.z, solid[1].sphere.z);
    EXPECT_GT(solid[1].sphere.z, solid[2].sphere.z);
    EXPECT_LT(clear[0].sphere.z, clear[1].sphere.z);
    // Colour is packed into bytes with rounding: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(clear[0].rgba[3], 128);
}

// With a solid core the rule holds for any closed shape: a ball is skipped only when its sight
// line runs through the core. A ball deep behind the model goes; one on the far side of a dent's
// inner face, or a far corner standing out beside the core, stays (the sphere rule dropped both).
TEST(BallCulling, ASolidCoreHidesOnlyWhatItsSightLinesCross) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool orthographic;
        bool drawn;
    };
    // What counts is how near the sight line passes to the origin, against a core radius of 0.3.
    // For x = 0.25, z = -1 it is 5 * 0.25 / 6.005 = 0.21, well inside, so the ball is hidden. For
    // x = 0.36 it is 0.2995, but the ball's radius of 0.03 reaches past the core's edge, so it is
    // drawn.
    const Case cases[] = {
        {"front", {0, 0, 1}, false, true},
        {"straight behind the core", {0, 0, -1}, false, false},
        {"behind, the line just inside the core", {0.25f, 0, -1}, false, false},
        {"far inner face of a concave dent, seen past the core", {0.6f, 0, -0.5f}, false, true},
        {"a far corner beside the core", {1.2f, 0.9f, -0.8f}, false, true},
        {"the line grazing the core within a ball radius", {0.36f, 0, -1}, false, true},
        {"straight behind, orthographic", {0, 0, -1}, true, false},
        {"far inner face, orthographic", {0.6f, 0, -0.5f}, true, true},
    };
    for (const Case& c : cases) {
        CameraPass pass = perspectiveLookingDownZ(5.0f);
        if (c.orthographic) {
            pass.orthographic = true;
            pass.projection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 100.0f);
        }
        BallGroup group;
        group.convexShell = true;
        // The shell hint stays on, so these cases also show that a core radius replaces the
        // outline rule: the ball at (0.6, 0, -0.5) lies far behind the outline and is still drawn.
        group.coreRadius = 0.3f;
        group.balls = {ball(c.position)};
        pass.ballGroups = {group};
        std::vector<VisibleBall> solid, clear;
        CollectVisibleBalls(pass, solid, clear);
        EXPECT_EQ(solid.size(), c.drawn ? 1u : 0u) << c.name;
    }
}
