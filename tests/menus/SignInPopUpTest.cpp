// The daily sign-in popup on the scene the scene builder makes: when it offers itself, what each
// claim pays and reports, the look of the week's cells, and that a claim pays only once.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "menus/DayController.hpp"
#include "menus/SignInPopUpController.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

using platform::AnalyticsValue;

// Seconds in a day, for moving the harness clock by whole days.
constexpr double kDay = 86400.0;

// Drives the popup as a player would, by showing the home page and letting time run, then reads
// the outcome from the popup, the ApplicationModel fields and the recorded analytics. A first
// eligible visit does not open the popup, so tests that need it open in a fresh scene allow two
// visits.
class SignInTest : public PlainPagesTest {
protected:
    SignInPopUpController* popup() const { return pages_.signIn; }
    bool popupOpen() const { return popup()->IsOpen(); }

    // One home-page show, as after a level; the reveal is given its time.
    void visitHome() {
        ui()->ChangePage(MenuPages::HomePage, "unknow");
        harness_->RunSeconds(0.5);
    }
    // Home shows until the popup opens (at most `visits`); false when it never did.
    bool visitHomeUntilOpen(int visits) {
        // Openness is tested before a visit is made, so no home show is spent once the popup is
        // up, and none at all if it was open on entry.
        for (int i = 0; i < visits && !popupOpen(); ++i) visitHome();
        return popupOpen();
    }
    // The look each cell shows: 'f' future, 't' today, 's' signed, '?' anything else.
    std::string cellLooks() const {
        std::string looks;
        // Gives one letter per cell in list order, so the third day due reads "sstffff". The
        // conditions for a look exclude the other two and include whether the cell can be pressed,
        // so a half-switched cell, such as a today background without its star, becomes '?' and
        // fails the comparison.
        for (const auto& ref : popup()->dayControllerLst) {
            const DayController* cell = ref.get();
            const bool future = cell->unSignBg->ActiveSelf();
            const bool today = cell->todayBg->ActiveSelf() && cell->todayStar->ActiveSelf();
            const bool done = cell->signedBg->ActiveSelf() && cell->signedAready->ActiveSelf();
            const bool pressable = cell->todayBtn->interactable;
            looks += future && !today && !done && !pressable   ? 'f'
                     : today && !future && !done && pressable  ? 't'
                     : done && !future && !today && !pressable ? 's'
                                                               : '?';
        }
        return looks;
    }
    int coinEvents() const { return harness_->Analytics().Count("obtain_coin"); }
};

// ---- When the popup offers itself --------------------------------------------------------------

struct OfferRow {
    // The name doubles as the test's name, so it has to be unique and fit for an identifier.
    const char* name;
    int stage;
    bool videoReady;
    bool signedToday;
    int visits;   // home shows in this scene
    bool opens;   // at the last of them
};

// clang-format off
const OfferRow kOfferRows[] = {
    {"StageOneNever", 1, true, false, 4, false},
    {"FirstEligibleVisitNever", 2, true, false, 1, false},
    {"SecondEligibleVisit", 2, true, false, 2, true},
    {"NoVideoNotOffered", 2, false, false, 3, false},
    {"SignedTodayNotOffered", 5, true, true, 3, false},
};
// clang-format on

void PrintTo(const OfferRow& row, std::ostream* out) { *out << row.name; }

class SignInOfferTest : public SignInTest, public ::testing::WithParamInterface<OfferRow> {};

TEST_P(SignInOfferTest, OffersOnlyWhenEligible) {
    const OfferRow& row = GetParam();
    ApplicationModel::CurrentStage = row.stage;
    if (row.signedToday) ApplicationModel::SignFresh();
    // Read after SignFresh, so a day signed by the set-up is already in the number and is not
    // mistaken for one signed by the popup opening.
    const int signNum = ApplicationModel::SignNum;
    video_->SetReady(row.videoReady);
    for (int i = 0; i < row.visits; ++i) visitHome();
    EXPECT_EQ(popupOpen(), row.opens);
    EXPECT_EQ(harness_->Analytics().Count("home_dalyReward_show"), row.opens ? 1 : 0);
    // Showing is what signs the day in.
    EXPECT_EQ(ApplicationModel::SignNum, row.opens ? signNum + 1 : signNum);
    EXPECT_EQ(ApplicationModel::IsAreadySign(), row.opens || row.signedToday);
}

INSTANTIATE_TEST_SUITE_P(Rows, SignInOfferTest, ::testing::ValuesIn(kOfferRows),
                         [](const ::testing::TestParamInfo<OfferRow>& info) { return std::string(info.param.name); });

