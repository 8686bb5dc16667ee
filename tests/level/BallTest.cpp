// A ball's motions in a headless scene on simulated time: the drop into place, the fall into
// the water, the shrink away, the reset between levels, and scale tweens that never outlive the
// next motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "level/Ball.hpp"
#include "platform/frame/Time.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "tests/level/BallWorld.hpp"
#include "tests/support/VectorCompare.hpp"

using ball_test::BallWorld;
using platform::GameObject;
using platform::Transform;

namespace {

constexpr float kWaterLevel = -2.03f;  // world height of the water the balls fall into

// A rotation holder as the model has one: placed, turned a quarter about the vertical (as on an
// animal stage) and scaled to the model's display size.
Transform* MakeHolder(float scale) {
    // The scene owns the holder, so the returned pointer is good only while the current BallWorld
    // lives.
    GameObject* holder = GameObject::Create("RotateWrap");
    holder->transform()->localPosition = {0.3f, 0.2f, -0.1f};
    // A turn about the vertical keeps local up and world up the same, so a local height times the
    // holder's scale is a world height; the drop distances in the falling test depend on this. A
    // tilt would break that conversion.
    holder->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    holder->transform()->localScale = glm::vec3(scale);
    return holder->transform();
}

// Height is left out: this is the distance from the vertical line through the world origin, so
// sinking alone cannot make a ball look as if it flew outwards.
float HorizontalDistance(glm::vec3 p) { return std::sqrt(p.x * p.x + p.z * p.z); }

}  // namespace

// Balls start above their places under a placed, turned and scaled holder, and every frame checks
// that none rises or passes its place. The long frames matter most: at 1/3 s the first step is
// between 3/3 + 15/9 = 2.67 and 8/3 + 15/9 = 4.33, so a drop of 5 is still short after one step
// and would overshoot on the second unless the motion stops at the exact distance.
TEST(BallFalling, LandsExactlyOnItsPlaceAtAnyFrameRate) {
    struct Case {
        double frameTime;
        float holderScale;
        float dropDistance;  // model units above the resting place
    };
    const Case cases[] = {
        {1.0 / 144.0, 1.0f, 5.0f}, {1.0 / 60.0, 1.0f, 5.0f}, {1.0 / 30.0, 1.0f, 5.0f},
        {0.1, 1.0f, 5.0f},         {1.0 / 3.0, 1.0f, 5.0f},
        {0.5, 1.0f, 5.0f},  // a stall: the engine caps the frame at 1/3 s
        {1.0 / 60.0, 1.72f, 5.0f},  // an animal's display scale
        {1.0 / 3.0, 0.8f, 0.2f},    // lands within its first moving frame
    };
    const std::vector<glm::vec3> places = {{0, 0, 0}, {0.5f, -0.3f, 0.1f}, {-0.4f, 0.6f, -0.2f}, {0.05f, 0.9f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frameTime) + " s, scale " + std::to_string(c.holderScale) +
                     ", drop " + std::to_string(c.dropDistance));
        // A new world for each case, destroyed at the end of the pass, because only one harness
        // may exist at a time. The balls and the holder must not be used beyond it.
        BallWorld world(c.frameTime);
        Transform* holder = MakeHolder(c.holderScale);
        std::vector<Ball*> balls;
        // One counter per ball, sized before the callbacks take a reference to it. Counting,
        // rather than setting a flag, is what exposes a callback that comes twice.
        std::vector<int> landed(places.size(), 0);
        std::vector<float> lastHeight;
        for (size_t i = 0; i < places.size(); ++i) {
            Ball* ball = world.MakeBall(holder, places[i] + glm::vec3(0, c.dropDistance, 0));
            glm::vec3 before = ball->transform()->Position();
            // Falling takes a world distance while the start place is in the holder's units, hence
            // the product: a drop of 5 under a scale of 1.72 is 8.6 in the world. Passing 5 there
            // would stop the ball above its place.
            ball->Falling(c.dropDistance * c.holderScale, "start", [&landed, i] { ++landed[i]; });
            ExpectNear(ball->transform()->Position(), before, 0.0f);  // the first frame only starts it
            balls.push_back(ball);
            lastHeight.push_back(before.y);
        }
        // The loop ends once each ball has landed exactly once; a second callback would take a
        // ball out of the count and let the cap of 600 frames run out. The cap is generous: from
        // the slowest start of 3 a drop of 5 takes about 0.64 s, some 92 frames at 1/144 s.
        for (int frame = 0; frame < 600 && std::count(landed.begin(), landed.end(), 1) < int(places.size()); ++frame) {
            world.h.RunFrames(1);
            for (size_t i = 0; i < balls.size(); ++i) {
                float y = balls[i]->transform()->Position().y;
                // The heights compared are world heights, so the local resting place goes through
                // the holder's transform first.
                float rest = holder->TransformPoint(places[i]).y;
                EXPECT_LE(y, lastHeight[i] + 1e-6f) << "ball " << i << " rose";
                EXPECT_GE(y, rest - 1e-4f) << "ball " << i << " fell past its place";
                lastHeight[i] = y;
            }
        }
        // A few frames more, so that a late second callback or a move after landing would show in
        // the checks below.
        world.h.RunFrames(5);
        for (size_t i = 0; i < balls.size(); ++i) {
            EXPECT_EQ(landed[i], 1) << "ball " << i;
            // Compared in local space and on all three axes: the drop must bring back the place
            // the model gave, without sideways drift from the holder's turn.
            ExpectNear(balls[i]->transform()->localPosition, places[i], 2e-5f);
            EXPECT_FALSE(balls[i]->IsFalling());
        }
    }
}

