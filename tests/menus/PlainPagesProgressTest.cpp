// What the plain pages change in the progress record and report to analytics: the win page's
// animal percent, next animal and move to the next level, the fail page's animal percent, skip
// offer and retry into the animal stage, in tables of the stage situations that matter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "level/BallColor.hpp"
#include "level/SkinController.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "menus/FailPage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/ReveivePage.hpp"
#include "menus/WinPage.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

using platform::AnalyticsValue;
using platform::GameObject;

// The progress a page is shown on.
struct Situation {
    // Wins of normal and boss stages raise this by one; winning an animal stage leaves it alone,
    // as do retries.
    int stage;
    int level;
    // Nothing derives the type from the stage number, so each row has to pair the two sensibly, as
    // in stage 5 with BossStage.
    StageType type;
    // The rows use 12 for "every animal rescued"; from there the percent no longer moves.
    int animalIndex;
    // The step depends on the animal and on the result. In the tables a normal win adds 50 for
    // animal 0, 25 for animal 1 and 20 for animal 2, while a loss adds 35, 15 and 10. The sum
    // stops at 100.
    int animalPercent;
};

// Call this before showPage: the win and fail pages read the progress and already change it while
// they are being shown, so values written afterwards would miss those changes.
void enter(const Situation& s) {
    ApplicationModel::CurrentStage = s.stage;
    ApplicationModel::CurrentLevel = s.level;
    ApplicationModel::CurrentStageType = int(s.type);
    ApplicationModel::CurrentAnimalIndex = s.animalIndex;
    ApplicationModel::CurrentAnimalPercent = s.animalPercent;
}

std::string textOf(const platform::ObjectRef<platform::Text>& text) { return text ? text->text : "<none>"; }

// Stands in front of the analytics sink for its lifetime and notes what the store holds when
// the "game_finish" line arrives, so a test can tell whether the page's writes were kept first.
class FinishWitness : public platform::AnalyticsSink {
public:
    explicit FinishWitness(platform::AnalyticsSink& inner) : inner_(inner) { platform::GetFacilities().analytics = this; }
    ~FinishWitness() override { platform::GetFacilities().analytics = &inner_; }
    void LogEvent(const std::string& name, const platform::AnalyticsAttributes& attributes) override {
        if (name == "game_finish") {
            const platform::KeyValueStore& store = *platform::GetFacilities().store;
            seen = true;
            inBatch = store.InBatch();
            storedStage = store.GetInt("CurrentStage", -1);
            storedType = store.GetInt("CurrentStageType", -1);
        }
        inner_.LogEvent(name, attributes);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        inner_.SetUserProperty(name, value);
    }

    bool seen = false, inBatch = false;
    int storedStage = -1, storedType = -1;

private:
    platform::AnalyticsSink& inner_;
};

struct WinCase {
    const char* name;
    Situation before;
    // Matters only where a reward can be offered: the two stage 8 rows differ in nothing else and
    // give "reward" or "normal", while the boss win stays "boss" with a video ready.
    bool videoReady;
    const char* status;      // "game_finish" status
    // An animal stage is reported by its animal, "toy_0" for index 0, and not by its stage number.
    const char* stageLabel;  // "game_finish" stage, as before the win
    // In AnimalCompleted 50 + 50 gives 100, which makes the animal stage next; entering it then
    // clears the percent, so the test expects 0 in the end. A boss win adds nothing: 50 stays 50.
    int percentAfterShow;    // animal percent once the type is built
    // Moves only when the animal stage itself is won, 0 to 1 in the AnimalStage row. Reaching 100
    // percent is not enough.
    int indexAfter;          // CurrentAnimalIndex after the page
    StageType typeAfter;     // the stage to play next
    // Completing an animal on stage 2 gives an animal stage numbered 3; winning that keeps 3, so
    // the normal stage after it is played under the same number.
    int stageAfter;
    const char* nextLabel;  // the next button's label ("" when the type has none)
};

