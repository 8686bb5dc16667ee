// What the win page pays and how the boss wheel plays, on the page the scene builder makes:
// the coin line, each payout through the coin flight and its report, presses that come while
// the page is busy, the wheel's rolls and their offers, and the skin prize.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "level/SkinController.hpp"
#include "menus/LotteryController.hpp"
#include "menus/WinPage.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

using platform::AnalyticsValue;
using platform::GameObject;

// Stands in front of the analytics sink and notes the balance each "obtain_coin" line arrives
// with, so a test can tell the coins were credited before they were reported.
class CoinWitness : public platform::AnalyticsSink {
public:
    explicit CoinWitness(platform::AnalyticsSink& inner) : inner_(inner) { platform::GetFacilities().analytics = this; }
    ~CoinWitness() override { platform::GetFacilities().analytics = &inner_; }
    void LogEvent(const std::string& name, const platform::AnalyticsAttributes& attributes) override {
        if (name == "obtain_coin") balances.push_back(ApplicationModel::CurrentCoin);
        inner_.LogEvent(name, attributes);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        inner_.SetUserProperty(name, value);
    }
    std::vector<int> balances;

private:
    platform::AnalyticsSink& inner_;
};

class WinPageCoinsTest : public PlainPagesTest {
protected:
    WinPage* win() const { return pages_.win; }
    LotteryController* wheel() const { return pages_.win->lotteryController.get(); }

    void showWin(int stage, StageType type) {
        ApplicationModel::CurrentStage = stage;
        ApplicationModel::CurrentLevel = type == StageType::NormalStage ? 2 : 0;
        ApplicationModel::CurrentStageType = int(type);
        showPage(MenuPages::WinPage);
    }
    // The coin events so far, as (amount, kind).
    std::vector<std::pair<int, std::string>> coinEvents() const {
        std::vector<std::pair<int, std::string>> events;
        for (const auto& event : harness_->Analytics().Events())
            if (event.name == "obtain_coin")
                events.emplace_back(int(event.attributes.at("coin_num").whole),
                                    event.attributes.at("product_type").text);
        return events;
    }
    // Runs until the wheel has settled and the page offers the next step.
    bool runUntilRollSettled() {
        return harness_->RunUntil([&] { return !win()->flyBlock; }, 900);
    }
    bool shows(const std::string& path) const {
        platform::Transform* found = win()->gameObject()->transform()->Find(path);
        return found && found->GetGameObject()->ActiveInHierarchy();
    }
    // Every prize weight on kind `kind`: the next roll lands on the sector holding it.
    void aimAtKind(int kind) {
        wheel()->lotteryPercentLst = {0.0f, 0.0f, 0.0f, 0.0f};
        wheel()->lotteryPercentLst[size_t(kind)] = 1.0f;
    }
    SkinController* addSkins() {
        auto* skins = GameObject::Create("SkinController")->AddComponent<SkinController>();
        level::SetUpSkinController(*skins, platform::GetFacilities().resources);
        return skins;
    }
};

TEST_F(WinPageCoinsTest, TheCoinLineShowsTheBaseOrTheVideoPayout) {
    showWin(1, StageType::NormalStage);
    EXPECT_EQ(win()->addCoin->text, "+150");
    EXPECT_TRUE(shows("Container/NormalStage/CoinLine"));
    video_->SetReady(true);
    showWin(8, StageType::NormalStage);
    ASSERT_EQ(win()->TypeName(), "reward");
    EXPECT_EQ(win()->addCoin->text, "+600");
    EXPECT_EQ(win()->addCoinNum, 150);
}