TEST(BallFalling, StartsAtThreeToEightAndGainsFifteenPerSecond) {
    // Each frame's step is v·dt + 15·dt², v growing by 15·dt: two consecutive steps differ by
    // 15·dt², and the first, less 15·dt², is the starting speed times dt.
    const float dt = 0.05f;
    // At this frame time 15·dt² is 0.0375, so the fastest ball covers 0.4375 and then 0.475. That
    // is well short of the drop of 5, so neither measured step is cut off by a landing.
    BallWorld world(dt);
    std::vector<Ball*> balls;
    for (int i = 0; i < 20; ++i) {
        balls.push_back(world.MakeBall(nullptr, {float(i), 5.0f, 0.0f}));
        balls.back()->Falling(5.0f, "start", {});
    }
    std::vector<float> y0, y1, y2;
    for (Ball* b : balls) y0.push_back(b->transform()->Position().y);
    world.h.RunFrames(1);
    for (Ball* b : balls) y1.push_back(b->transform()->Position().y);
    world.h.RunFrames(1);
    for (Ball* b : balls) y2.push_back(b->transform()->Position().y);
    float slowest = 100.0f, fastest = 0.0f;
    for (size_t i = 0; i < balls.size(); ++i) {
        float step1 = y0[i] - y1[i];
        float step2 = y1[i] - y2[i];
        // For a start at 3 the steps are 0.1875 and 0.225, and 0.0375 / 0.0025 gives 15. Dividing
        // by dt² magnifies the rounding of the heights 400 times, which is why the tolerance is
        // this wide.
        EXPECT_NEAR((step2 - step1) / (dt * dt), 15.0f, 0.01f) << "ball " << i;
        // With the same ball, (0.1875 - 0.0375) / 0.05 gives back the starting speed of 3.
        float startSpeed = (step1 - 15.0f * dt * dt) / dt;
        EXPECT_GE(startSpeed, 3.0f - 1e-3f) << "ball " << i;
        EXPECT_LE(startSpeed, 8.0f + 1e-3f) << "ball " << i;
        slowest = std::min(slowest, startSpeed);
        fastest = std::max(fastest, startSpeed);
    }
    EXPECT_GT(fastest - slowest, 1.0f) << "every ball drew the same speed";
}