// Stands in front of the analytics sink and notes the stored day count when the show is reported.
class ShowWitness : public platform::AnalyticsSink {
public:
    // Puts itself in the facilities' analytics slot for its lifetime and hands the slot back to
    // the inner sink when destroyed. It holds the inner sink by reference, so that sink must
    // outlive it; a local in the test body is gone before the fixture is torn down.
    explicit ShowWitness(platform::AnalyticsSink& inner) : inner_(inner) { platform::GetFacilities().analytics = this; }
    ~ShowWitness() override { platform::GetFacilities().analytics = &inner_; }
    void LogEvent(const std::string& name, const platform::AnalyticsAttributes& attributes) override {
        if (name == "home_dalyReward_show") {
            // Reads the store, not ApplicationModel, because the point is what has been written by
            // the time of the report. A missing key gives -1, the same as no report at all.
            const platform::KeyValueStore& store = *platform::GetFacilities().store;
            storedSignNum = store.InBatch() ? -2 : store.GetInt("SignNum", -1);
        }
        // Passes the event on, so counts taken from the harness's analytics still include it.
        inner_.LogEvent(name, attributes);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        inner_.SetUserProperty(name, value);
    }
    int storedSignNum = -1;  // -2: reported inside the store's open batch

private:
    platform::AnalyticsSink& inner_;
};

TEST_F(SignInTest, TheShowIsReportedOnceTheDaysSignInIsKept) {
    ApplicationModel::CurrentStage = 2;
    ApplicationModel::SignNum = 3;
    video_->SetReady(true);
    ShowWitness witness(harness_->Analytics());
    ASSERT_TRUE(visitHomeUntilOpen(2));
    // Showing signs the day in, taking 3 to 4. A 3 here would mean the report ran ahead of the
    // write.
    EXPECT_EQ(witness.storedSignNum, 4);
}

TEST_F(SignInTest, VisitsOnStageOneDoNotCountTowardsTheOffer) {
    video_->SetReady(true);
    visitHome();
    visitHome();
    ApplicationModel::CurrentStage = 2;
    visitHome();
    EXPECT_FALSE(popupOpen()) << "the first eligible visit, however many came before on stage 1";
    visitHome();
    EXPECT_TRUE(popupOpen());
}

TEST_F(SignInTest, AVisitWithoutAVideoLeavesTheOfferForALaterOne) {
    ApplicationModel::CurrentStage = 2;
    video_->SetReady(true);
    // This visit uses up the first eligible one, which never offers. The next would open the popup
    // if a video were ready, so the missing video alone holds it back.
    visitHome();
    video_->SetReady(false);
    visitHome();
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(ApplicationModel::IsAreadySign()) << "not offered: the day is not signed";
    video_->SetReady(true);
    visitHome();
    EXPECT_TRUE(popupOpen());
}

TEST_F(SignInTest, AClockSetBackCountsTodayAsDone) {
    ApplicationModel::CurrentStage = 2;
    video_->SetReady(true);
    ASSERT_TRUE(visitHomeUntilOpen(2));
    // Day one is signed and paid first, so that the clock has a sign-in date to be moved behind.
    tap(popup(), "Background/Card/ClaimGroup/Claim");
    video_->FinishWatched();
    ASSERT_TRUE(harness_->RunUntil([&] { return !popupOpen(); }, 600));
    ASSERT_EQ(ApplicationModel::SignNum, 1);

    // Three days before the sign-in, the stored date lies in the future. Three visits are more
    // than an offer needs, so a closed popup means the day counts as done.
    harness_->Clock().Advance(-3 * kDay);
    EXPECT_FALSE(visitHomeUntilOpen(3));
    EXPECT_EQ(ApplicationModel::SignNum, 1);
    // Back to the day after the sign-in: due again.
    harness_->Clock().Advance(4 * kDay);
    // The clock is now 4 - 3 = 1 day past the sign-in. One visit is enough, since this scene has
    // already had its first eligible one.
    EXPECT_TRUE(visitHomeUntilOpen(1));
    EXPECT_EQ(ApplicationModel::SignNum, 2);
}

// ---- What a claim pays ---------------------------------------------------------------------------

enum class Claim { Video, Plain, TodaysCell, BackKey };

// One claim and what it must pay. A video closed early pays the plain amount under "dailyBasic",
// as in the day four row. The week wraps after seven: with 7 days signed, the next claim is day
// one again, with the cells back to "tffffff".
struct ClaimRow {
    const char* name;
    int signedDays;                   // SignNum before today
    Claim claim;
    // Empty when the claim shows no video, true when it is watched to the end, false when it is
    // closed early.
    std::optional<bool> watched;      // the video's end, for a video claim
    int coins;
    const char* productType;
    const char* looksOpen;            // the cells when the popup opens
};