// Each way off the normal and reward types: what is credited, how it is reported, and that the
// report comes with the credit; then the page leaves once.
TEST_F(WinPageCoinsTest, EachPayoutIsCreditedThenReportedAndLeavesOnce) {
    struct Case {
        const char* name;
        int stage;
        bool videoReady;
        const char* button;
        std::optional<bool> watched;  // the reward video's end; none: the button is no video
        int coins;
        const char* kind;
    } cases[] = {
        {"next", 1, false, "Container/NormalStage/Next", std::nullopt, 150, "basic"},
        {"reward watched", 8, true, "Container/NormalStage/RewardVideo/Video", true, 600, "reward"},
        {"reward closed early", 8, true, "Container/NormalStage/RewardVideo/Video", false, 150, "basic"},
        {"no thanks", 8, true, "Container/NormalStage/RewardVideo/NoThanks", std::nullopt, 150, "basic"},
        {"animal next", 3, false, "Container/AnimalStage/Next", std::nullopt, 150, "basic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        CoinWitness witness(harness_->Analytics());
        ApplicationModel::CurrentCoin = 40;
        video_->SetReady(c.videoReady);
        showWin(c.stage, c.stage == 3 ? StageType::AnimalSatge : StageType::NormalStage);
        ASSERT_TRUE(harness_->RunUntil([&] { return shows(c.button); }, 600));  // no thanks comes 3 s late
        tap(win(), c.button);
        if (c.watched) {
            ASSERT_TRUE(video_->IsShowing());
            // While the video is open the other payouts do nothing.
            win()->OnNextButtonClick();
            win()->OnNoThanksButtonClick();
            EXPECT_EQ(ApplicationModel::CurrentCoin, 40);
            ASSERT_TRUE(*c.watched ? video_->FinishWatched() : video_->CloseEarly());
        }
        // Presses after the payout find the page busy leaving.
        win()->OnNextButtonClick();
        win()->OnNoThanksButtonClick();
        win()->OnGameRewardButtonClick();
        ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
        EXPECT_EQ(ApplicationModel::CurrentCoin, 40 + c.coins);
        EXPECT_EQ(coinEvents(), (std::vector<std::pair<int, std::string>>{{c.coins, c.kind}}));
        EXPECT_EQ(witness.balances, std::vector<int>{40 + c.coins});
        const auto* event = harness_->Analytics().Last("obtain_coin");
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->attributes.size(), 2u) << "an empty origin is left out";
        EXPECT_EQ(journal_.Count("GameInit"), 1);
        EXPECT_EQ(video_->ShownPositions().size(), c.watched ? 1u : 0u);
    }
}

TEST_F(WinPageCoinsTest, TheFreeSpinRollsOnceAndTheCoinsLeaveThePageOnItsNextOffer) {
    for (bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "video ready" : "no video");
        Start({});
        ApplicationModel::SkinOwnedLst = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        video_->SetReady(videoReady);
        showWin(5, StageType::BossStage);
        EXPECT_TRUE(shows("Container/BossStage/Spin"));
        EXPECT_FALSE(shows("Container/BossStage/Next"));
        EXPECT_FALSE(shows("Container/BossStage/SpinVideoGroup"));
        aimAtKind(1);
        tap(win(), "Container/BossStage/Spin");
        EXPECT_EQ(win()->spinCount, 1);
        ASSERT_TRUE(win()->flyBlock) << "the roll blocks the payouts";
        // During the roll nothing else acts.
        win()->OnSpinButtonClck();
        win()->OnSpinVideoButtonClck();
        win()->OnSkipNextButtonClick();
        win()->OnSpinNoThanksButtonClick();
        ASSERT_TRUE(runUntilRollSettled());
        EXPECT_EQ(coinEvents(), (std::vector<std::pair<int, std::string>>{{200, "spin"}}));
        EXPECT_EQ(ApplicationModel::CurrentCoin, 200);
        // The page stays and makes its next offer.
        harness_->RunSeconds(0.5);
        EXPECT_EQ(ui()->currentPage.get(), win());
        EXPECT_EQ(journal_.Count("GameInit"), 0);
        EXPECT_FALSE(shows("Container/BossStage/Spin")) << "the free spin faded with the first roll";
        EXPECT_EQ(shows("Container/BossStage/SpinVideoGroup"), videoReady);
        EXPECT_EQ(shows("Container/BossStage/Next"), !videoReady);
        // The free spin acts only before the first roll.
        win()->OnSpinButtonClck();
        harness_->RunSeconds(1.0);
        EXPECT_EQ(win()->spinCount, 1);
        EXPECT_FALSE(win()->flyBlock);
        EXPECT_EQ(coinEvents().size(), 1u);
    }
}