TEST(BallFalling, ADropOfNothingEndsInItsFirstFrame) {
    BallWorld world;
    Ball* ball = world.MakeBall(nullptr, {0.2f, 0.4f, -0.3f});
    int landed = 0;
    ball->Falling(0.0f, "start", [&] { ++landed; });
    EXPECT_EQ(landed, 1) << "the callback runs before Falling returns";
    EXPECT_FALSE(ball->IsFalling());
    world.h.RunFrames(5);
    EXPECT_EQ(landed, 1);
    // No tolerance: a drop of nothing must leave the position untouched, not merely close.
    ExpectNear(ball->transform()->localPosition, {0.2f, 0.4f, -0.3f}, 0.0f);
}

TEST(BallFalling, ANewFallReplacesTheOneRunning) {
    BallWorld world;
    Ball* ball = world.MakeBall(nullptr, {0.0f, 5.0f, 0.0f});
    int first = 0, second = 0;
    ball->Falling(5.0f, "start", [&] { ++first; });
    // Four frames carry even the fastest ball only about 0.58 of its 5 units, so the first fall is
    // surely still running when the second begins.
    world.h.RunFrames(4);
    // The new fall counts its distance from where the ball is now, not from where the first fall
    // began or would have ended.
    float restart = ball->transform()->Position().y;
    ball->Falling(2.0f, "start", [&] { ++second; });
    ASSERT_TRUE(world.h.RunUntil([&] { return second == 1; }, 600));
    // One more second is longer than the whole first drop could take, so its callback would have
    // arrived by now had the second fall not cancelled it.
    world.h.RunFrames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(ball->transform()->Position().y, restart - 2.0f, 1e-5f);
}

TEST(BallFallingToWater, FliesOutwardsIntoTheWaterAndEndsHiddenWithItsCallback) {
    // Start places in world space around the vertical axis, on every side of it (z > 0 is
    // towards the camera of the game's view).
    const std::vector<glm::vec3> starts = {{1.2f, 0.8f, 0.0f},  {-1.2f, 0.8f, 0.0f}, {0.0f, 0.8f, 1.2f},
                                           {0.0f, 0.8f, -1.2f}, {0.9f, -0.5f, 0.9f}, {-0.9f, 1.5f, -0.9f},
                                           {0.7f, 0.1f, -1.0f}, {-0.6f, 0.3f, 1.1f}};
    for (double frameTime : {1.0 / 60.0, 1.0 / 20.0, 1.0 / 3.0}) {
        SCOPED_TRACE("frame " + std::to_string(frameTime) + " s");
        BallWorld world(frameTime);
        std::vector<Ball*> balls;
        std::vector<int> done(starts.size(), 0);
        std::vector<float> doneAt(starts.size(), -1.0f);
        std::vector<bool> reachedWater(starts.size(), false);
        for (size_t i = 0; i < starts.size(); ++i) {
            Ball* ball = world.MakeBall(nullptr, starts[i]);
            // The index is copied because the callback runs long after this pass of the loop; the
            // vectors are taken by reference and outlive the frames run below.
            ball->FallingToWater([&done, &doneAt, i] {
                ++done[i];
                doneAt[i] = platform::Time::time();
            });
            balls.push_back(ball);
        }
        float began = platform::Time::time();
        // About ten simulated seconds at every frame rate, twice the longest time allowed below,
        // so a repeated callback has time to show up in the count.
        for (int frame = 0; frame < int(10.0 / frameTime); ++frame) {
            world.h.RunFrames(1);
            for (size_t i = 0; i < balls.size(); ++i) {
                if (done[i]) continue;
                float y = balls[i]->transform()->Position().y;
                // The flag stays set once the surface is crossed. Before that a ball may be
                // anywhere above the water, so the height limit applies only afterwards.
                if (y <= kWaterLevel) reachedWater[i] = true;
                // Once in, it dips and comes back to bob on the surface, never above it by more
                // than half a ball's scale.
                if (reachedWater[i]) { EXPECT_LE(y, kWaterLevel + 0.03f + 1e-4f) << "ball " << i; }
            }
        }
        for (size_t i = 0; i < balls.size(); ++i) {
            SCOPED_TRACE("ball " + std::to_string(i));
            EXPECT_EQ(done[i], 1);
            EXPECT_TRUE(reachedWater[i]);
            EXPECT_FALSE(balls[i]->gameObject()->ActiveSelf());
            EXPECT_FLOAT_EQ(balls[i]->transform()->localScale.x, 0.0f);
            // At most a few seconds: the fall, a lifetime of up to 3 s and the 0.5 s shrink.
            EXPECT_GE(doneAt[i] - began, 0.5f);
            EXPECT_LE(doneAt[i] - began, 5.0f);
            glm::vec3 end = balls[i]->transform()->Position();
            EXPECT_GT(HorizontalDistance(end), HorizontalDistance(starts[i])) << "it did not fly outwards";
            // The product exceeds the square only when the ball ends on the same side and further
            // out: from -1.2, an end at -2 gives 2.4 against 1.44, while an end at +2 gives -2.4.
            // Axes on which the ball starts at 0 have no outward side and are skipped.
            if (std::abs(starts[i].x) > 0.5f) { EXPECT_GT(end.x * starts[i].x, starts[i].x * starts[i].x); }
            if (std::abs(starts[i].z) > 0.5f) { EXPECT_GT(end.z * starts[i].z, starts[i].z * starts[i].z); }
        }
    }
}