// clang-format off
const ClaimRow kClaimRows[] = {
    {"DayOnePlain", 0, Claim::Plain, std::nullopt, 30, "dailyBasic", "tffffff"},
    {"DayThreeVideoWatched", 2, Claim::Video, true, 150, "dailyReward", "sstffff"},
    {"DayFourVideoClosedEarly", 3, Claim::Video, false, 50, "dailyBasic", "ssstfff"},
    {"DayFiveTodaysCell", 4, Claim::TodaysCell, true, 210, "dailyReward", "sssstff"},
    {"DaySixBackKey", 5, Claim::BackKey, std::nullopt, 70, "dailyBasic", "ssssstf"},
    {"DaySevenVideoWatched", 6, Claim::Video, true, 300, "dailyReward", "sssssst"},
    {"EighthIsDayOne", 7, Claim::Plain, std::nullopt, 30, "dailyBasic", "tffffff"},
};
// clang-format on

void PrintTo(const ClaimRow& row, std::ostream* out) { *out << row.name; }

class SignInClaimTest : public SignInTest, public ::testing::WithParamInterface<ClaimRow> {};

TEST_P(SignInClaimTest, PaysTheDaysCoinsOnceAndCloses) {
    const ClaimRow& row = GetParam();
    ApplicationModel::CurrentStage = 3;
    ApplicationModel::SignNum = row.signedDays;
    ApplicationModel::CurrentCoin = 1000;
    video_->SetReady(true);
    ASSERT_TRUE(visitHomeUntilOpen(2));
    EXPECT_EQ(cellLooks(), row.looksOpen);
    // The one-based day of the week being claimed: 2 signed days give 2 % 7 + 1 = 3, and 7 give 7
    // % 7 + 1 = 1. Lists are indexed with day - 1, while the cell's object path uses day itself.
    const int day = row.signedDays % 7 + 1;
    EXPECT_EQ(popup()->dayControllerLst[size_t(day - 1)]->coinText->text,
              "X " + std::to_string(SignInPopUpController::CoinLst[size_t(day - 1)]));
    harness_->RunSeconds(3.5);  // the plain claim is in by now

    int coinsAtEvent = -1;
    // Keeps the balance seen at the latest coin change before obtain_coin is logged. Changes after
    // the report are ignored, so if the report came first the value would stay -1 and the check
    // below would fail.
    const auto token = EventManager::Instance().onCoinChange.Subscribe([&](int) {
        if (coinEvents() == 0) coinsAtEvent = ApplicationModel::CurrentCoin;
    });
    switch (row.claim) {
        case Claim::Video: tap(popup(), "Background/Card/ClaimGroup/Claim"); break;
        case Claim::Plain: tap(popup(), "Background/Card/ClaimGroup/Plain"); break;
        case Claim::TodaysCell: tap(popup(), "Background/Card/Day" + std::to_string(day) + "/Press"); break;
        case Claim::BackKey: EXPECT_TRUE(platform::BackAction::Handle()); break;
    }
    // The first test asks whether a video is expected at all; the dereference below then picks how
    // it ends. The assert stops the row if the claim opened no video to end.
    if (row.watched) {
        ASSERT_TRUE(video_->IsShowing());
        *row.watched ? video_->FinishWatched() : video_->CloseEarly();
    }
    ASSERT_TRUE(harness_->RunUntil([&] { return !popupOpen(); }, 600)) << "the popup closes once the coins are in";
    // Time for a second payment or a late event to turn up before the totals are read.
    harness_->RunSeconds(1.0);
    EventManager::Instance().onCoinChange.Unsubscribe(token);

    EXPECT_EQ(ApplicationModel::CurrentCoin, 1000 + row.coins);
    EXPECT_EQ(coinsAtEvent, 1000 + row.coins) << "the coin event comes when every coin is credited";
    // An assert, because the lines after it dereference the last such event.
    ASSERT_EQ(coinEvents(), 1);
    const auto* event = harness_->Analytics().Last("obtain_coin");
    EXPECT_EQ(event->attributes.at("coin_num"), AnalyticsValue(row.coins));
    EXPECT_EQ(event->attributes.at("product_type"), AnalyticsValue(row.productType));
    EXPECT_EQ(event->attributes.size(), 2u);
    // Opening the popup stored this number, and the claim must not move it again. For the eighth
    // sign-in it is 1, not 8.
    EXPECT_EQ(ApplicationModel::SignNum, day);
    EXPECT_EQ(cellLooks()[size_t(day - 1)], 's') << "today's cell is marked signed as it pays";
    EXPECT_EQ(video_->ShownPositions().size(), row.watched ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SignInClaimTest, ::testing::ValuesIn(kClaimRows),
                         [](const ::testing::TestParamInfo<ClaimRow>& info) { return std::string(info.param.name); });

TEST_F(SignInTest, DaySevenByVideoThenTheNextDayShowsDayOneAsToday) {
    ApplicationModel::CurrentStage = 4;
    // Opening makes this 7, the end of the week, so the next day's sign-in has to start again at
    // 1.
    ApplicationModel::SignNum = 6;
    video_->SetReady(true);
    ASSERT_TRUE(visitHomeUntilOpen(2));
    const int coins = ApplicationModel::CurrentCoin;
    tap(popup(), "Background/Card/ClaimGroup/Claim");
    video_->FinishWatched();
    ASSERT_TRUE(harness_->RunUntil([&] { return !popupOpen(); }, 600));
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 300);

    harness_->Clock().Advance(kDay);
    ASSERT_TRUE(visitHomeUntilOpen(1)) << "this scene has had its first eligible visit";
    EXPECT_EQ(ApplicationModel::SignNum, 1);
    EXPECT_EQ(cellLooks(), "tffffff");
    EXPECT_EQ(popup()->dayControllerLst[0]->dayText->text, "Day 1");
}

