/*
 * Checks the screen-row arithmetic that tells which rows balls need, which rows water fills, and
 * whether water may be painted before the balls. Rows count from the bottom of a small portrait
 * screen. The expected values come from projecting points or casting rays independently of the
 * functions under test, and each refusal case changes one condition of a setup that is otherwise
 * accepted.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/ClearRegions.hpp"

using namespace platform::gl;

namespace {

constexpr int kWidth = 90, kHeight = 160;

// World up is +y, so the target must not lie straight above or below the eye, or lookAt has no
// sideways direction to work with.
CameraPass lookingAt(glm::vec3 eye, glm::vec3 target) {
    CameraPass pass;
    pass.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    pass.projection = glm::perspective(glm::radians(60.0f), float(kWidth) / float(kHeight), 0.1f, 200.0f);
    return pass;
}

// The water is a square of side size centred on the y axis: a size of 60 puts its edges at x and z
// of -30 and 30. Waves move the surface waveHeight above and below the level.
WaterDraw flatWater(float level, float size) {
    WaterDraw water;
    water.model = glm::translate(glm::mat4(1), glm::vec3(0, level, 0)) * glm::scale(glm::mat4(1), glm::vec3(size, 1, size));
    water.waveHeight = 0.1f;
    return water;
}

// Screen row (0 at the bottom) of a world point.
float rowOf(const CameraPass& pass, glm::vec3 p) {
    // The division by w gives -1 to 1 from bottom to top, which is then stretched to 0 to kHeight.
    // It holds only for points in front of the eye, where w is positive.
    glm::vec4 clip = pass.projection * pass.view * glm::vec4(p, 1.0f);
    return (clip.y / clip.w * 0.5f + 0.5f) * float(kHeight);
}

}  // namespace

// The rows kept for depth hold the whole outline of every ball, from any side of the view.
TEST(ClearRegions, BallRowsHoldEveryBallsOutline) {
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(kWidth) / float(kHeight), 0.1f, 100.0f);
    // These centres are in camera space, since only the projection is applied to them. At depth 5
    // the view ends at y = -2.89, so the ball at -2.8 with radius 0.3 crosses the bottom edge.
    for (glm::vec3 centre : {glm::vec3(0, 0, -5), glm::vec3(0, 2.5f, -5), glm::vec3(1, -2.8f, -5), glm::vec3(0, 0.6f, -1.5f)}) {
        float r = 0.3f;
        RowSpan span = BallRows({VisibleBall{glm::vec4(centre, r), {255, 0, 0, 255}}}, projection, kHeight);
        // The outline's top and bottom, seen along the ray to the centre.
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 toCentre = glm::normalize(centre);
            // The cross product with the x axis gives a direction at right angles to the sight
            // line with no sideways part, so stepping r along it both ways reaches the top and
            // bottom of the ball.
            glm::vec3 side = glm::normalize(glm::cross(toCentre, glm::vec3(1, 0, 0)));
            glm::vec3 edge = centre + side * r * sign;
            glm::vec4 clip = projection * glm::vec4(edge, 1.0f);
            float row = (clip.y / clip.w * 0.5f + 0.5f) * float(kHeight);
            // A span holds only rows of the screen, so an edge point outside it sets no demand.
            if (row < 0.0f || row > float(kHeight)) continue;
            // The end of the span is exclusive: an edge at row 80.4 needs first at 80 or below and
            // last at 81 or above.
            EXPECT_LE(span.first, int(std::floor(row))) << centre.y;
            EXPECT_GE(span.last, int(std::ceil(row))) << centre.y;
        }
        EXPECT_LT(span.last - span.first, kHeight) << "a small ball keeps only some rows";
    }
    EXPECT_TRUE(BallRows({}, projection, kHeight).Empty());
    // The ball's nearest point is 0.3 - 0.25 = 0.05 from the eye, closer than the near plane at
    // 0.1, so the whole screen from 0 to kHeight is expected.
    RowSpan reaching = BallRows({VisibleBall{glm::vec4(0, 0, -0.3f, 0.25f), {255, 0, 0, 255}}}, projection, kHeight);
    EXPECT_EQ(reaching.first, 0) << "a ball reaching past the eye keeps every row";
    EXPECT_EQ(reaching.last, kHeight);
}

// Water seen from above covers the bottom of the screen up to below its far edge; it covers
// nothing when it is translucent, tilted, out of sight, or narrower than the view.
TEST(ClearRegions, WaterCoversTheRowsBelowItsFarEdge) {
    CameraPass pass = lookingAt({0, 3, 10}, {0, 0, 0});
    pass.water = {flatWater(-1.0f, 60.0f)};
    int rows = WaterCoveredRows(pass, kWidth, kHeight);
    // The far edge of the 60 unit square is at z = -30 and projects to about row 107, so the
    // covered rows must number more than 40 and stay below that.
    float farEdge = rowOf(pass, {0, -1.0f, -30.0f});
    EXPECT_GT(rows, kHeight / 4);
    EXPECT_LT(float(rows), farEdge) << "rows above the far edge show sky";

    struct Case {
        const char* name;
        WaterDraw water;
    };
    WaterDraw clear = flatWater(-1.0f, 60.0f);
    clear.deepColour.a = 0.8f;
    WaterDraw tilted = flatWater(-1.0f, 60.0f);
    // Multiplied on the right, the tilt acts on the mesh before the scale and the move, so the
    // plane is no longer level.
    tilted.model = tilted.model * glm::rotate(glm::mat4(1), 0.2f, glm::vec3(1, 0, 0));
    WaterDraw above = flatWater(5.0f, 60.0f);
    WaterDraw narrow = flatWater(-1.0f, 2.0f);
    for (const Case& c : {Case{"translucent", clear}, Case{"tilted", tilted}, Case{"above the eye", above},
                          Case{"narrower than the view", narrow}}) {
        CameraPass p = pass;
        p.water = {c.water};
        EXPECT_EQ(WaterCoveredRows(p, kWidth, kHeight), 0) << c.name;
    }
    // The view's centre points 26.6° up and half the field of view is 30°, so the lowest sight
    // line falls only 3.4°. It would need about 67 units to drop the 4 to the water, which ends 40
    // away.
    CameraPass up = lookingAt({0, 3, 10}, {0, 8, 0});
    up.water = {flatWater(-1.0f, 60.0f)};
    EXPECT_EQ(WaterCoveredRows(up, kWidth, kHeight), 0) << "looking up at the sky";
}

// Every pixel of the covered rows has the wave surface under it, at the waves' highest and lowest.
TEST(ClearRegions, CoveredRowsHitTheWaterAtAnyWaveHeight) {
    CameraPass pass = lookingAt({0, 2, 6}, {0, -0.5f, 0});
    WaterDraw water = flatWater(-1.0f, 20.0f);
    water.waveHeight = 0.3f;
    pass.water = {water};
    int rows = WaterCoveredRows(pass, kWidth, kHeight);
    ASSERT_GT(rows, 0);
    glm::mat4 clipToWorld = glm::inverse(pass.projection * pass.view);
    glm::vec3 eye(0, 2, 6);
    // Wave troughs and crests of 0.3 around the level of -1.
    for (float level : {-1.3f, -0.7f})
        for (int x : {0, kWidth / 2, kWidth - 1}) {
            // The topmost covered row looks farthest out, so it is the one to test, through pixel
            // centres at both sides and in the middle.
            float ndcX = (float(x) + 0.5f) / kWidth * 2.0f - 1.0f, ndcY = (float(rows - 1) + 0.5f) / kHeight * 2.0f - 1.0f;
            glm::vec4 far = clipToWorld * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
            glm::vec3 dir = glm::normalize(glm::vec3(far) / far.w - eye);
            // The ray must fall, or the division below would give no point in front of the eye.
            ASSERT_LT(dir.y, 0.0f);
            // The step along the ray is the height to drop over the drop per unit: for level -1.3
            // it is -3.3 / dir.y, positive because both are negative.
            glm::vec3 hit = eye + dir * ((level - eye.y) / dir.y);
            EXPECT_LE(std::fabs(hit.x), 10.0f) << level << " " << x;
            EXPECT_LE(std::fabs(hit.z), 10.0f) << level << " " << x;
        }
}

// The water may be painted before the balls only when it can hide none of them: every ball's
// impostor above the highest crest and the eye above it too, the plane flat.
TEST(ClearRegions, WaterGoesFirstOnlyWhenItCannotHideABall) {
    // The centre goes into camera space through the given pass, so a ball may only be tested with
    // a pass that has the same view. The radius carries over because a view matrix does not scale.
    auto ballAt = [](const CameraPass& pass, glm::vec3 world, float r) {
        return VisibleBall{glm::vec4(glm::vec3(pass.view * glm::vec4(world, 1.0f)), r), {255, 0, 0, 255}};
    };
    CameraPass pass = lookingAt({0, 3, 10}, {0, 0, 0});
    pass.water = {flatWater(-1.0f, 60.0f)};  // crests reach -0.9
    // The lower ball reaches down to -0.2 - 0.3 = -0.5, which leaves 0.4 above the crests.
    std::vector<VisibleBall> floating = {ballAt(pass, {0, 0, 0}, 0.3f), ballAt(pass, {1, -0.2f, 1}, 0.3f)};
    EXPECT_TRUE(WaterBelowBalls(pass, floating));

    struct Case {
        const char* name;
        CameraPass pass;
        std::vector<VisibleBall> balls;
    };
    // This pass is unchanged; only its ball differs. The ball's own lowest point is -0.7, still
    // above the crests at -0.9, so the refusal rests on its impostor reaching lower than the ball.
    CameraPass dipping = pass;
    CameraPass noWater = pass;
    noWater.water.clear();
    CameraPass tilted = pass;
    tilted.water[0].model = tilted.water[0].model * glm::rotate(glm::mat4(1), 0.2f, glm::vec3(1, 0, 0));
    // At -0.95 the eye is above the mean level of -1 but below the crests, so a wave can stand
    // between it and a ball.
    CameraPass eyeInWaves = lookingAt({0, -0.95f, 10}, {0, 0, 0});
    eyeInWaves.water = pass.water;
    CameraPass under = lookingAt({0, -4, 10}, {0, 0, 0});
    under.water = pass.water;
    CameraPass higherWaves = pass;
    // The crests now rise to -1 + 0.6 = -0.4, above the -0.5 where the lower floating ball ends.
    higherWaves.water[0].waveHeight = 0.6f;
    for (const Case& c : {Case{"a ball whose impostor reaches the crests", dipping, {ballAt(pass, {0, -0.4f, 0}, 0.3f)}},
                          Case{"no water", noWater, floating},
                          Case{"tilted water", tilted, floating},
                          Case{"the eye among the waves", eyeInWaves, {ballAt(eyeInWaves, {0, 0, 0}, 0.3f)}},
                          Case{"the eye under the water", under, {ballAt(under, {0, 0, 0}, 0.3f)}},
                          Case{"waves reaching a ball", higherWaves, floating}})
        EXPECT_FALSE(WaterBelowBalls(c.pass, c.balls)) << c.name;

    // The view matrix is kept, so the floating balls remain valid for this pass.
    CameraPass ortho = pass;
    ortho.orthographic = true;
    ortho.projection = glm::ortho(-5.0f, 5.0f, -9.0f, 9.0f, 0.1f, 100.0f);
    EXPECT_TRUE(WaterBelowBalls(ortho, floating)) << "an orthographic view from above";
    CameraPass orthoUp = ortho;
    // With parallel sight lines the viewing direction matters: these rise from y = -3 to the
    // origin, so water can come before a ball.
    orthoUp.view = glm::lookAt(glm::vec3(0, -3, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    std::vector<VisibleBall> seenFromBelow = {ballAt(orthoUp, {0, 0, 0}, 0.3f)};
    EXPECT_FALSE(WaterBelowBalls(orthoUp, seenFromBelow)) << "an orthographic view looking up";
}