// clang-format off
const WinCase kWins[] = {
    {"FirstNormalStage", {1, 2, StageType::NormalStage, 0, 0}, false, "normal", "1", 50, 0, StageType::NormalStage, 2,
     "Continue"},
    {"AnimalCompleted", {2, 2, StageType::NormalStage, 0, 50}, false, "normal", "2", 100, 0, StageType::AnimalSatge, 3,
     "Rescue"},
    {"RewardStageWithVideo", {8, 2, StageType::NormalStage, 2, 0}, true, "reward", "8", 20, 2, StageType::NormalStage, 9,
     "Continue"},
    {"RewardStageWithoutVideo", {8, 2, StageType::NormalStage, 2, 0}, false, "normal", "8", 20, 2,
     StageType::NormalStage, 9, "Continue"},
    {"Boss", {5, 0, StageType::BossStage, 1, 50}, true, "boss", "5", 50, 1, StageType::NormalStage, 6, ""},
    {"AnimalStage", {3, 0, StageType::AnimalSatge, 0, 0}, false, "toy", "toy_0", 0, 1, StageType::NormalStage, 3, ""},
    {"EveryAnimalRescued", {40, 2, StageType::NormalStage, 12, 0}, false, "normal", "40", 0, 12, StageType::NormalStage,
     41, "Continue"},
};
// clang-format on

class WinPageProgressTest : public PlainPagesTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinPageProgressTest, ShowingTheWinMakesItsChangesAndReportsIt) {
    const WinCase& c = GetParam();
    enter(c.before);
    video_->SetReady(c.videoReady);
    driver()->SetPlayerBallNum(4);
    FinishWitness witness(harness_->Analytics());
    showPage(MenuPages::WinPage);

    // The line follows the commit of the whole win: the store already holds the next stage.
    ASSERT_TRUE(witness.seen);
    EXPECT_FALSE(witness.inBatch);
    EXPECT_EQ(witness.storedStage, c.stageAfter);
    EXPECT_EQ(witness.storedType, int(c.typeAfter));
    EXPECT_EQ(pages_.win->TypeName(), c.status);
    const auto* finish = harness_->Analytics().Last("game_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->attributes.at("result"), AnalyticsValue("success"));
    EXPECT_EQ(finish->attributes.at("status"), AnalyticsValue(c.status));
    EXPECT_EQ(finish->attributes.at("stage"), AnalyticsValue(c.stageLabel));
    EXPECT_EQ(finish->attributes.at("ball_cout"), AnalyticsValue(4));
    EXPECT_EQ(harness_->Analytics().Count("toy_unlock"), c.before.type == StageType::AnimalSatge ? 1 : 0);
    if (const auto* unlock = harness_->Analytics().Last("toy_unlock")) {
        EXPECT_EQ(unlock->attributes.at("name"), AnalyticsValue("toy_0"));
    }
    EXPECT_EQ(ApplicationModel::CouldShowRate, c.before.type == StageType::AnimalSatge);
    EXPECT_EQ(ApplicationModel::CurrentAnimalIndex, c.indexAfter);
    EXPECT_EQ(ApplicationModel::CurrentStageType, int(c.typeAfter));
    EXPECT_EQ(ApplicationModel::CurrentStage, c.stageAfter);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 0);
    // Entering the animal stage starts its completion from 0 again.
    EXPECT_EQ(ApplicationModel::CurrentAnimalPercent, c.typeAfter == StageType::AnimalSatge ? 0 : c.percentAfterShow);
    if (*c.nextLabel) {
        EXPECT_EQ(textOf(pages_.win->normalBtnText), c.nextLabel);
    }
    EXPECT_EQ(harness_->Analytics().Count("obtain_coin"), 0) << "the buttons pay, not the showing";
}