// ---- A claim pays once -----------------------------------------------------------------------------

TEST_F(SignInTest, PressingTwiceDuringTheVideoOrTheFlightPaysOnce) {
    ApplicationModel::CurrentStage = 2;
    video_->SetReady(true);
    ASSERT_TRUE(visitHomeUntilOpen(2));
    // Lets the plain claim come in, so that both buttons are there to be pressed.
    harness_->RunSeconds(3.5);
    const int coins = ApplicationModel::CurrentCoin;
    platform::Button* claim = buttonAt(popup(), "Background/Card/ClaimGroup/Claim");
    platform::Button* plain = buttonAt(popup(), "Background/Card/ClaimGroup/Plain");
    // The centres are taken once, while both buttons stand in place, so the later taps land on the
    // same points whatever the popup does meanwhile.
    const glm::vec2 claimAt = menu_test::CentreOf(claim), plainAt = menu_test::CentreOf(plain);

    // While the video is open neither button, nor the back key, pays or starts another video.
    harness_->Tap(claimAt.x, claimAt.y);
    ASSERT_TRUE(video_->IsShowing());
    // Calling the handlers directly goes past the buttons and their interactable state, so the
    // popup itself has to refuse the second claim.
    popup()->OnSignInButtonClick();
    popup()->OnBackButtonClick();
    platform::BackAction::Handle();
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins);
    video_->FinishWatched();
    // The coins are on their way (or in): more presses change nothing.
    for (int i = 0; i < 3; ++i) {
        harness_->Tap(claimAt.x, claimAt.y);
        harness_->Tap(plainAt.x, plainAt.y);
        popup()->OnBackButtonClick();
    }
    ASSERT_TRUE(harness_->RunUntil([&] { return !popupOpen(); }, 600));
    // The same calls once more after closing: a finished claim must not be reopened by a late
    // press.
    popup()->OnBackButtonClick();
    popup()->OnSignInButtonClick();
    harness_->RunSeconds(1.0);
    // Day one pays 30 plain and 90 for a watched video. A plain claim slipping through as well
    // would make it 120, and a second video 180.
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 90);
    EXPECT_EQ(coinEvents(), 1);
    EXPECT_EQ(video_->ShownPositions(), (std::vector<std::string>{"dailyReward"}));
}

TEST_F(SignInTest, ThePlainClaimComesInThreeSecondsAfterTheClaimButton) {
    ApplicationModel::CurrentStage = 2;
    video_->SetReady(true);
    ASSERT_TRUE(visitHomeUntilOpen(2));
    platform::GameObject* claim = popup()->claimBtn->gameObject();
    platform::GameObject* plain = popup()->backBtn->gameObject();
    // visitHome ran 0.5 s of the reveal: the claim button is pulsing, the plain claim still hidden.
    EXPECT_GE(claim->transform()->localScale.x, 0.85f);
    EXPECT_FALSE(plain->ActiveSelf());
    // The popup is now 0.5 + 2.5 = 3.0 s old, just short of the 3.15 s at which the plain claim is
    // due. The next 0.8 s takes it to 3.8 s, and the last 0.6 s lets its scale settle at 1.
    harness_->RunSeconds(2.5);
    EXPECT_FALSE(plain->ActiveSelf()) << "0.15 s + 3 s after the show";
    harness_->RunSeconds(0.8);
    EXPECT_TRUE(plain->ActiveSelf());
    harness_->RunSeconds(0.6);
    EXPECT_NEAR(plain->transform()->localScale.x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace plain_pages_test
