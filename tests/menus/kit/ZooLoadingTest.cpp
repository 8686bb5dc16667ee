// The zoo loading cover: when its callbacks run, where backdrop and icon stand on the way and at
// the end, the icon's idle switch, and a cover with parts missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/kit/ZooLoading.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;

namespace {

// Shuts and opens the cover while watching backdrop scale, icon position and the idle flag. Show
// brings the backdrop from scale 10 to 1 and the icon from x -2000 to 0; Hide takes both back and
// then deactivates the cover. The callbacks set flags that runUntilDone polls once per frame,
// which gives the finishing times. SetUp builds a complete cover, and one test replaces it with a
// bare one.
constexpr float kFrame = 1.0f / 60.0f;

class ZooLoadingTest : public menu_test::CanvasSceneTest {
protected:
    void SetUp() override {
        CanvasSceneTest::SetUp();
        build(true);
    }
    // The cover, closed; `parts` false leaves out backdrop, icon and idle.
    void build(bool parts) {
        GameObject* root = menu_test::Element("ZooLoading", canvas_->transform());
        cover_ = root->AddComponent<ZooLoading>();
        if (parts) {
            bg_ = menu_test::Element("Bg", root->transform(), {400.0f, 400.0f});
            icon_ = menu_test::Element("Icon", root->transform(), {440.0f, 440.0f});
            idle_ = icon_->AddComponent<platform::AnimalController>();
            idle_->AddState("still", menu_test::LoggedClip(&clips_, "icon", "still", 0.1f));
            idle_->AddState("idle", menu_test::LoggedClip(&clips_, "icon", "idle", 1.0f, true));
            // The flag selects the state: false plays "still" and true plays "idle", which is how
            // the test can follow the cover's switch through CurrentState.
            idle_->AddBool("Icon", "still", "idle");
            cover_->bg = bg_;
            cover_->icon = icon_;
            cover_->iconIdle = idle_;
        }
        // The cover starts inactive, so Show itself has to activate it.
        root->SetActive(false);
    }
    // Runs frames until `done` is set; the game time it was set at, or -1 after 3 s.
    float runUntilDone(const bool& done) {
        // The flag is passed by reference because the callback sets it while frames run here.
        // After 180 frames, 3 s, the result is -1, which fails the timing checks instead of
        // hanging.
        for (int frame = 0; frame < 180 && !done; ++frame) harness_->RunFrames(1);
        return done ? platform::Time::time() : -1.0f;
    }

    ZooLoading* cover_ = nullptr;
    GameObject* bg_ = nullptr;
    GameObject* icon_ = nullptr;
    platform::AnimalController* idle_ = nullptr;
    std::vector<std::string> clips_;
};

TEST_F(ZooLoadingTest, ShowShutsTheScreenIn07SecondsAndHideOpensItIn08) {
    bool covered = false;
    const float shownAt = platform::Time::time();
    cover_->Show([&] {
        covered = true;
        EXPECT_TRUE(idle_->GetBool("Icon")) << "the icon idles once the screen is shut";
    });
    EXPECT_TRUE(cover_->gameObject()->ActiveSelf());
    EXPECT_EQ(bg_->transform()->localScale, glm::vec3(10.0f));
    EXPECT_EQ(icon_->transform()->localPosition, glm::vec3(-2000.0f, 0.0f, 0.0f));
    EXPECT_FALSE(idle_->GetBool("Icon"));
    harness_->RunSeconds(0.3);
    EXPECT_GT(bg_->transform()->localScale.x, 1.0f);
    EXPECT_LT(bg_->transform()->localScale.x, 10.0f);
    // -1000 is the halfway point of the icon's 2000 units of travel.
    EXPECT_LT(icon_->transform()->localPosition.x, -1000.0f) << "in-cubic: slow at first";
    EXPECT_FALSE(covered);
    // Measured from the call, so the 0.3 s already run counts and about 0.4 s remains.
    EXPECT_NEAR(runUntilDone(covered) - shownAt, 0.7f, 2.0f * kFrame);
    EXPECT_EQ(bg_->transform()->localScale, glm::vec3(1.0f));
    EXPECT_EQ(icon_->transform()->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(icon_->transform()->localScale, glm::vec3(1.0f)) << "squashed, stretched and settled";
    EXPECT_EQ(idle_->CurrentState(), "idle");

    bool uncovered = false;
    const float hiddenAt = platform::Time::time();
    cover_->Hide([&] { uncovered = true; });
    EXPECT_FALSE(idle_->GetBool("Icon"));
    // At 0.25 s the backdrop has been growing for just 0.05 s after its wait of 0.2 s, while the
    // icon has already set off to the left.
    harness_->RunSeconds(0.25);
    EXPECT_LT(icon_->transform()->localPosition.x, 0.0f);
    EXPECT_LT(bg_->transform()->localScale.x, 1.1f) << "the backdrop waits 0.2 s and starts slowly";
    EXPECT_NEAR(runUntilDone(uncovered) - hiddenAt, 0.8f, 2.0f * kFrame);
    EXPECT_FALSE(cover_->gameObject()->ActiveSelf());
    // The cover ends in the pose from which Show begins, except for the idle flag, which Hide
    // cleared at its start and which is set again by the end.
    EXPECT_EQ(bg_->transform()->localScale, glm::vec3(10.0f));
    EXPECT_EQ(icon_->transform()->localPosition.x, -2000.0f);
    EXPECT_TRUE(idle_->GetBool("Icon"));
}

TEST_F(ZooLoadingTest, AHideDuringAShowOpensFromShutAndDropsTheShowsCallback) {
    int covered = 0;
    bool uncovered = false;
    cover_->Show([&] { ++covered; });
    harness_->RunSeconds(0.3);
    const float hiddenAt = platform::Time::time();
    cover_->Hide([&] { uncovered = true; });
    // No frame has run since Hide, so the jump from the half-closed scale to 1 happens within the
    // call.
    EXPECT_EQ(bg_->transform()->localScale, glm::vec3(1.0f)) << "the hide starts from shut";
    EXPECT_NEAR(runUntilDone(uncovered) - hiddenAt, 0.8f, 2.0f * kFrame);
    // Brings the clock to about 2.1 s after Show, well past the 0.7 s at which its callback would
    // have come if the hide had not dropped it.
    harness_->RunSeconds(1.0);
    EXPECT_EQ(covered, 0);
    EXPECT_FALSE(cover_->gameObject()->ActiveSelf());
}

TEST_F(ZooLoadingTest, ACoverWithoutItsPartsStillCallsBackOnTime) {
    // Replaces the world that SetUp made. After build(false), bg_, icon_ and idle_ still point
    // into the old scene, so this test must not touch them.
    StartCanvasScene();
    build(false);
    bool covered = false, uncovered = false;
    float at = platform::Time::time();
    cover_->Show([&] { covered = true; });
    // The same limits as for the full cover: the timing must not depend on there being a backdrop
    // or icon to move.
    EXPECT_NEAR(runUntilDone(covered) - at, 0.7f, 2.0f * kFrame);
    EXPECT_TRUE(cover_->gameObject()->ActiveSelf());
    at = platform::Time::time();
    cover_->Hide([&] { uncovered = true; });
    EXPECT_NEAR(runUntilDone(uncovered) - at, 0.8f, 2.0f * kFrame);
    EXPECT_FALSE(cover_->gameObject()->ActiveSelf());
}

}  // namespace