TEST_F(WinPageCoinsTest, VideoSpinsGoOnToThreeRollsAndAVideoNotWatchedLeaves) {
    ApplicationModel::SkinOwnedLst = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    video_->SetReady(true);
    video_->SetAutoResult(true);
    showWin(5, StageType::BossStage);
    tap(win(), "Container/BossStage/Spin");
    ASSERT_TRUE(runUntilRollSettled());
    const int firstWon = wheel()->currentIndex;
    for (int roll = 2; roll <= 3; ++roll) {
        SCOPED_TRACE(roll);
        harness_->RunSeconds(0.5);
        ASSERT_TRUE(shows("Container/BossStage/SpinVideoGroup"));
        tap(win(), "Container/BossStage/SpinVideoGroup/SpinVideo");
        EXPECT_EQ(win()->spinCount, roll);
        ASSERT_TRUE(runUntilRollSettled());
    }
    // The sector of the free spin is marked claimed when the first video spin is earned.
    EXPECT_TRUE(wheel()->lotterys->GetChildObject(firstWon)->GetChildObject(3)->ActiveSelf());
    int won = 0;
    for (bool sector : wheel()->currentStatus) won += sector;
    EXPECT_EQ(won, 3) << "each roll wins a sector that was not won before";
    EXPECT_EQ(coinEvents().size(), 3u);
    EXPECT_EQ(video_->ShownPositions(), (std::vector<std::string>{"game_finish_spin", "game_finish_spin"}));
    // After three rolls only the way on is offered, though a video is ready.
    harness_->RunSeconds(0.5);
    EXPECT_FALSE(shows("Container/BossStage/SpinVideoGroup"));
    ASSERT_TRUE(shows("Container/BossStage/Next"));
    tap(win(), "Container/BossStage/Next");
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_EQ(journal_.Count("GameInit"), 1);

    // A spin video closed early leaves at once, paying nothing more.
    Start({});
    ApplicationModel::SkinOwnedLst = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    video_->SetReady(true);
    video_->SetAutoResult(false);
    showWin(5, StageType::BossStage);
    tap(win(), "Container/BossStage/Spin");
    ASSERT_TRUE(runUntilRollSettled());
    harness_->RunSeconds(0.5);
    tap(win(), "Container/BossStage/SpinVideoGroup/SpinVideo");
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_EQ(win()->spinCount, 1);
    EXPECT_EQ(coinEvents().size(), 1u);
}

// The sector of prize kind 2: the skin while one is missing (owned skins counted as distinct
// ids of real skins), else 300 coins.
TEST_F(WinPageCoinsTest, TheSkinSectorGivesTheMissingSkinOrThreeHundredCoins) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int skinWon;  // -1: coins instead
    } cases[] = {
        {"all nine owned", {0, 1, 2, 3, 4, 5, 6, 7, 8}, -1},
        {"all but one", {0, 1, 2, 3, 4, 5, 6, 7}, 8},
        {"duplicates and unknown ids do not count", {0, 1, 2, 3, 4, 5, 6, 7, 7, 42}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        SkinController* skins = addSkins();
        ApplicationModel::SkinOwnedLst = c.owned;
        showWin(5, StageType::BossStage);
        ASSERT_EQ(wheel()->ranSkinId, c.skinWon);
        size_t sector = 0;
        while (wheel()->ranCoinIndexLst[sector] != 2) ++sector;
        platform::GameObject* tile = wheel()->lotterys->GetChildObject(int(sector));
        const std::string label = tile->GetChildObject(2)->GetComponent<platform::Text>()->text;
        EXPECT_EQ(label, c.skinWon == -1 ? "X 300" : "");
        if (c.skinWon != -1) {
            EXPECT_EQ(tile->GetChildObject(1)->GetComponent<platform::Image>()->sprite, skins->GetSkinSpriteById(c.skinWon));
        }
        aimAtKind(2);
        // The skin is owned and worn in one stored change: a kill between the two keeps neither.
        std::vector<bool> changedInBatch;
        const auto token = EventManager::Instance().onSkinChange.Subscribe(
            [&](int) { changedInBatch.push_back(harness_->Store().InBatch()); });
        tap(win(), "Container/BossStage/Spin");
        ASSERT_TRUE(runUntilRollSettled());
        EventManager::Instance().onSkinChange.Unsubscribe(token);
        EXPECT_EQ(wheel()->currentIndex, int(sector));
        if (c.skinWon == -1) {
            EXPECT_EQ(coinEvents(), (std::vector<std::pair<int, std::string>>{{300, "spin"}}));
            EXPECT_EQ(ApplicationModel::CurrentCoin, 300);
            EXPECT_EQ(ApplicationModel::SkinOwnedLst, c.owned);
        } else {
            EXPECT_EQ(coinEvents().size(), 0u);
            EXPECT_EQ(ApplicationModel::CurrentCoin, 0);
            EXPECT_EQ(ApplicationModel::SkinOwnedLst.back(), c.skinWon);
            EXPECT_EQ(ApplicationModel::CurrentSkinId, c.skinWon);
            EXPECT_EQ(harness_->Store().GetInt("CurrentSkinId", -1), c.skinWon);
            EXPECT_EQ(changedInBatch, std::vector<bool>{true});
        }
    }
}