// The row name becomes the test's suffix. GoogleTest needs these to be unique and made of letters,
// digits or underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Wins, WinPageProgressTest, ::testing::ValuesIn(kWins),
                         [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(PlainPagesTest, TheRewardVideoLeavesWhateverItsEndAndOnlyOnce) {
    enter({8, 2, StageType::NormalStage, 2, 0});
    video_->SetReady(true);
    showPage(MenuPages::WinPage);
    ASSERT_EQ(pages_.win->TypeName(), "reward");
    tap(pages_.win, "Container/NormalStage/RewardVideo/Video");
    ASSERT_TRUE(video_->IsShowing());
    // Cleared so that the count of GameInit below covers only what happens after the video has
    // started.
    journal_.calls.clear();
    // A second tap while the video is up must not start another; the single shown position proves
    // it.
    tap(pages_.win, "Container/NormalStage/RewardVideo/Video");
    EXPECT_EQ(video_->ShownPositions().size(), 1u);
    // The video ends unwatched, yet the page must still leave for home, exactly once. On the fail
    // page, by contrast, how the video ends decides where play goes.
    ASSERT_TRUE(video_->CloseEarly());
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_EQ(journal_.Count("GameInit"), 1);
    const auto* click = harness_->Analytics().Last("game_video_button_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->attributes.at("name"), AnalyticsValue("reward"));
    // The page moved the progress on when it showed: the press is reported on the next stage.
    EXPECT_EQ(click->attributes.at("stage"), AnalyticsValue("9"));
}

TEST_F(PlainPagesTest, TheBossWinLeavesByItsNextButton) {
    enter({5, 0, StageType::BossStage, 1, 50});
    showPage(MenuPages::WinPage);
    // Without a video the free spin is followed by the next button alone.
    tap(pages_.win, "Container/BossStage/Spin");
    ASSERT_TRUE(harness_->RunUntil([&] { return !pages_.win->flyBlock; }, 900));
    harness_->RunSeconds(0.5);
    tap(pages_.win, "Container/BossStage/Next");
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_EQ(journal_.calls, std::vector<std::string>{"GameInit"});
}

struct FailCase {
    const char* name;
    Situation before;
    // Skipping is offered from the second loss on, so the rows with 1 and 2 deaths lie on either
    // side of the limit.
    int deadCount;
    bool videoReady;
    // The loss counts as soon as the page shows, before any button. BossLoss goes from 10 to 25;
    // LossCompletesTheAnimal adds 35 to 70 and is held at 100.
    int percentAfter;
    // Needs all of these at once: enough deaths, a ready video, a stage that is not an animal
    // stage, and an animal not completed by this very loss.
    bool skipOffered;
    const char* status;  // "game_finish" status; "" when nothing is logged
    const char* retryLabel;
    // Differs from the type before only when the loss brought the animal to 100; then the retry
    // plays the animal stage instead of repeating the lost one.
    StageType typeAfterRetry;
};

// clang-format off
const FailCase kFails[] = {
    {"FirstLoss", {1, 0, StageType::NormalStage, 0, 0}, 1, true, 35, false, "fail", "Continue", StageType::NormalStage},
    {"SecondLossWithVideo", {1, 0, StageType::NormalStage, 0, 0}, 2, true, 35, true, "skip", "Continue",
     StageType::NormalStage},
    {"SecondLossWithoutVideo", {1, 0, StageType::NormalStage, 0, 0}, 2, false, 35, false, "fail", "Continue",
     StageType::NormalStage},
    {"BossLoss", {5, 0, StageType::BossStage, 1, 10}, 3, true, 25, true, "skip", "Continue", StageType::BossStage},
    // The loss completes the animal: no skip, "Rescue", and the retry plays the animal stage.
    {"LossCompletesTheAnimal", {2, 0, StageType::NormalStage, 0, 70}, 2, true, 100, false, "fail", "Rescue",
     StageType::AnimalSatge},
    {"AnimalStage", {3, 0, StageType::AnimalSatge, 0, 0}, 2, true, 0, false, "", "Continue", StageType::AnimalSatge},
    {"EveryAnimalRescued", {40, 0, StageType::NormalStage, 12, 0}, 2, true, 0, true, "skip", "Continue",
     StageType::NormalStage},
};
// clang-format on

class FailPageProgressTest : public PlainPagesTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailPageProgressTest, TheLossMovesTheAnimalOnAndTheRetryPlaysOn) {
    const FailCase& c = GetParam();
    enter(c.before);
    driver()->DeadCount = c.deadCount;
    video_->SetReady(c.videoReady);
    showPage(MenuPages::FailPage);

    EXPECT_EQ(ApplicationModel::CurrentAnimalPercent, c.percentAfter);
    EXPECT_EQ(pages_.fail->SkipOffered(), c.skipOffered);
    EXPECT_EQ(pages_.fail->skipBtn->ActiveInHierarchy(), c.skipOffered);
    EXPECT_EQ(textOf(pages_.fail->retryBtnText), c.retryLabel);
    const auto* finish = harness_->Analytics().Last("game_finish");
    if (*c.status) {
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->attributes.at("result"), AnalyticsValue("fail"));
        EXPECT_EQ(finish->attributes.at("status"), AnalyticsValue(c.status));
        EXPECT_EQ(finish->attributes.at("ball_cout"), AnalyticsValue(0));
    } else {
        EXPECT_EQ(finish, nullptr);
    }

    tap(pages_.fail, "Container/Retry");
    ASSERT_TRUE(runUntilShown(MenuPages::InGamePage));
    EXPECT_EQ(harness_->Analytics().Count("game_finish_retry_click"), 1);
    EXPECT_EQ(ApplicationModel::CurrentStageType, int(c.typeAfterRetry));
    EXPECT_EQ(ApplicationModel::CurrentStage, c.before.stage) << "a retry keeps the stage number";
    if (c.typeAfterRetry == StageType::AnimalSatge && c.before.type != StageType::AnimalSatge) {
        EXPECT_EQ(ApplicationModel::CurrentAnimalPercent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Losses, FailPageProgressTest, ::testing::ValuesIn(kFails),
                         [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(PlainPagesTest, TheSkipVideoStartsOnceAndReportsItsButton) {
    enter({4, 0, StageType::NormalStage, 1, 0});
    driver()->DeadCount = 2;
    video_->SetReady(true);
    showPage(MenuPages::FailPage);
    tap(pages_.fail, "Container/Skip");
    ASSERT_TRUE(video_->IsShowing());
    tap(pages_.fail, "Container/Retry");
    EXPECT_EQ(journal_.calls, std::vector<std::string>{}) << "no retry while the skip video plays";
    ASSERT_TRUE(video_->FinishWatched());
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_EQ(journal_.calls, std::vector<std::string>{"GameSkip"});
    EXPECT_EQ(ApplicationModel::CurrentStage, 5) << "the skipped stage counts as passed";
    EXPECT_EQ(driver()->DeadCount, 0);
    const auto* click = harness_->Analytics().Last("game_video_button_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->attributes.at("name"), AnalyticsValue("game_finish_skip"));
    EXPECT_EQ(click->attributes.at("stage"), AnalyticsValue("4"));
    EXPECT_EQ(harness_->Analytics().Count("game_finish_retry_click"), 0);
}


// The way to the next boss and the animal's completion once a win or fail page has settled: the
// win steps the track on from the stage just won, the fail page only draws it; the animal counts
// up to its new percent and is hidden past the last animal picture.
struct DisplayCase {
    const char* name;
    MenuPages shown;
    Situation before;
    // The fill is not the same for a win and a loss: winning stage 4 fills the track completely,
    // while losing on the boss stage draws it at 0.9.
    float fill;              // the track's fill
    // The track covers five stages, the fifth being the boss, and then begins again. Stage 7 is
    // the second of its round, so winning it ticks two nodes and makes node 3 current; a loss on
    // stage 10 has four ticks and stands at the boss.
    int doneNodes;           // normal nodes 1..doneNodes show their tick
    int currentNode;         // the node drawn current: 1..4 a normal node, 5 the boss
    // Follows from the percent before the page: 40 + 25 for the win with animal 1, 50 + 10 for the
    // loss with animal 2.
    const char* animalText;  // the animal's percent; "" when the display is hidden
};

// clang-format off
const DisplayCase kDisplays[] = {
    {"WinOfTheFirstStage", MenuPages::WinPage, {1, 2, StageType::NormalStage, 0, 0}, 0.3f, 1, 2, "50%"},
    {"WinBeforeTheBoss", MenuPages::WinPage, {4, 2, StageType::NormalStage, 1, 40}, 1.0f, 4, 5, "65%"},
    {"WinWhenEveryAnimalIsRescued", MenuPages::WinPage, {7, 2, StageType::NormalStage, 12, 0}, 0.5f, 2, 3, ""},
    {"LossOfTheFirstStage", MenuPages::FailPage, {1, 0, StageType::NormalStage, 0, 0}, 0.0f, 0, 1, "35%"},
    {"LossOfABossStage", MenuPages::FailPage, {10, 0, StageType::BossStage, 2, 50}, 0.9f, 4, 5, "60%"},
};
// clang-format on

class FinishDisplaysOnPagesTest : public PlainPagesTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(FinishDisplaysOnPagesTest, TheTrackAndTheAnimalShowWhereThePlayerStands) {
    const DisplayCase& c = GetParam();
    enter(c.before);
    driver()->DeadCount = 1;
    showPage(c.shown);

    platform::GameObject* trackObject =
        c.shown == MenuPages::WinPage ? pages_.win->normalLst[1].get() : pages_.fail->stagePercent.get();
    platform::GameObject* animalObject =
        c.shown == MenuPages::WinPage ? pages_.win->normalLst[2].get() : pages_.fail->animalPercent.get();
    ASSERT_NE(trackObject, nullptr);
    ASSERT_NE(animalObject, nullptr);
    auto* track = trackObject->GetComponent<FinishStagePercentController>();
    auto* animal = animalObject->GetComponent<FinishAnimalPercentController>();
    ASSERT_NE(track, nullptr);
    ASSERT_NE(animal, nullptr);

    EXPECT_TRUE(trackObject->ActiveInHierarchy());
    EXPECT_NEAR(track->currentPercent->fillAmount, c.fill, 1e-4f);
    for (int node = 1; node <= 4; ++node) {
        platform::Image* image = track->normalStageLst[size_t(node - 1)].get();
        EXPECT_EQ(image->transform()->GetChild(0)->GetGameObject()->ActiveSelf(), node <= c.doneNodes) << node;
        EXPECT_EQ(image->sprite == track->normalSpriteLst[1], node == c.currentNode) << node;
    }
    EXPECT_EQ(track->bossStage->sprite == track->bossSpriteLst[1], c.currentNode == 5);

    EXPECT_EQ(animalObject->ActiveInHierarchy(), *c.animalText != 0);
    if (*c.animalText) {
        EXPECT_EQ(textOf(animal->percent), c.animalText);
        EXPECT_FLOAT_EQ(animalObject->transform()->localScale.x, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, FinishDisplaysOnPagesTest, ::testing::ValuesIn(kDisplays),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlainPagesTest, TheRevivePagePaintsItsBallInTheColourOfTheShotInHand) {
    auto* colors = GameObject::Create("BallColor")->AddComponent<BallColor>();
    level::SetUpBallColorMaterials(*colors);
    colors->SetCurrentLstIndex(1);
    auto* skins = GameObject::Create("SkinController")->AddComponent<SkinController>();
    skins->orignSkin = [](platform::Transform* parent) {
        GameObject* model = GameObject::Create("PlainSkin", parent);
        GameObject::Create("Ball", model->transform())->AddComponent<platform::BallRenderer>();
        return model;
    };
    // Skin slot 3 is the revive page's ball; the others stay empty here.
    skins->skinParentLst = {nullptr, nullptr, nullptr, pages_.reviveBall};
    harness_->RunFrames(1);  // the controller builds its slots on its first frame
    driver()->SetCurrentColorId(2);
    showPage(MenuPages::ReveivePage);
    GameObject* ball = skins->GetSkinByLstIndex(ReveivePage::BallSlot);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->transform()->GetChild(0)->GetGameObject()->GetComponent<platform::BallRenderer>()->material,
              colors->GetMaterialByColorId(2));
}

}  // namespace
}  // namespace plain_pages_test
