// The reveal of a watch-a-video offer, timed in simulated seconds.
#include <gtest/gtest.h>

#include "menus/kit/GameVideoButtonShowAnimation.hpp"
#include "platform/frame/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;

namespace {

// Runs the reveal on a simulated clock and compares the buttons' scale and active flags with the
// expected schedule. The tests hand the component the group alone; the two buttons are children
// that SetUp names Video and NoThanks. Scales are read straight after a call as well as after some
// frames, which tells a change made inside Show or Stop from one made by a running tween.
constexpr double kFrame = 1.0 / 60.0;

class GameVideoButtonShowAnimationTest : public menu_test::CanvasSceneTest {
protected:
    void SetUp() override {
        CanvasSceneTest::SetUp();
        GameObject* page = menu_test::Element("RevivePage", canvas_->transform());
        reveal_ = page->AddComponent<GameVideoButtonShowAnimation>();
        group_ = menu_test::Element("VideoGroup", page->transform());
        video_ = menu_test::Element("Video", group_->transform());
        noThanks_ = menu_test::Element("NoThanks", group_->transform());
    }
    float videoScale() const { return video_->transform()->localScale.x; }

    GameVideoButtonShowAnimation* reveal_ = nullptr;
    GameObject* group_ = nullptr;
    GameObject* video_ = nullptr;
    GameObject* noThanks_ = nullptr;
};

TEST_F(GameVideoButtonShowAnimationTest, TheVideoButtonPopsInAndTheWayOutFollowsThreeSecondsLater) {
    group_->SetActive(false);
    // A scale other than 1 lets the test see that the reveal resets the group once it appears.
    group_->transform()->localScale = glm::vec3(0.5f);
    reveal_->Show(group_, 0.5f);
    EXPECT_EQ(videoScale(), 0.0f);
    EXPECT_FALSE(noThanks_->ActiveSelf());

    // The group shows only later: the reveal waits for it.
    harness_->RunSeconds(1.0);
    EXPECT_EQ(videoScale(), 0.0f);
    group_->SetActive(true);
    harness_->RunFrames(1);
    // Times count from here, one frame after activation, when the waiting reveal has noticed the
    // group.
    const float shown = platform::Time::time();
    EXPECT_EQ(group_->transform()->localScale, glm::vec3(1.0f));
    EXPECT_TRUE(video_->ActiveSelf());
    EXPECT_EQ(videoScale(), 0.0f);

    // 0.15 s still, 0.15 s growing to 0.9, then pulsing to 1.1 over 0.4 s and back.
    harness_->RunSeconds(0.15 - kFrame);
    EXPECT_EQ(videoScale(), 0.0f);
    ASSERT_TRUE(harness_->RunUntil([&] { return videoScale() >= 0.9f - 1e-4f; }, 60));
    EXPECT_NEAR(platform::Time::time() - shown, 0.3f, 2 * kFrame);
    // Reaching 0.9 is the low point of the pulse, so steps of 0.4 s from there land near its
    // turning points, 1.1 and then 0.9.
    harness_->RunSeconds(0.4);
    EXPECT_NEAR(videoScale(), 1.1f, 0.03f);
    harness_->RunSeconds(0.4);
    EXPECT_NEAR(videoScale(), 0.9f, 0.03f);

    // The no-thanks button 3.15 s after the group showed.
    harness_->RunUntil([&] { return noThanks_->ActiveSelf(); }, 400);
    EXPECT_NEAR(platform::Time::time() - shown, 3.15f, 2 * kFrame);
    EXPECT_TRUE(platform::IsTweening(noThanks_));
    harness_->RunSeconds(0.6);
    EXPECT_EQ(noThanks_->transform()->localScale, glm::vec3(1.0f));
    EXPECT_TRUE(platform::IsTweening(video_)) << "the pulse goes on";
}

TEST_F(GameVideoButtonShowAnimationTest, ShowingAgainStartsTheRevealOver) {
    reveal_->Show(group_, 0.0f);
    harness_->RunSeconds(2.0);
    reveal_->Show(group_, 0.0f);
    EXPECT_EQ(videoScale(), 0.0f);
    harness_->RunSeconds(2.0);
    // It is 4.0 s now: the first reveal would have shown NoThanks at 3.15 s, while the second,
    // begun at 2.0 s, is due at 5.15 s and so is visible at 5.5 s.
    EXPECT_FALSE(noThanks_->ActiveSelf()) << "the first reveal's no-thanks time has passed unseen";
    harness_->RunSeconds(1.5);
    EXPECT_TRUE(noThanks_->ActiveSelf());
}

TEST_F(GameVideoButtonShowAnimationTest, StopEndsTheRevealWithTheVideoButtonAtFullSize) {
    reveal_->Show(group_, 0.0f);
    harness_->RunSeconds(0.5);
    ASSERT_TRUE(platform::IsTweening(video_));
    reveal_->Stop(group_);
    EXPECT_FALSE(reveal_->IsSequenceRunning(reveal_->gameVideoBtnShowCor));
    EXPECT_FALSE(platform::IsTweening(video_));
    EXPECT_EQ(videoScale(), 1.0f);
    // Runs on to 4.5 s, past the 3.15 s at which a reveal still alive would show NoThanks.
    harness_->RunSeconds(4.0);
    EXPECT_FALSE(noThanks_->ActiveSelf());
    EXPECT_EQ(videoScale(), 1.0f);
}

}  // namespace