// Every boss win has a wheel of its own: nothing won or marked, a fresh free spin.
TEST_F(WinPageCoinsTest, EachBossWinStartsAFreshWheel) {
    ApplicationModel::SkinOwnedLst = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    video_->SetReady(true);
    video_->SetAutoResult(true);
    showWin(5, StageType::BossStage);
    tap(win(), "Container/BossStage/Spin");
    ASSERT_TRUE(runUntilRollSettled());
    harness_->RunSeconds(0.5);
    tap(win(), "Container/BossStage/SpinVideoGroup/SpinVideo");
    ASSERT_TRUE(runUntilRollSettled());
    ASSERT_EQ(win()->spinCount, 2);

    showWin(10, StageType::BossStage);
    EXPECT_EQ(win()->spinCount, 0);
    EXPECT_EQ(wheel()->currentStatus, std::vector<bool>(4, false));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(wheel()->lotterys->GetChildObject(i)->GetChildObject(3)->ActiveSelf()) << i;
    EXPECT_TRUE(shows("Container/BossStage/Spin"));
    EXPECT_FALSE(shows("Container/BossStage/SpinVideoGroup"));
    EXPECT_FALSE(shows("Container/BossStage/Next"));
    tap(win(), "Container/BossStage/Spin");
    EXPECT_EQ(win()->spinCount, 1);
}

// The roll's rhythm, heard as the sound service's ticks on a fine clock: the frame steps every
// 0.1 s for the first four sectors, 0.02 s slower after every fourth, and the roll settles one
// step's wait after its last tick.
TEST_F(WinPageCoinsTest, TheRollSlowsByAFiftiethOfASecondEveryFourSteps) {
    platform::HarnessOptions fine;
    fine.frameTime = 0.001;
    Start(fine);
    SoundManager::Install();
    ApplicationModel::SkinOwnedLst = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    showWin(5, StageType::BossStage);
    aimAtKind(3);  // the last of the four unwon sectors: the longest path, 24 + 3 + 1 steps
    const int aimedSector = 3;  // the shuffle always leaves kind 3 last
    ASSERT_EQ(wheel()->ranCoinIndexLst[aimedSector], 3);
    tap(win(), "Container/BossStage/Spin");
    std::vector<double> ticks;
    double settledAt = 0.0;  // when the prize's coins set off
    int heard = harness_->Sound().Count("slot_spin_bleep");
    ASSERT_TRUE(harness_->RunUntil(
        [&] {
            const int now = harness_->Sound().Count("slot_spin_bleep");
            for (; heard < now; ++heard) ticks.push_back(platform::Time::time());
            if (settledAt == 0.0 && harness_->Sound().Count("flyCoinFirst") > 0) settledAt = platform::Time::time();
            return settledAt != 0.0;
        },
        20000));
    ASSERT_EQ(ticks.size(), 28u);
    EXPECT_EQ(wheel()->currentIndex, aimedSector);
    EXPECT_EQ(harness_->Sound().Count("slot_spin_start"), 1);
    EXPECT_EQ(harness_->Sound().Count("slot_stop_char"), 1);
    // The wait after step k.
    struct Step {
        size_t k;
        double wait;
    } steps[] = {{0, 0.10}, {3, 0.10}, {4, 0.12}, {7, 0.12}, {8, 0.14}, {12, 0.16}, {20, 0.20}, {23, 0.20}, {24, 0.22},
                 {26, 0.22}};
    for (const Step& s : steps) EXPECT_NEAR(ticks[s.k + 1] - ticks[s.k], s.wait, 0.0025) << "step " << s.k;
    EXPECT_NEAR(settledAt - ticks.back(), 0.22, 0.0025) << "the last step's wait before the prize";
}

}  // namespace
}  // namespace plain_pages_test