TEST(BallDispear, ShrinksAwayWithinOneAndAHalfSeconds) {
    BallWorld world;
    std::vector<Ball*> balls;
    for (int i = 0; i < 30; ++i) {
        balls.push_back(world.MakeBall(nullptr, {0.1f * float(i), 0.0f, 0.0f}));
        balls.back()->Dispear();
    }
    // A third of a second in, some balls must still be showing, which proves that they do not all
    // finish together.
    world.h.RunFrames(20);
    int stillShown = 0;
    for (Ball* b : balls) stillShown += b->gameObject()->ActiveSelf();
    EXPECT_GT(stillShown, 0) << "every ball vanished at once: the shrinks are not spread";
    world.h.RunSeconds(1.5 + 1.0 / 60.0);
    for (Ball* b : balls) {
        EXPECT_FALSE(b->gameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(b->transform()->localScale.y, 0.0f);
    }
}

// The colouring wave's pulse on a ball (scale up after a delay, then back, the second tween
// started by the first's end), interrupted halfway by each motion at several frame rates: the
// motion must end the pulse, so the pulse neither goes on growing the ball nor comes back.
TEST(BallScaleTweens, AreEndedBeforeAnotherMotionStarts) {
    enum class Motion { FreshScale, Falling, FallingToWater, Dispear };
    const std::pair<Motion, const char*> motions[] = {{Motion::FreshScale, "FreshScale"},
                                                      {Motion::Falling, "Falling"},
                                                      {Motion::FallingToWater, "FallingToWater"},
                                                      {Motion::Dispear, "Dispear"}};
    for (double frameTime : {1.0 / 120.0, 1.0 / 30.0, 1.0 / 8.0}) {
        for (auto [motion, name] : motions) {
            SCOPED_TRACE(std::string(name) + " at a frame of " + std::to_string(frameTime) + " s");
            BallWorld world(frameTime);
            Ball* ball = world.MakeBall(nullptr, {0.5f, 1.0f, 0.5f});
            Transform* t = ball->transform();
            bool pulseCameBack = false;
            // The pulse waits 0.031 s and grows until 0.155 s. The slowest frame tested, 0.125 s,
            // ends between the two, so even there one frame leaves the ball partly grown and the
            // motion can interrupt it.
            const float step = 0.031f;
            ball->FreshScale();
            // The way back is started from the completion callback, so a motion must end this
            // tween without completing it. Completing it would run the callback and start a second
            // tween on the same scale after the motion had begun.
            platform::DOScale(t, 0.114f, step * 4).SetDelay(step).OnComplete([&] {
                pulseCameBack = true;
                platform::DOScale(t, 0.06f, step * 3);
            });
            // 0.07 is just above the resting 0.06, so passing it proves that the growth has really
            // begun.
            ASSERT_TRUE(world.h.RunUntil([&] { return t->localScale.x > 0.07f || pulseCameBack; }, 100));
            ASSERT_FALSE(pulseCameBack) << "the pulse ended before the test could interrupt it";

            bool ended = false;
            float atStart = t->localScale.x;
            switch (motion) {
                case Motion::FreshScale: ball->FreshScale(); break;
                case Motion::Falling: ball->Falling(1.0f, "start", [&] { ended = true; }); break;
                case Motion::FallingToWater: ball->FallingToWater([&] { ended = true; }); break;
                case Motion::Dispear: ball->Dispear(); break;
            }
            // Three of the motions put the scale back to normal at once. Dispear is left out
            // because it shrinks from whatever scale the ball has.
            if (motion != Motion::Dispear) { EXPECT_FLOAT_EQ(t->localScale.x, 0.06f); }
            float largest = t->localScale.x;
            // Six seconds outlast the longest motion, the water fall with its limit of 5 s, as
            // well as anything left of the pulse.
            for (int frame = 0; frame < int(6.0 / frameTime); ++frame) {
                float before = t->localScale.x;
                world.h.RunFrames(1);
                largest = std::max(largest, t->localScale.x);
                if (motion == Motion::Dispear || motion == Motion::FallingToWater) {
                    EXPECT_LE(t->localScale.x, before + 1e-7f) << "the scale grew again";
                }
            }
            EXPECT_FALSE(pulseCameBack);
            // Dispear may begin above 0.06, so the limit is the scale at the interruption when
            // that is larger. A pulse still running would go on towards 0.114.
            EXPECT_LE(largest, std::max(atStart, 0.06f) + 1e-7f);
            switch (motion) {
                case Motion::FreshScale: EXPECT_FLOAT_EQ(t->localScale.x, 0.06f); break;
                case Motion::Falling:
                    EXPECT_TRUE(ended);
                    EXPECT_FLOAT_EQ(t->localScale.x, 0.06f);
                    break;
                case Motion::FallingToWater:
                    EXPECT_TRUE(ended);
                    [[fallthrough]];
                case Motion::Dispear:
                    EXPECT_FLOAT_EQ(t->localScale.x, 0.0f);
                    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
                    break;
            }
        }
    }
}

TEST(BallClearBall, ForgetsTheLevelButKeepsWhatTheBuilderOverwrites) {
    BallWorld world;
    Ball* ball = world.MakeBall(nullptr, {0.0f, 0.0f, 0.0f});
    ball->MarkColor(3);
    ball->SetGroupId(7);
    ball->SetModelPos(std::array<int, 3>{1, 2, 3});
    ball->SetIndex(5);
    ball->SetAroundIndexLst({1, 4});
    // Moved off the normal 0.06 so that the reset of the scale can be seen.
    ball->transform()->localScale = glm::vec3(0.09f);
    ball->ClearBall();
    EXPECT_FALSE(ball->IsMarked());
    EXPECT_FALSE(ball->IsGrouped());
    EXPECT_FALSE(ball->ModelPos().has_value());
    ExpectNear(ball->transform()->localScale, glm::vec3(0.06f), 0.0f);
    EXPECT_FALSE(ball->gameObject()->ActiveSelf());
    // These values outlive the marks cleared above: ColorId() still gives 3 although IsMarked() is
    // false. Ask IsMarked() and IsGrouped() before relying on either id, since a cleared ball
    // carries the previous level's until they are overwritten.
    EXPECT_EQ(ball->ColorId(), 3);
    EXPECT_EQ(ball->GroupId(), 7);
    EXPECT_EQ(ball->Index(), 5);
    EXPECT_EQ(ball->GetAroundIndexLst(), (std::vector<int>{1, 4}));
}

TEST(BallClearBall, StopsTheFallAndFinishesAShrinkStillRunning) {
    BallWorld world;
    // A drop in progress is dropped for good: shown again, the ball stays where it was.
    Ball* dropping = world.MakeBall(nullptr, {0.0f, 5.0f, 0.0f});
    int landed = 0;
    dropping->Falling(5.0f, "start", [&] { ++landed; });
    world.h.RunFrames(5);
    dropping->ClearBall();
    glm::vec3 stopped = dropping->transform()->Position();
    // ClearBall hides the ball, so it is shown again here; otherwise a fall that was merely paused
    // by hiding would pass unnoticed. The two seconds that follow would be enough to finish it.
    dropping->Active();
    world.h.RunFrames(120);
    EXPECT_EQ(landed, 0);
    ExpectNear(dropping->transform()->Position(), stopped, 0.0f);

    // The water fall's last shrink jumps to its end: its callback still comes, once.
    Ball* sinking = world.MakeBall(nullptr, {0.5f, 0.0f, 0.5f});
    int sunk = 0;
    sinking->FallingToWater([&] { ++sunk; });
    // WinTween becomes active only when the final shrink starts, so this waits through the fall
    // and the floating to catch the ball in that last stage.
    ASSERT_TRUE(world.h.RunUntil([&] { return sinking->WinTween().IsActive(); }, 600));
    sinking->ClearBall();
    // The count is checked with no frame in between: the callback runs inside ClearBall itself, so
    // a caller must be ready for it during the call.
    EXPECT_EQ(sunk, 1);
    EXPECT_FALSE(sinking->WinTween().IsActive());
    EXPECT_FALSE(sinking->gameObject()->ActiveSelf());
    // The order inside ClearBall shows here: finishing the shrink leaves the scale at 0, so the
    // normal scale has to be set after it. The other way round the ball would come back invisible
    // in the next level.
    ExpectNear(sinking->transform()->localScale, glm::vec3(0.06f), 0.0f);
    world.h.RunFrames(60);
    EXPECT_EQ(sunk, 1);

    // So does the disappearing shrink, and the scale is the ball's normal one again.
    Ball* vanishing = world.MakeBall(nullptr, {-0.5f, 0.0f, 0.5f});
    // No frame runs between the two calls, so the shrink is caught at its very start, before it
    // has changed the scale.
    vanishing->Dispear();
    vanishing->ClearBall();
    EXPECT_FALSE(vanishing->FailTween().IsActive());
    ExpectNear(vanishing->transform()->localScale, glm::vec3(0.06f), 0.0f);
}

TEST(BallTemplate, MakesABallOnLayerBallWhoseColliderOnlyAnswersWhenOpen) {
    BallWorld world;
    GameObject* holder = GameObject::Create("RotateWrap");
    // A scale other than 1 makes the raycast prove that the collider follows the holder's scale as
    // well as the ball's own.
    holder->transform()->localScale = glm::vec3(2.0f);
    GameObject* object = platform::Templates::Instantiate(level::BallTemplatePath, holder->transform());
    ASSERT_NE(object, nullptr);
    Ball* ball = object->GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    // The raycasts below look only at this layer, so a template on another layer would never be
    // hit, even with its collider open.
    EXPECT_EQ(object->Layer(), platform::Layers::NameToLayer("ball"));
    EXPECT_EQ(ball->ballMeshRender, object->GetComponent<platform::BallRenderer>());
    EXPECT_EQ(ball->ballCollider, object->GetComponent<platform::SphereCollider>());
    ExpectNear(object->transform()->localScale, glm::vec3(0.06f), 0.0f);
    ball->SetLocalPos({0.5f, 0.0f, 0.0f});  // world (1, 0, 0); radius 0.5 · 0.06 · 2 = 0.06

    // The ray starts 1 above the ball's centre and points straight down, so it meets the top of
    // the sphere at 0.94.
    platform::Ray down({1.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    int ballLayer = platform::Layers::GetMask("ball");
    platform::RaycastHit hit;
    EXPECT_FALSE(platform::Physics::Raycast(down, hit, 100.0f, ballLayer)) << "the collider starts off";
    ball->OpenCollider();
    ASSERT_TRUE(platform::Physics::Raycast(down, hit, 100.0f, ballLayer));
    EXPECT_NEAR(hit.distance, 1.0f - 0.06f, 1e-4f);
    // No frame is run anywhere in this test: moving the ball and opening or closing its collider
    // must count for the very next raycast.
    ball->CloseCollider();
    EXPECT_FALSE(platform::Physics::Raycast(down, hit, 100.0f, ballLayer));
}
