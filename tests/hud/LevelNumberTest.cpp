/*
 * Checks the level-number display: stage name, level markers and the percent bar that counts up.
 * LevelNumber builds the controller's objects by hand, then a test sets the static
 * ApplicationModel values and calls Init, which reads them. After that, FreshLevel and
 * OnlyShowStage change the display, while percent values arrive through the OnPercentChange event.
 * The count-up is spread over frames and partly random, so tests advance frames or wait for a
 * text, and the step function is also sampled directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hud/GameNumController.hpp"
#include "platform/frame/Random.hpp"
#include "tests/hud/HudWorld.hpp"

using namespace platform;
using hud_test::Element;
using hud_test::HudWorld;
using hud_test::TextElement;

namespace {

// The level-number display as the in-level page holds it.
struct LevelNumber {
    // The controller is added first and its fields are filled afterwards, so a test must call Init
    // only once this constructor has finished. The world must exist before it, because the root
    // hangs under the world's canvas.
    explicit LevelNumber(HudWorld& w) {
        root = Element("GameNum", w.canvas->transform());
        controller = root->AddComponent<GameNumController>();
        controller->currentStage = TextElement("Stage", root->transform());
        controller->specialStage = TextElement("Special", root->transform());
        level = Element("Level", root->transform());
        controller->level = level;
        for (int i = 0; i < 3; ++i) {
            GameObject* undone = Element("Undone", level->transform());
            GameObject* done = Element("Done", level->transform());
            // The done markers stand at x = -100, 0 and 100. Distinct places let a test tell which
            // level the current marker has moved to.
            done->transform()->localPosition = {float(i) * 100.0f - 100.0f, 0.0f, 0.0f};
            controller->undoneLevelLst.push_back(undone);
            controller->doneLevelLst.push_back(done);
        }
        controller->currentLevel = Element("Current", level->transform());
        controller->percentText = TextElement("Percent", root->transform());
        controller->down = Element("Down", root->transform());
        auto fill = [&](const char* name) {
            Image* image = Element(name, controller->down->transform())->AddComponent<Image>();
            // The bar's progress is read from fillAmount, 0.37 for 37 percent, so these images are
            // of the filled type.
            image->type = ImageType::Filled;
            return image;
        };
        controller->normalUp = fill("NormalUp");
        controller->animalUp = fill("AnimalUp");
        controller->plate = Element("Plate", root->transform());
    }
    // "ddu" style: d done, u undone, c neither (the level being played).
    std::string Markers() const {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            bool done = controller->doneLevelLst[i]->ActiveSelf();
            bool undone = controller->undoneLevelLst[i]->ActiveSelf();
            // A '?' stands for a slot with both markers active, a state no expected string
            // contains, so it fails the comparison visibly.
            out += done && !undone ? 'd' : undone && !done ? 'u' : !done && !undone ? 'c' : '?';
        }
        return out;
    }
    std::string Percent() const { return controller->percentText->text; }

    GameObject* root = nullptr;
    GameObject* level = nullptr;
    GameNumController* controller = nullptr;
};

}  // namespace

TEST(LevelNumber, TheStageNameAndLabelFollowTheStage) {
    struct Case {
        StageType stage;
        int number;
        std::string language;
        std::string name, label;
        float fontSize;  // 0: unchanged
    };
    // An empty label means the special-stage text must be hidden. The animal row has number 7 but
    // expects "Special", as its name carries no number.
    const Case cases[] = {
        {StageType::NormalStage, 3, "English", "Level 3", "", 0},
        {StageType::BossStage, 5, "English", "Level 5", "Boss stage", 0},
        {StageType::AnimalSatge, 7, "English", "Special", "Animal stage", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
        // The language goes in through the options because the world is built from them, before
        // Init picks the words.
        options.systemLanguage = c.language;
        HudWorld w(options);
        LevelNumber n(w);
        ApplicationModel::CurrentStageType = int(c.stage);
        ApplicationModel::CurrentStage = c.number;
        n.controller->Init();
        EXPECT_EQ(n.controller->currentStage->text, c.name);
        EXPECT_EQ(n.controller->specialStage->gameObject()->ActiveSelf(), !c.label.empty());
        if (!c.label.empty()) {
            EXPECT_EQ(n.controller->specialStage->text, c.label);
        }
        EXPECT_TRUE(n.level->ActiveSelf());
        EXPECT_EQ(n.controller->currentLevel->ActiveSelf(), c.stage == StageType::NormalStage);
        EXPECT_EQ(n.Percent(), "0%");
        // This holds for all three rows: even on the animal stage the bar in use is normalUp, not
        // animalUp.
        EXPECT_EQ(n.controller->up.get(), n.controller->normalUp.get());
    }
}

TEST(LevelNumber, InRussianTheStageNameTakesTheCyrillicFontAtSize65) {
    HarnessOptions options;
    options.systemLanguage = "Russian";
    HudWorld w(options);
    LevelNumber n(w);
    ApplicationModel::CurrentStage = 2;
    n.controller->Init();
    const std::string& text = n.controller->currentStage->text;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the font tag.
    EXPECT_EQ(text.rfind("<font=\"ru_SDF\">", 0), 0u) << text;
    EXPECT_NE(text.find(" 2"), std::string::npos) << text;
    EXPECT_EQ(n.controller->currentStage->fontSize, 65.0f);
}

TEST(LevelNumber, TheMarkersShowTheLevelsDoneAndTheOneBeingPlayed) {
    for (int current : {0, 1, 2}) {
        SCOPED_TRACE(current);
        HudWorld w;
        LevelNumber n(w);
        ApplicationModel::CurrentLevel = current;
        n.controller->Init();
        // For current = 1 this is "d" + "c" + "u": one level done, the second being played, the
        // third still to come.
        EXPECT_EQ(n.Markers(), std::string(current, 'd') + "c" + std::string(2 - current, 'u'));
        EXPECT_EQ(n.controller->currentLevel->transform()->localPosition,
                  n.controller->doneLevelLst[current]->transform()->localPosition);

        // Winning it marks it done; the marker moves on to the next level, past the last nowhere.
        n.controller->FreshLevel();
        // For current = 1 the result is "ddc", for 2 it is "ddd". The max keeps the repeat count
        // from going negative at 2, which the string constructor would take as a huge size.
        EXPECT_EQ(n.Markers(), std::string(current + 1, 'd') + (current < 2 ? "c" : "") +
                                   std::string(std::max(0, 1 - current), 'u'));
        // After the last level there is no next marker; the min keeps the index inside the list,
        // and the position is compared only below 2.
        const glm::vec3 expected = n.controller->doneLevelLst[std::min(current + 1, 2)]->transform()->localPosition;
        if (current < 2) {
            EXPECT_EQ(n.controller->currentLevel->transform()->localPosition, expected);
        }
        // The pulses are sampled at their peaks. At 0.15 s the bar and the finished marker are
        // largest; at 0.45 s, which is the 0.3 s wait plus 0.15 s, the current marker is; by 0.65
        // s the bar and the current marker are back at exactly 1.
        w.h.RunSeconds(0.15);
        EXPECT_NEAR(n.controller->down->transform()->localScale.x, 1.2f, 0.02f);
        EXPECT_NEAR(n.controller->doneLevelLst[current]->transform()->localScale.x, 1.3f, 0.02f);
        EXPECT_EQ(n.controller->currentLevel->transform()->localScale.x, 1.0f) << "its pulse waits 0.3 s";
        w.h.RunSeconds(0.3);
        EXPECT_NEAR(n.controller->currentLevel->transform()->localScale.x, 1.4f, 0.02f);
        w.h.RunSeconds(0.2);
        EXPECT_EQ(n.controller->down->transform()->localScale.x, 1.0f);
        EXPECT_EQ(n.controller->currentLevel->transform()->localScale.x, 1.0f);
    }
}

TEST(LevelNumber, BossAndAnimalStagesShowNoMarkersAndFreshLevelChangesNothing) {
    HudWorld w;
    LevelNumber n(w);
    ApplicationModel::CurrentStageType = int(StageType::BossStage);
    n.controller->Init();
    // Here "ccc" means that neither marker of any slot is active, not that three levels are being
    // played.
    EXPECT_EQ(n.Markers(), "ccc");
    EXPECT_FALSE(n.controller->currentLevel->ActiveSelf());
    n.controller->FreshLevel();
    EXPECT_EQ(n.Markers(), "ccc");
}

TEST(LevelNumber, OnlyShowStageKeepsTheNameAndHidesTheBarAndTheLevels) {
    HudWorld w;
    LevelNumber n(w);
    n.controller->Init();
    n.controller->OnlyShowStage();
    // No stage is set in this test, so the number 1 is the one a new world starts with.
    EXPECT_EQ(n.controller->currentStage->text, "Level 1");
    EXPECT_FALSE(n.controller->down->ActiveSelf());
    EXPECT_FALSE(n.level->ActiveSelf());
    // normalUp is a child of the bar, but its own active flag must be off too.
    EXPECT_FALSE(n.controller->normalUp->gameObject()->ActiveSelf());
}

// The band behind the words belongs to the win and fail pages: the next level starts without it.
TEST(LevelNumber, TheBandShowsOverTheFinishPagesOnlyAndLeavesWithTheNextLevel) {
    HudWorld w;
    LevelNumber n(w);
    n.controller->plate->SetActive(true);  // as a scene may leave it
    n.controller->Init();
    EXPECT_FALSE(n.controller->plate->ActiveSelf());
    n.controller->OnlyShowStage();
    EXPECT_TRUE(n.controller->plate->ActiveSelf());
    // Init has to undo what OnlyShowStage did, since the same display goes on into the next level.
    n.controller->Init();
    EXPECT_FALSE(n.controller->plate->ActiveSelf());
}

TEST(LevelNumber, APercentEventOf37Point9CountsUpTo37) {
    HudWorld w;
    LevelNumber n(w);
    n.controller->Init();
    // The fraction is dropped, not rounded: 37.9 gives a target of 37, where rounding would give
    // 38.
    EventManager::Instance().OnPercentChange.Raise(37.9f);
    EXPECT_EQ(n.controller->targetDespPercent, 37);
    // Steps are random and may be 0 on the way, so the number of frames needed is not fixed. The
    // test waits for the text, then runs ten more frames to see that the count stays there.
    ASSERT_TRUE(w.h.RunUntil([&] { return n.Percent() == "37%"; }, 120));
    w.h.RunFrames(10);
    EXPECT_EQ(n.Percent(), "37%");
    EXPECT_FLOAT_EQ(n.controller->normalUp->fillAmount, 0.37f);
}

TEST(LevelNumber, EveryPercentEventAddsAMonitorThatStepsOncePerFrame) {
    HudWorld w;
    LevelNumber n(w);
    n.controller->Init();
    EventManager& hub = EventManager::Instance();
    hub.OnPercentChange.Raise(4.0f);  // under 5 left: exactly 1 a step
    EXPECT_EQ(n.Percent(), "1%") << "the monitor's first step runs at once";
    w.h.RunFrames(1);
    EXPECT_EQ(n.Percent(), "2%");
    // The first monitor is still alive, at 2 of 4. Moving the counter to 10 with a target of 14
    // leaves 4 to go, so steps stay exactly 1. The new monitor's first step gives 11, both
    // together give 13 a frame later, and then just one step is left to 14.
    n.controller->currentDespPercent = 10;
    hub.OnPercentChange.Raise(14.0f);  // a second monitor: two steps a frame now
    EXPECT_EQ(n.Percent(), "11%");
    w.h.RunFrames(1);
    EXPECT_EQ(n.Percent(), "13%");
    w.h.RunFrames(1);
    EXPECT_EQ(n.Percent(), "14%");
    w.h.RunFrames(3);
    EXPECT_EQ(n.Percent(), "14%");
}

TEST(LevelNumber, WhileHiddenItIgnoresPercentEventsAndItsMonitorsStop) {
    HudWorld w;
    LevelNumber n(w);
    n.controller->Init();
    EventManager::Instance().OnPercentChange.Raise(3.0f);
    n.root->SetActive(false);
    EventManager::Instance().OnPercentChange.Raise(90.0f);
    // Going from 1 to 3 would take two frames, so a count still at 1 after five shows that the
    // monitor stopped. The target of 3 shows that the event of 90 was not taken.
    w.h.RunFrames(5);
    EXPECT_EQ(n.controller->targetDespPercent, 3);
    EXPECT_EQ(n.controller->currentDespPercent, 1);
    // The root is still inactive here: Init resets the count and its text without the object being
    // shown.
    n.controller->Init();  // a new level starts from 0 again
    EXPECT_EQ(n.Percent(), "0%");
    w.h.RunFrames(5);
    EXPECT_EQ(n.Percent(), "0%") << "no monitor survived the hiding";
}

TEST(LevelNumber, TheCountUpStepStaysInItsRangeAndNeverPassesTheTarget) {
    struct Case {
        // d is the distance left to the target; low and high are the smallest and largest step
        // expected, both included.
        int d, low, high;
    };
    // The rows sit on both sides of the limits where the range changes: 5, 20, 50, 100 and 500.
    // For example, 19 left allows 0 to 5, while 20 left allows 5 to 10.
    const Case cases[] = {{1, 1, 1},     {4, 1, 1},      {5, 0, 5},      {19, 0, 5},    {20, 5, 10},
                          {49, 5, 10},   {50, 10, 20},   {99, 10, 20},   {100, 10, 100}, {499, 10, 100},
                          {500, 100, 499}, {2000, 100, 499}};
    // A fixed seed makes the draws the same on each run, so the test cannot pass or fail by
    // chance.
    SeedRandom(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        // The map is ordered by step, so its first and last keys are the smallest and largest
        // drawn. The widest range, 100 to 499, has 400 values; 10000 draws give about 25 of each
        // if they are even, enough to meet both ends.
        for (int i = 0; i < 10000; ++i) ++seen[hud::PercentStep(c.d)];
        EXPECT_EQ(seen.begin()->first, std::min(c.low, c.d)) << "d " << c.d;
        EXPECT_EQ(seen.rbegin()->first, std::min(c.high, c.d)) << "d " << c.d;
    }
    // Near the target the step is cut to what is left.
    for (int i = 0; i < 200; ++i) EXPECT_LE(hud::PercentStep(6), 6);
}
