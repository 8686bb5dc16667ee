/*
 * Checks how the KLOVADManager singleton carries a reward video from its provider to the caller's
 * callback. SetUp installs a fresh scripted provider; a test then sets its readiness, asks for a
 * video through ads() and lets the provider end it, either later by hand or inside the show call
 * itself. The checks cover when the callback runs, with what result, and what is counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/KLOVADManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"

namespace {

class KLOVADManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ScriptedVideoProvider>();
        // The manager owns the provider after the move, so this borrowed pointer is good only
        // while that provider stays installed. Tests that reset or replace it do not touch video_
        // afterwards.
        video_ = owned.get();
        KLOVADManager::Instance().SetProvider(std::move(owned));
    }

    KLOVADManager& ads() { return KLOVADManager::Instance(); }
    ScriptedVideoProvider* video_ = nullptr;
};

TEST_F(KLOVADManagerTest, ReadinessIsTheSameForEveryPositionAndOnlyMuteIsNotCounted) {
    for (bool ready : {false, true}) {
        video_->SetReady(ready);
        for (const char* position : {"mute", "game_revive", "moreMondey", "3_upgrade"})
            EXPECT_EQ(ads().IsRewardReady(position, "default"), ready) << position;
    }
    // Each listed position was asked twice, once not ready and once ready, and both asks count, so
    // game_revive gives 2.
    EXPECT_EQ(ads().ReadyAskCount("mute"), 0);
    EXPECT_EQ(ads().ReadyAskCount("game_revive"), 2);
    EXPECT_EQ(ads().ReadyAskCount("moreMondey"), 2);
    EXPECT_EQ(ads().ReadyAskCount("reward"), 0);
}

TEST_F(KLOVADManagerTest, NothingIsShownOrReportedWithoutAVideo) {
    video_->SetReady(false);
    int calls = 0;
    // The request is dropped without a report: the callback does not even get false.
    ads().ShowReward("reward", [&](bool) { ++calls; }, "default");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(video_->ShownPositions().empty());
    EXPECT_FALSE(ads().IsShowing());

    KLOVADManager::Instance().ResetForTests();  // no provider at all
    EXPECT_FALSE(ads().IsRewardReady("mute", "default"));
    ads().ShowReward("reward", [&](bool) { ++calls; }, "default");
    EXPECT_EQ(calls, 0);
}

TEST_F(KLOVADManagerTest, TheCallbackReportsHowTheVideoEnded) {
    struct Case { bool watched; };
    for (Case c : {Case{true}, Case{false}}) {
        video_->SetReady(true);
        std::vector<bool> results;
        ads().ShowReward("dailyReward", [&](bool watched) { results.push_back(watched); }, "default");
        EXPECT_TRUE(ads().IsShowing());
        EXPECT_TRUE(results.empty()) << "nothing is reported while the video plays";
        // A second video cannot start over the first.
        EXPECT_FALSE(ads().IsRewardReady("mute", "default"));
        // The refused request's callback would push the opposite value, so with watched true a
        // wrong call would leave a false beside the true.
        ads().ShowReward("reward", [&](bool watched) { results.push_back(!watched); }, "default");
        c.watched ? video_->FinishWatched() : video_->CloseEarly();
        EXPECT_EQ(results, std::vector<bool>{c.watched});
        EXPECT_FALSE(ads().IsShowing());
        EXPECT_TRUE(ads().IsRewardReady("mute", "default"));
    }
    EXPECT_EQ(ads().ShowCount("dailyReward"), 2);
    EXPECT_EQ(ads().ShowCount("reward"), 0);
}

// A provider that reports more than once: the reward must still be granted once.
class ChattyProvider : public RewardVideoProvider {
public:
    bool IsReady() override { return true; }
    void Show(const std::string&, std::function<void(bool)> onClosed) override {
        // These reports arrive before Show returns, so the manager must cope with an end inside
        // its own call.
        onClosed(true);
        onClosed(true);
        onClosed(false);
    }
};

TEST_F(KLOVADManagerTest, TheCallbackRunsExactlyOnce) {
    ads().SetProvider(std::make_unique<ChattyProvider>());
    std::vector<bool> results;
    ads().ShowReward("reward", [&](bool watched) { results.push_back(watched); }, "default");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(ads().IsShowing());
}

TEST_F(KLOVADManagerTest, ScriptedProviderCanEndVideosAtOnce) {
    video_->SetReady(true);
    video_->SetAutoResult(false);
    std::vector<bool> results;
    ads().ShowReward("game_revive", [&](bool watched) { results.push_back(watched); }, "default");
    video_->SetAutoResult(true);
    ads().ShowReward("game_finish_spin", [&](bool watched) { results.push_back(watched); }, "default");
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(video_->ShownPositions(), (std::vector<std::string>{"game_revive", "game_finish_spin"}));
    EXPECT_FALSE(video_->FinishWatched()) << "no video is open any more";
}

// The manager has to stop treating the first video as showing before it runs the callback, or the
// request made inside would be refused. After one FinishWatched the order holds just "first" and
// the second video is playing.
TEST_F(KLOVADManagerTest, ACallbackMayStartTheNextVideo) {
    video_->SetReady(true);
    std::vector<std::string> order;
    ads().ShowReward("game_finish_spin", [&](bool) {
        order.push_back("first");
        ads().ShowReward("game_finish_spin", [&](bool) { order.push_back("second"); }, "default");
    }, "default");
    video_->FinishWatched();
    EXPECT_TRUE(ads().IsShowing());
    video_->FinishWatched();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ads().IsShowing());
}

}  // namespace
