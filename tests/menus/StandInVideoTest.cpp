#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "platform/frame/Time.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "services/EventLogManager.hpp"
#include "services/KLOVADManager.hpp"
#include "menus/StandInVideoProvider.hpp"
#include "menus/StandInVideoView.hpp"

namespace {

TEST(StandInVideoReadinessTest, ParsesTheVideoSetting) {
    struct Case { const char* text; std::optional<VideoReadiness> parsed; };
    const Case cases[] = {
        {"always", VideoReadiness::Always}, {"never", VideoReadiness::Never}, {"random", VideoReadiness::Random},
        {"Always", std::nullopt}, {"", std::nullopt}, {"sometimes", std::nullopt},
    };
    for (const Case& c : cases) {
        VideoReadiness out = VideoReadiness::Never;
        // The return value says whether the word was recognised, and matching is case-sensitive:
        // "Always" is refused. The output is compared just for accepted words.
        EXPECT_EQ(ParseVideoReadiness(c.text, out), c.parsed.has_value()) << c.text;
        if (c.parsed) {
            EXPECT_EQ(out, *c.parsed) << c.text;
        }
    }
}

// A headless world with the stand-in installed as the video service.
class StandInVideoTest : public ::testing::Test {
protected:
    void SetUp() override { start(VideoReadiness::Always); }
    // A fresh world (the harnesses reset every record, the video service included).
    void start(VideoReadiness readiness) {
        // The old world is torn down before the new one is built. Assigning directly would
        // construct the new harness while the old one still lived, and the old one's teardown
        // would then run last.
        harness_.reset();
        harness_ = std::make_unique<platform::SceneHarness>();
        platform::SceneManager::RegisterScene("Empty", [](platform::Scene&) {});
        ASSERT_TRUE(harness_->Boot("Empty"));
        auto owned = std::make_unique<StandInVideoProvider>(readiness);
        // The pointer is taken before the move, which leaves owned empty. The manager owns the
        // provider from then on, and video_ is replaced at the next start().
        video_ = owned.get();
        KLOVADManager::Instance().SetProvider(std::move(owned));
        harness_->RunFrames(1);
    }
    void click(const std::string& button, std::vector<bool>& results) {
        // The callback keeps a reference to results, so the vector must outlive the video.
        // Appending, instead of setting a flag, makes a doubled answer visible.
        EventLogManager::Instance().GameVideoButtonClick(button, {}, [&results](bool watched) { results.push_back(watched); });
    }
    // The centre of the close button on screen, in pixels.
    glm::vec2 closeButtonCentre() {
        platform::GameObject* close = platform::GameObject::Find("StandInVideo/CloseButton");
        EXPECT_NE(close, nullptr);
        if (!close) return {};
        platform::Image* image = close->GetComponent<platform::Image>();
        for (platform::Canvas* canvas : platform::Canvas::AllCanvases())
            for (const platform::UIDrawItem& item : canvas->BuildDrawList())
                if (item.image == image) return item.screenRect.Center();
        ADD_FAILURE() << "close button is not drawn";
        return {};
    }
    // Empty when no card is up or it has no countdown text, so callers can compare without
    // checking for null.
    std::string countdown() const {
        StandInVideoView* view = video_->View();
        return view && view->CountdownText() ? view->CountdownText()->text : "";
    }

