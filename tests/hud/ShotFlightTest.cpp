#include <gtest/gtest.h>

#include "level/AttactBallAnimation.hpp"
#include "level/SkinController.hpp"
#include "platform/frame/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "tests/hud/HudWorld.hpp"
#include "tests/support/VectorCompare.hpp"

using namespace platform;
using hud_test::HudWorld;

namespace {

HarnessOptions everySeconds(double frameTime) {
    HarnessOptions options;
    options.frameTime = frameTime;
    return options;
}

// The shot as the game scene holds it: under the main camera, with a burst and a model ball of
// scale 0.08 to grow towards.
struct Shot {
    explicit Shot(HudWorld& w) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->isMainCamera = true;
        cameraObject->transform()->localPosition = {0.0f, 0.0f, 8.0f};
        shotObject = w.SlotBall(SkinController::ShotSlot)->transform()->Parent()->GetGameObject();
        shotObject->transform()->SetParent(cameraObject->transform(), false);
        shot = shotObject->AddComponent<AttactBallAnimation>();
        shot->startPos = {0.0f, -2.0f, -3.0f};  // low in front of the camera: world (0, -2, 5)
        GameObject* example = GameObject::Create("ModelBall");
        example->transform()->localScale = glm::vec3(0.08f);
        shot->animalBallExample = example;
        burst = GameObject::Create("BubblePop")->AddComponent<ParticleBurst>();
        shot->pS_BubblePop = burst;
    }
    Camera* camera = nullptr;
    GameObject* shotObject = nullptr;
    AttactBallAnimation* shot = nullptr;
    ParticleBurst* burst = nullptr;
};

}  // namespace

TEST(ShotFlight, TheHalfSecondFlightEndsOnTheTargetAtAnyFrameRate) {
    for (double frameTime : {1.0 / 60.0, 1.0 / 30.0, 0.1, 0.07}) {
        SCOPED_TRACE(frameTime);
        HudWorld w(everySeconds(frameTime));
        Shot s(w);
        const glm::vec3 target{1.0f, 0.5f, 0.0f};
        float arrivedAt = -1.0f;
        glm::vec3 arrivedPosition{0.0f};
        s.shot->DoAttact(target, 3, 0.5f, [&] {
            arrivedAt = Time::time();
            arrivedPosition = s.shotObject->transform()->Position();
        });
        const float launchedAt = Time::time();
        EXPECT_TRUE(w.SlotBall(SkinController::ShotSlot)->ActiveSelf());
        EXPECT_EQ(w.SlotMaterial(SkinController::ShotSlot), w.MaterialOf(3));
        ASSERT_TRUE(w.h.RunUntil([&] { return arrivedAt >= 0.0f; }, 100));
        // It lands in the first frame at or after half a second, by at most that frame's motion.
        EXPECT_GE(arrivedAt - launchedAt, 0.5f - 1e-4f);
        EXPECT_LT(arrivedAt - launchedAt, 0.5f + float(frameTime) + 1e-4f);
        const float overshoot = float(frameTime) * 12.0f;
        EXPECT_LE(glm::length(arrivedPosition - target), overshoot + 1e-3f);
        // It grew from 0.06 to about 1.5 model balls, then hid; the sound played once.
        EXPECT_NEAR(s.shotObject->transform()->localScale.x, 0.06f + (0.12f - 0.06f) / 0.5f * (arrivedAt - launchedAt),
                    1e-3f);
        EXPECT_FALSE(w.SlotBall(SkinController::ShotSlot)->ActiveSelf());
        EXPECT_TRUE(s.shotObject->ActiveSelf()) << "the shot object stays active between shots";
        EXPECT_EQ(w.h.Sound().Count("scale_slicer_down"), 1);
    }
}

TEST(ShotFlight, ATargetTwoUnitsUpIsReachedByAStartAtEightUnitsASecondUpwards) {
    HudWorld w(everySeconds(0.01));
    Shot s(w);
    const glm::vec3 start{0.0f, -2.0f, 5.0f};
    s.shot->DoAttact(start + glm::vec3(0.0f, 2.0f, 0.0f), 1, 0.5f, {});
    EXPECT_TRUE(VectorNear(s.shotObject->transform()->Position(), start, 1e-4f));
    w.h.RunFrames(1);
    // y(t) = 8 t - 8 t²: after one 0.01 s frame, 0.0792 up.
    EXPECT_NEAR(s.shotObject->transform()->Position().y - start.y, 0.08f - 0.0008f, 1e-4f);
    w.h.RunFrames(49);  // t = 0.5 s
    EXPECT_NEAR(s.shotObject->transform()->Position().y - start.y, 2.0f, 1e-3f);
}

TEST(ShotFlight, TheBurstPlaysHalfAUnitTowardsTheCameraInTheShotMaterial) {
    HudWorld w;
    Shot s(w);
    // The camera turned a quarter to the left: it looks along -x, so "towards it" is +x.
    s.camera->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    bool arrived = false;
    const glm::vec3 target{0.0f, 0.0f, 0.0f};
    s.shot->DoAttact(target, 2, 0.5f, [&] { arrived = true; });
    ASSERT_TRUE(w.h.RunUntil([&] { return arrived; }, 100));
    const glm::vec3 landed = s.shotObject->transform()->Position();
    EXPECT_TRUE(VectorNear(s.burst->transform()->Position(), landed + glm::vec3(0.5f, 0.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(s.burst->IsPlaying());
    // The shot ball's own material, not a copy of its colour: its dots are drawn in it.
    EXPECT_EQ(s.burst->material, w.MaterialOf(2));
    std::vector<ParticleBurst::Particle> dots;
    s.burst->CurrentParticles(dots);
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(glm::vec3(dots[0].color), glm::vec3(w.MaterialOf(2)->color));
    // The next shot, in another colour, brings its own.
    arrived = false;
    s.shot->DoAttact(target, 3, 0.5f, [&] { arrived = true; });
    ASSERT_TRUE(w.h.RunUntil([&] { return arrived; }, 100));
    EXPECT_EQ(s.burst->material, w.MaterialOf(3));
}

TEST(ShotFlight, TheTargetIsTakenWhereItStandsAtLaunch) {
    HudWorld w(everySeconds(0.05));
    Shot s(w);
    GameObject* ball = GameObject::Create("Target");
    ball->transform()->localPosition = {0.5f, 1.0f, 0.0f};
    bool arrived = false;
    s.shot->DoAttact(ball->transform(), 1, 0.5f, [&] { arrived = true; });
    ball->transform()->localPosition = {3.0f, 3.0f, 3.0f};
    ASSERT_TRUE(w.h.RunUntil([&] { return arrived; }, 30));
    EXPECT_TRUE(VectorNear(s.shotObject->transform()->Position(), glm::vec3(0.5f, 1.0f, 0.0f), 1e-3f));
    s.shot->DoAttact(static_cast<Transform*>(nullptr), 1, 0.5f, [&] { FAIL() << "no target, no shot"; });
    w.h.RunSeconds(1.0);
}
