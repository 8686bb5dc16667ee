/*
 * Checks how a point travels along straight and cubic paths, first on the path object alone and
 * then through tweens that write the point into a local variable. The path tests ask for the point
 * at a fraction of the total length and compare it with one worked out by hand. The tween tests
 * advance time in fixed steps, so that start values, loop shifts, facing and speed can be checked
 * at known instants. The last test covers the rotation helper by itself.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/TweenPath.hpp"
#include "tests/support/TweenSupport.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using platform::Ease;
using platform::PathType;
using platform::TweenPath;
using tween_test::TweenFixture;

TEST(TweenPathTest, LinearPathIsWalkedByDistance) {
    // Legs of 3 and 1 units: a quarter of the time is 1 unit along the first leg.
    const TweenPath path({0.0f, 0.0f, 0.0f}, {{3.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    ExpectNear(path.PointAt(0.25f), {1.0f, 0.0f, 0.0f});
    // 0.75 of 4 units is 3, exactly the corner between the legs, and 0.875 is 3.5, half-way up the
    // second.
    ExpectNear(path.PointAt(0.75f), {3.0f, 0.0f, 0.0f});
    ExpectNear(path.PointAt(0.875f), {3.0f, 0.5f, 0.0f});
    // Fractions outside 0 to 1 are held at the ends of the path instead of running past them.
    ExpectNear(path.PointAt(1.5f), {3.0f, 1.0f, 0.0f});
    ExpectNear(path.PointAt(-1.0f), {0.0f, 0.0f, 0.0f});
}

TEST(TweenPathTest, BezierSegmentsAreSampledAndPassThroughTheirWaypoints) {
    const glm::vec3 start{0.0f, 0.0f, 0.0f};
    const glm::vec3 w1{4.0f, 0.0f, 0.0f}, w2{4.0f, 4.0f, 2.0f};
    const TweenPath path(start,
                         {w1,
                          {0.0f, 2.0f, 0.0f},
                          {4.0f, 2.0f, 0.0f},  // arch over the first leg
                          w2,
                          {6.0f, 0.0f, 0.0f},
                          {6.0f, 4.0f, 2.0f},   // bulge out on the second
                          {9.0f, 9.0f, 9.0f}},  // incomplete group: ignored
                         PathType::CubicBezier);
    const auto& samples = path.Samples();
    // Points come in threes, two controls and the waypoint they lead to, except that the list here
    // names the waypoint first. Seven points make two curves with one left over; the start adds
    // one sample, and the curves share the sample where they meet.
    ASSERT_EQ(samples.size(), 1u + 2u * platform::kPathSamplesPerSegment);
    // Indexes 10 and 20 are the ends of the two curves only while kPathSamplesPerSegment is 10.
    // The sample at 5 and the sum below depend on the same number.
    ExpectNear(samples[10], w1, 1e-6f);
    ExpectNear(samples[20], w2, 1e-6f);
    // The middle of the first curve: (0 + 3*(0,2,0) + 3*(4,2,0) + (4,0,0)) / 8.
    ExpectNear(samples[5], {2.0f, 1.5f, 0.0f}, 1e-5f);
    ExpectNear(path.PointAt(1.0f), w2);
    // Passing through w1 at the distance the first segment covers.
    float first = 0.0f;
    // Distance is measured along the straight pieces between samples, so the first ten pieces over
    // the whole length give the fraction at which w1 is reached.
    for (int i = 1; i <= 10; ++i) first += glm::length(samples[i] - samples[i - 1]);
    ExpectNear(path.PointAt(first / path.Length()), w1);
}

TEST(TweenPathTest, DegeneratePaths) {
    // The only waypoint equals the start, so the length is zero and there is no distance to divide
    // by.
    const TweenPath still({1.0f, 2.0f, 3.0f}, {{1.0f, 2.0f, 3.0f}}, PathType::Linear);
    EXPECT_FLOAT_EQ(still.Length(), 0.0f);
    ExpectNear(still.PointAt(0.5f), {1.0f, 2.0f, 3.0f});
    // Without waypoints there is no curve to sample, and the start is the answer.
    const TweenPath none({1.0f, 2.0f, 3.0f}, {}, PathType::CubicBezier);
    ExpectNear(none.PointAt(1.0f), {1.0f, 2.0f, 3.0f});
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, ATweenFollowsThePathFromWhereItStarts) {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    int completions = 0;
    platform::ToPath(
        &position, [&] { return position; }, [&](glm::vec3 p) { position = p; },
        {{2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.0f}}, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([&] { ++completions; });
    Step(1, 0.125f);
    position = {0.0f, 0.0f, 2.0f};  // moved during the delay: the path begins here
    // This frame uses up the rest of the delay exactly, so the next two cover half of the one
    // second.
    Step(1, 0.125f);
    Step(2, 0.25f);
    // Half of the 4.83 units lies 0.854 of the way along the first, slanted leg.
    ExpectNear(position, {1.7071068f, 0.0f, 0.2928932f});
    Step(2, 0.25f);
    ExpectNear(position, {2.0f, 2.0f, 0.0f});
    EXPECT_EQ(completions, 1);
}

TEST_F(PathTweenTest, RelativeAndIncrementalPathsShiftThePoints) {
    glm::vec3 position{10.0f, 0.0f, 0.0f};
    platform::ToPath(
        &position, [&] { return position; }, [&](glm::vec3 p) { position = p; },
        {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, 1.0f)
        .SetEase(Ease::Linear)
        .SetRelative()
        .SetLoops(2, platform::LoopType::Incremental);
    // Relative points are added to the start, so the first loop goes from x = 10 to 11 and then up
    // to y = 1.
    Step(2, 0.5f);
    ExpectNear(position, {11.0f, 1.0f, 0.0f});
    // The second loop is shifted by the whole of the first, (1, 1, 0). A quarter of its 2 units is
    // 0.5 along x from (11, 1, 0).
    Step(1, 0.25f);
    ExpectNear(position, {11.5f, 1.0f, 0.0f});
    Step(1, 0.75f);
    ExpectNear(position, {12.0f, 2.0f, 0.0f});
}

TEST_F(PathTweenTest, LookingAheadFacesTheWayAlongThePath) {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::PathLookAhead look;
    look.ahead = 0.05f;
    look.forward = {-1.0f, 0.0f, 0.0f};  // a model whose front is its own -x
    platform::ToPath(
        &position, [&] { return position; }, [&](glm::vec3 p) { position = p; },
        {{0.0f, 0.0f, 4.0f}, {4.0f, 0.0f, 4.0f}}, 2.0f, PathType::Linear, [&](glm::quat q) { rotation = q; }, look)
        .SetEase(Ease::Linear)
        .SetLoops(2, platform::LoopType::Yoyo);
    Step(1, 0.5f);  // on the first leg, heading +z
    ExpectNear(rotation * glm::vec3(-1.0f, 0.0f, 0.0f), {0.0f, 0.0f, 1.0f});
    // Turning -x onto +z alone would leave the roll open, so the up axis is checked too.
    ExpectNear(rotation * glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, 1.0f, 0.0f});
    Step(1, 1.5f);  // at the end: still along the last leg, +x
    ExpectNear(rotation * glm::vec3(-1.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f});
    Step(1, 0.5f);  // coming back on the last leg: heading -x
    ExpectNear(rotation * glm::vec3(-1.0f, 0.0f, 0.0f), {-1.0f, 0.0f, 0.0f});
}

TEST_F(PathTweenTest, SpeedBasedPathTakesItsLengthOverTheSpeed) {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    platform::Tween t = platform::ToPath(
                            &position, [&] { return position; }, [&](glm::vec3 p) { position = p; },
                            {{3.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 0.0f}}, 2.0f)
                            .SetSpeedBased()
                            .SetEase(Ease::Linear);
    Step(1, 1.0f);
    // The duration argument is read as 2 units per second: the 6 units take 3 s, and one second
    // covers 2 of them.
    ExpectNear(position, {2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
}

TEST(LookRotationTest, TurnsTheChosenAxisOntoTheDirection) {
    struct Case {
        glm::vec3 direction, forward;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {{1.0f, 1.0f, -2.0f}, {-1.0f, 0.0f, 0.0f}},
        {{0.0f, -1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
    };
    // Directions need not have unit length, as (1, 1, -2) shows, so the turned axis is compared
    // with the normalised one. The roll about that axis is not checked here.
    for (const auto& c : cases) {
        const glm::quat q = platform::LookRotation(c.direction, {0.0f, 1.0f, 0.0f}, c.forward);
        ExpectNear(q * c.forward, glm::normalize(c.direction));
    }
    // A zero direction gives no heading, and -z is expected to stay where it was.
    ExpectNear(platform::LookRotation({0.0f, 0.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, -1.0f), {0.0f, 0.0f, -1.0f});
}

}  // namespace