    std::unique_ptr<platform::SceneHarness> harness_;
    StandInVideoProvider* video_ = nullptr;
};

TEST_F(StandInVideoTest, WatchingToTheEndReportsWatched) {
    std::vector<bool> results;
    click("reward", results);
    ASSERT_NE(platform::GameObject::Find("StandInVideo"), nullptr);
    EXPECT_EQ(video_->Position(), "reward");
    EXPECT_EQ(countdown(), "5 seconds left");
    harness_->RunSeconds(3.0);
    // Three of the five seconds are gone, leaving 2. One second later the text has to switch to
    // the singular.
    EXPECT_EQ(countdown(), "2 seconds left");
    harness_->RunSeconds(1.0);
    EXPECT_EQ(countdown(), "1 second left");
    EXPECT_TRUE(results.empty());
    // Brings the total to 5.1 seconds, just beyond the end. The check before it shows that no
    // answer arrives early.
    harness_->RunSeconds(1.1);
    EXPECT_EQ(results, std::vector<bool>{true});
    harness_->RunFrames(1);
    EXPECT_EQ(platform::GameObject::Find("StandInVideo"), nullptr);
    EXPECT_FALSE(KLOVADManager::Instance().IsShowing());
    EXPECT_EQ(harness_->Analytics().Count("game_video_button_click"), 1);
}

TEST_F(StandInVideoTest, TheCloseButtonEndsTheVideoUnwatched) {
    std::vector<bool> results;
    click("dailyReward", results);
    harness_->RunSeconds(2.0);
    // A tap anywhere else on the card is taken by the card and does nothing.
    EXPECT_NE(platform::UIRaycast({540.0f, 960.0f}).button, nullptr);
    harness_->Tap(540.0f, 960.0f);
    EXPECT_TRUE(video_->IsShowing());
    glm::vec2 close = closeButtonCentre();
    harness_->Tap(close.x, close.y);
    EXPECT_EQ(results, std::vector<bool>{false});
    harness_->RunFrames(1);
    EXPECT_EQ(platform::GameObject::Find("StandInVideo"), nullptr);
    // The next video starts afresh.
    click("dailyReward", results);
    EXPECT_EQ(countdown(), "5 seconds left");
    harness_->RunSeconds(5.1);
    // One answer for each video, in order. The outer parentheses are needed because the macro
    // would otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(StandInVideoTest, TheCountdownRunsOnRealTime) {
    std::vector<bool> results;
    click("game_revive", results);
    // A scale of zero stops scaled game time, so the countdown can finish only if it reads
    // unscaled time. The scale is put back before the check.
    platform::Time::SetTimeScale(0.0f);
    harness_->RunSeconds(5.1);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(StandInVideoTest, TheCardSurvivesASceneChange) {
    std::vector<bool> results;
    click("reward", results);
    platform::SceneManager::RegisterScene("Other", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Other");
    harness_->RunFrames(1);
    EXPECT_NE(platform::GameObject::Find("StandInVideo"), nullptr);
    harness_->RunSeconds(5.1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(StandInVideoTest, ReadinessFollowsTheSetting) {
    EXPECT_TRUE(KLOVADManager::Instance().IsRewardReady("reward", "default"));
    std::vector<bool> results;
    click("reward", results);
    // Even with the setting at Always, a video that is showing makes the service report not ready.
    EXPECT_FALSE(KLOVADManager::Instance().IsRewardReady("reward", "default")) << "one video at a time";
    harness_->RunSeconds(5.1);

    start(VideoReadiness::Never);
    EXPECT_FALSE(KLOVADManager::Instance().IsRewardReady("reward", "default"));
    click("reward", results);
    // The refusal arrives during the click itself, with no frame run. back() picks it out, as the
    // vector still holds the answer from the earlier video.
    EXPECT_EQ(results.back(), false);
    EXPECT_EQ(platform::GameObject::Find("StandInVideo"), nullptr);

    start(VideoReadiness::Random);
    int ready = 0, notReady = 0;
    // Forty independent draws make it very unlikely that one of the answers is missing: at even
    // odds the chance would be about 2 in a trillion.
    for (int draw = 0; draw < 40; ++draw) {
        bool first = video_->IsReady();
        harness_->RunSeconds(1.0);
        EXPECT_EQ(video_->IsReady(), first) << "an answer holds, so an offer and its button agree";
        (first ? ready : notReady)++;
        // A full hold on top of the second already waited makes the previous answer expire, so the
        // next pass gets a new draw.
        harness_->RunSeconds(StandInVideoProvider::RandomHoldSeconds);
    }
    EXPECT_GT(ready, 0);
    EXPECT_GT(notReady, 0);
}

}  // namespace
