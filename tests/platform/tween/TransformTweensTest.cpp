/*
 * Runs move, scale, rotate, look-at and path tweens on a ball parented to an offset object, and
 * checks where the transform stands partway and at the end. Most partway checks use linear easing,
 * so the expected values are simple fractions; where no ease is given, only the end is checked.
 * Later tests cover finding tweens by their game object, and what becomes of them when that object
 * is destroyed or inactive.
 */
#include <gtest/gtest.h>

#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/TweenPath.hpp"
#include "tests/support/TweenSupport.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using platform::Ease;
using platform::Engine;
using platform::GameObject;
using platform::RotateMode;
using platform::Transform;
using platform::Tween;

class TransformTweensTest : public tween_test::TweenFixture {
protected:
    void SetUp() override {
        parent = GameObject::Create("parent");
        parent->transform()->localPosition = {10.0f, 0.0f, 0.0f};
        // The parent is shifted by 10 along x without rotation or scale, so the ball's world
        // position is its local one plus (10, 0, 0). A mix-up of the two spaces shows up in x.
        object = GameObject::Create("ball", parent->transform());
        t = object->transform();
    }
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, MovesReachWorldAndLocalEnds) {
    platform::DOMove(t, {12.0f, 4.0f, 0.0f}, 1.0f);
    // Four quarter seconds fill the whole duration, so the end is exact whatever the default ease
    // is.
    Step(4, 0.25f);
    ExpectNear(t->Position(), {12.0f, 4.0f, 0.0f});
    ExpectNear(t->localPosition, {2.0f, 4.0f, 0.0f});

    platform::DOLocalMove(t, {0.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    platform::DOMoveZ(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    // Halfway from (2, 4, 0) to (0, 1, 0) is (1, 2.5, 0). The z of 1.5 comes from the separate z
    // tween, which has to win over the move that aims at z 0.
    ExpectNear(t->localPosition, {1.0f, 2.5f, 1.5f});
    Step(1, 0.25f);
    ExpectNear(t->Position(), {10.0f, 1.0f, 3.0f});
}

TEST_F(TransformTweensTest, AxisTweensOfOneObjectRunTogether) {
    // Squash and stretch: y and x driven by separate tweens at once.
    t->localScale = glm::vec3(2.0f);
    platform::DOScaleY(t, 1.2f, 0.5f).SetEase(Ease::Linear);
    platform::DOScaleX(t, 2.8f, 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    // Halfway, x has gone from 2 to 2.4 and y from 2 to 1.6, while z keeps its 2. Each tween must
    // write its own axis alone, or it would undo the other's work.
    ExpectNear(t->localScale, {2.4f, 1.6f, 2.0f});
    Step(1, 0.25f);
    ExpectNear(t->localScale, {2.8f, 1.2f, 2.0f});
    platform::DOScale(t, 0.5f, 0.25f);
    platform::DOLocalMoveY(t, 7.0f, 0.25f);
    Step(1, 0.25f);
    ExpectNear(t->localScale, glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(t->localPosition.y, 7.0f);
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWay) {
    t->SetEulerAngles({0.0f, 170.0f, 0.0f});
    platform::DORotate(t, {0.0f, -170.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Step(2, 0.25f);  // half of the 20 degrees across 180, not of 340 the long way round
    // Halfway the yaw is 180, which turns the front from -z to +z; the long way round would pass
    // yaw 0 and leave it at -z. Comparing a direction also avoids the choice between 180 and -180.
    const glm::vec3 front = t->Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    ExpectNear(front, {0.0f, 0.0f, 1.0f});
    Step(2, 0.25f);
    ExpectNear(t->EulerAngles(), {0.0f, -170.0f, 0.0f}, 1e-3f);
}

// The starting angles are the getters' (a half turn reads 180); a half turn away turns the
// negative way in Fast mode and as written in FastBeyond360.
TEST_F(TransformTweensTest, HalfTurnsStartFromTheGettersAngles) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 end;
        RotateMode mode;
        glm::vec3 halfway;
    };
    // In the last case the start of -180 reads back as 180, so halfway to 0 is 90; from the
    // written -180 it would have been -90.
    const Case cases[] = {
        {"fast, half a turn ahead", {0.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 0.0f}, RotateMode::Fast, {0.0f, -90.0f, 0.0f}},
        {"fast, from a half turn", {0.0f, 180.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, RotateMode::Fast, {0.0f, 135.0f, 0.0f}},
        {"beyond 360, from a half turn",
         {0.0f, -180.0f, 0.0f},
         {0.0f, 0.0f, 0.0f},
         RotateMode::FastBeyond360,
         {0.0f, 90.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetEulerAngles(c.start);
        platform::DORotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(2, 0.25f);
        ExpectNear(t->EulerAngles(), c.halfway, 1e-3f);
        // The tween is run out and then killed, so that nothing from this case can turn the ball
        // during the next one.
        Step(2, 0.25f);
        platform::KillTweens(object);
    }
}

TEST_F(TransformTweensTest, BeyondThreeSixtyTurnsWholeTurns) {
    // Fast mode would see no difference between 0 and -360 and stay still. Here 360 degrees in 1.2
    // s make 90 degrees for each 0.3 s step.
    platform::DOLocalRotate(t, {0.0f, 0.0f, -360.0f}, 1.2f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Step(1, 0.3f);
    // A quarter turn of -90 degrees about z carries +x to -y; the next step makes it -x.
    ExpectNear(t->localRotation * glm::vec3(1.0f, 0.0f, 0.0f), {0.0f, -1.0f, 0.0f});
    Step(1, 0.3f);
    ExpectNear(t->localRotation * glm::vec3(1.0f, 0.0f, 0.0f), {-1.0f, 0.0f, 0.0f});
    Step(8, 0.3f);  // two whole turns later the same half turn
    ExpectNear(t->localRotation * glm::vec3(1.0f, 0.0f, 0.0f), {-1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweensTest, QuaternionRotationAndLookAt) {
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    platform::DOLocalRotateQuaternion(t, quarter, 0.5f);
    Step(2, 0.25f);
    // A turn of 90 degrees about y carries +x to -z.
    ExpectNear(t->localRotation * glm::vec3(1.0f, 0.0f, 0.0f), {0.0f, 0.0f, -1.0f});

    // An animal whose front is its own -x turns to face a point behind it.
    t->SetRotation({1.0f, 0.0f, 0.0f, 0.0f});
    // The last two arguments are the up direction and the local axis that counts as the front. The
    // rotation was reset first, so the quarter turn from above does not mix in.
    platform::DOLookAt(t, t->Position() + glm::vec3(0.0f, 0.0f, 5.0f), 0.5f, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
    Step(2, 0.25f);
    ExpectNear(t->Rotation() * glm::vec3(-1.0f, 0.0f, 0.0f), {0.0f, 0.0f, 1.0f});
}

TEST_F(TransformTweensTest, ShortcutsAreFoundByTheirGameObject) {
    Tween move = platform::DOMove(t, {0.0f, 5.0f, 0.0f}, 1.0f);
    Tween scale = platform::DOScale(t, 3.0f, 1.0f);
    // The target is the game object, not the transform that was passed in, which is why the calls
    // below can look tweens up by object.
    EXPECT_EQ(move.Target(), object);
    // Completing jumps both tweens to their end values without any time passing.
    EXPECT_EQ(platform::CompleteTweens(object), 2);
    ExpectNear(t->Position(), {0.0f, 5.0f, 0.0f});
    ExpectNear(t->localScale, glm::vec3(3.0f));

    platform::DOMoveX(t, 1.0f, 1.0f);
    platform::DOMoveX(parent->transform(), 1.0f, 1.0f);
    // The lookup does not climb the hierarchy: the parent's tween is neither counted nor killed.
    EXPECT_EQ(platform::KillTweens(object), 1);
    EXPECT_TRUE(platform::IsTweening(parent));
    EXPECT_FALSE(platform::IsTweening(object));
}

TEST_F(TransformTweensTest, ATweenOfADestroyedObjectEndsQuietly) {
    // Both callbacks share this counter, so zero at the end means that neither the parent's tween
    // nor the child's reported a completion.
    int completions = 0;
    Tween move = platform::DOLocalMove(t, {0.0f, 9.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween path = platform::DOPath(t, {{0.0f, 1.0f, 0.0f}}, 1.0f);
    platform::DOScale(parent->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Engine::Tick(0.25f);
    GameObject::Destroy(parent);  // frees the ball with it at the end of the frame
    Engine::Tick(0.25f);
    Engine::Tick(0.25f);  // under AddressSanitizer a write to the freed ball would be caught
    // The handles outlive the ball and can still be asked about their state.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(path.IsActive());
    // One more second is longer than any of these tweens had left, so a survivor would have
    // completed by now.
    Engine::Tick(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(platform::ActiveTweenCount(), 0);
}

TEST_F(TransformTweensTest, TweensKeepRunningOnInactiveObjects) {
    object->SetActive(false);
    // Unlike clips, which end when their object is hidden, plain tweens carry on.
    platform::DOLocalMoveX(t, 4.0f, 0.5f);
    Engine::Tick(0.25f);
    Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(t->localPosition.x, 4.0f);
}

TEST_F(TransformTweensTest, PathsInWorldAndLocalSpaceWithLookAhead) {
    // Local path: the points are in the parent's space.
    platform::PathLookAhead look;
    look.ahead = 0.05f;
    platform::DOLocalPath(t, {{0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}}, 1.0f, platform::PathType::Linear, look)
        .SetEase(Ease::Linear);
    Step(1, 0.25f);
    // The path starts where the ball is, at the local origin, and has two legs of 2 units. A
    // quarter of those 4 units is 1 along z, and the parent adds 10 to x.
    ExpectNear(t->Position(), {10.0f, 0.0f, 1.0f});
    // The ball's front, -z by default, has turned to +z, the direction of travel on the first leg.
    ExpectNear(t->localRotation * glm::vec3(0.0f, 0.0f, -1.0f), {0.0f, 0.0f, 1.0f});
    Step(3, 0.25f);
    ExpectNear(t->localPosition, {2.0f, 0.0f, 2.0f});

    // World path along a Bezier arc, as a star icon flies: passes through its end.
    platform::DOPath(t, {{20.0f, 0.0f, 0.0f}, {12.0f, 6.0f, 0.0f}, {20.0f, 0.0f, 0.0f}}, 0.8f,
                     platform::PathType::CubicBezier)
        .SetEase(Ease::InSine);
    // Two steps of 0.4 s fill the 0.8 s, so the ease no longer matters. Points taken as local
    // would end at a world x of 30.
    Step(2, 0.4f);
    ExpectNear(t->Position(), {20.0f, 0.0f, 0.0f});
}

}  // namespace
