// The stage rules as a player meets them: the real game scene booted headless, each level played
// by the bot's shots, each page passed by tapping its button where it shows, and the progress
// record read each time a level comes into play. The pages decide the order of the progress
// steps (the animal percent, the next animal, the next stage), so this is where that order is
// checked.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.hpp"
#include "app/GameStart.hpp"
#include "level/GameManager.hpp"
#include "menus/kit/AbstractMenuPage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/SignInPopUpController.hpp"
#include "menus/UIManager.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/ModelType.hpp"
#include "progress/StageType.hpp"
#include "progress/StoredForms.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"

namespace {

using namespace platform;
using M = ApplicationModel;
using MT = ModelType;
using ST = StageType;

constexpr int kShotsOfARevive = 200;

// What a level is played on, read when it comes into play.
struct StageRow {
    int stage;
    ST type;
    MT shape;
    int difficulty;
    int completion;  // the animal percent
    int animalIndex;
};

std::string describe(const StageRow& r) {
    return "stage " + std::to_string(r.stage) + " type " + std::to_string(int(r.type)) + " shape " +
           std::to_string(int(r.shape)) + " difficulty " + std::to_string(r.difficulty) + " completion " +
           std::to_string(r.completion) + " animal " + std::to_string(r.animalIndex);
}

StageRow currentRow() {
    return {M::CurrentStage,      ST(M::CurrentStageType), M::CurrentModelType,
            M::CurrentDifficulty, M::CurrentAnimalPercent, M::CurrentAnimalIndex};
}

// What the store holds of the same, read with the defaults a restart reads it with.
std::string describeStored(KeyValueStore& store) {
    return "stage " + std::to_string(store.GetInt("CurrentStage", 1)) + " type " +
           std::to_string(store.GetInt("CurrentStageType", int(ST::NormalStage))) + " completion " +
           std::to_string(store.GetInt("CurrentAnimalPercent", 0)) + " animal " +
           std::to_string(store.GetInt("CurrentAnimalIndex", 0)) + " shapes " + store.GetString("ModelTypeIdLst", "");
}

std::string describeInMemory() {
    return "stage " + std::to_string(M::CurrentStage) + " type " + std::to_string(M::CurrentStageType) +
           " completion " + std::to_string(M::CurrentAnimalPercent) + " animal " +
           std::to_string(M::CurrentAnimalIndex) + " shapes " + progress::IntListToJson(M::ModelTypeIdLst);
}

enum class Outcome {
    StageWon,       // every level of the stage won, the win page passed by its next button
    FirstLevelLost  // the first level lost, the revive declined, the fail page's retry taken
};

struct Step {
    Outcome outcome;
    StageRow next;  // what the level after it is played on
};

struct Scenario {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;  // the progress it starts from
    std::string storedShapes;                         // ModelTypeIdLst, or empty for a fresh one
    StageRow first;                                   // what the first level is played on
    std::vector<Step> steps;
};

class StagesThroughPagesTest : public ::testing::TestWithParam<size_t> {
protected:
    void Boot(const Scenario& scenario) {
        std::shared_ptr<KeyValueStore> store = CreateMemoryStore();
        for (const auto& [key, value] : scenario.stored) store->SetInt(key, value);
        if (!scenario.storedShapes.empty()) store->SetString("ModelTypeIdLst", scenario.storedShapes);
        HarnessOptions options;
        options.store = store;
        h = std::make_unique<SceneHarness>(options);
        // A rewarded video is always ready, as in a plain run of the game: the revive, the
        // reward win and the skip offer all come.
        app::Options game;
        game.seed = options.seed;
        game.video = app::VideoMode::Always;
        app::ConfigureGame(game);
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        ASSERT_TRUE(h->Boot(scenes::kStartupSceneName));
    }

    static AbstractMenuPage* settledPage() {
        UIManager* ui = UIManager::Instance();
        AbstractMenuPage* page = ui ? ui->currentPage.get() : nullptr;
        return page && !page->inAnimation ? page : nullptr;
    }
    static bool onPage(MenuPages which) { return settledPage() && UIManager::Instance()->currentPageIndex == which; }
    static std::string pageNow() {
        UIManager* ui = UIManager::Instance();
        return ui && ui->currentPage ? menus::MenuPageName(ui->currentPageIndex) : "none";
    }

    // The button called `name` on the current page (or under `container`) where a finger would
    // reach it: live, and the first thing under its centre. Null when there is none.
    static Button* reachableButton(const std::string& name, GameObject* container = nullptr) {
        AbstractMenuPage* page = settledPage();
        if (!container) container = page ? page->Container() : nullptr;
        if (!container) return nullptr;
        for (Button* button : container->GetComponentsInChildren<Button>()) {
            if (button->gameObject()->Name() != name || !button->IsInteractable()) continue;
            auto* rect = button->gameObject()->GetComponent<RectTransform>();
            if (!rect) continue;
            const Rect screen = rect->GetScreenRect();
            if (screen.width > 1.0f && screen.height > 1.0f && UIRaycast(screen.Center()).button == button)
                return button;
        }
        return nullptr;
    }

    // Waits for the first of `names` to come in on `page`, then taps it.
    bool tapWhenShown(MenuPages page, const std::vector<std::string>& names, double seconds = 15.0) {
        Button* found = nullptr;
        h->RunUntil(
            [&] {
                found = nullptr;
                if (!onPage(page)) return false;
                for (const std::string& name : names)
                    if ((found = reachableButton(name))) return true;
                return false;
            },
            int(seconds * 60.0));
        if (!found) return false;
        const glm::vec2 at = found->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
        h->Tap(at.x, at.y);
        return true;
    }

    // Plays the level in hand with the bot's shots until a page other than the in-level one has
    // settled (or the video stand-in has gone), and returns that page.
    std::optional<MenuPages> playUntilItEnds(app::AutoPlayer& bot, double seconds = 240.0) {
        for (int frame = 0; frame < int(seconds * 60.0); ++frame) {
            const bool inLevel = onPage(MenuPages::InGamePage) && !GameObject::Find("StandInVideo");
            if (!inLevel && settledPage() && UIManager::Instance()->currentPageIndex != MenuPages::InGamePage &&
                !GameObject::Find("StandInVideo"))
                return UIManager::Instance()->currentPageIndex;
            const app::AutoPlayer::Pointer pointer = inLevel ? bot.NextPointer() : app::AutoPlayer::Pointer{};
            h->Backend().SetPointer(pointer.down, pointer.position);
            h->Backend().Step();
            bot.AfterFrame();
        }
        return std::nullopt;
    }

    // From the home page (or a level already in play), into the level. False when it did not start.
    bool startLevel() {
        if (onPage(MenuPages::InGamePage)) return true;
        if (!h->RunUntil([] { return onPage(MenuPages::HomePage); }, 30 * 60)) return false;
        if (!takeSignIn()) return false;
        if (!tapWhenShown(MenuPages::HomePage, {"Play"}, 30.0)) return false;
        return h->RunUntil([] { return onPage(MenuPages::InGamePage); }, 5 * 60);
    }

    // The day's sign-in may cover the home page (a video is always ready): its plain coins are
    // taken, and the popup has closed.
    bool takeSignIn() {
        SignInPopUpController* popup = UIManager::Instance()->signInPopUp.get();
        if (!popup || !popup->IsOpen()) return true;
        Button* plain = nullptr;
        if (!h->RunUntil([&] { return (plain = reachableButton("Plain", popup->background.get())) != nullptr; }, 5 * 60))
            return false;
        const glm::vec2 at = plain->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
        h->Tap(at.x, at.y);
        return h->RunUntil([&] { return !popup->IsOpen(); }, 10 * 60);
    }

    // Wins every level of the stage in play and passes the win page; the home page follows.
    void winStage(app::AutoPlayer& bot) {
        const int stage = M::CurrentStage;
        const bool boss = M::IsBossStage();
        constexpr int kMostLevelsOfAStage = 3;
        for (int levelsWon = 0; levelsWon < kMostLevelsOfAStage;) {
            std::optional<MenuPages> ended = playUntilItEnds(bot);
            ASSERT_TRUE(ended) << "stage " << stage << ": no level ended; page " << pageNow();
            if (*ended == MenuPages::ReveivePage) {  // out of shots: the video buys more
                ASSERT_TRUE(tapWhenShown(MenuPages::ReveivePage, {"Continue"})) << "stage " << stage;
                ASSERT_TRUE(h->RunUntil([] { return onPage(MenuPages::InGamePage); }, 60 * 60)) << pageNow();
                continue;
            }
            ASSERT_NE(*ended, MenuPages::FailPage) << "the bot lost a level of stage " << stage;
            ++levelsWon;
            if (*ended == MenuPages::LevelFinish) {  // the card starts the stage's next level itself
                ASSERT_TRUE(h->RunUntil([] { return onPage(MenuPages::InGamePage); }, 20 * 60)) << pageNow();
                continue;
            }
            ASSERT_EQ(*ended, MenuPages::WinPage) << "stage " << stage << " ended on " << pageNow();
            // A boss's wheel is spun first; the way on follows its prize (beside another spin when a
            // video is ready). A stage whose win pays more for a video offers it with "no thanks".
            if (boss) ASSERT_TRUE(tapWhenShown(MenuPages::WinPage, {"Spin"})) << "stage " << stage;
            ASSERT_TRUE(tapWhenShown(MenuPages::WinPage, {"Next", "NoThanks"})) << "stage " << stage;
            ASSERT_TRUE(h->RunUntil([] { return onPage(MenuPages::HomePage); }, 20 * 60)) << pageNow();
            return;
        }
        FAIL() << "stage " << stage << " did not end on the win page after " << kMostLevelsOfAStage << " levels";
    }

    // Loses the level in play, declines the revive and retries from the fail page.
    void loseFirstLevelAndRetry() {
        // One shot left, at a random ball: out of shots after it (a first level won by a stage's
        // last shot is lost all the same, and one shot cannot win a boss's colours).
        GameManager::Instance()->SetPlayerBallNum(1);
        app::AutoPlayer::Settings settings;
        settings.levels = 1000;
        settings.missShare = 1.0;
        app::AutoPlayer missing(settings);
        std::optional<MenuPages> ended = playUntilItEnds(missing);
        ASSERT_TRUE(ended) << "no level ended; page " << pageNow();
        if (*ended == MenuPages::ReveivePage) {
            ASSERT_TRUE(tapWhenShown(MenuPages::ReveivePage, {"NoThanks"}));
            ASSERT_TRUE(h->RunUntil([] { return onPage(MenuPages::FailPage); }, 10 * 60)) << pageNow();
        }
        ASSERT_TRUE(onPage(MenuPages::FailPage)) << "the level ended on " << pageNow() << ", not lost";
        ASSERT_TRUE(tapWhenShown(MenuPages::FailPage, {"Retry"}));
        ASSERT_TRUE(h->RunUntil([] { return onPage(MenuPages::InGamePage); }, 10 * 60)) << pageNow();
    }

    void expectInPlay(const StageRow& row, const std::string& after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(startLevel()) << "no level started; page " << pageNow();
        // The order of the pages' steps is under test here, not the bot's aim: the stage's one
        // revive gives shots enough that a stage meant to be won is won.
        GameManager::Instance()->reviveBallNum = kShotsOfARevive;
        EXPECT_EQ(describe(currentRow()), describe(row));
        EXPECT_EQ(M::CurrentLevel, 0);
        EXPECT_EQ(describeStored(h->Store()), describeInMemory()) << "the store lags the record";
    }

    std::unique_ptr<SceneHarness> h;
};

const Scenario kScenarios[] = {
    {"a fresh start through two animals and to the second boss",
     {},
     "",
     {1, ST::NormalStage, MT::Mesh_Sphere, 1, 0, 0},
     {
         {Outcome::StageWon, {2, ST::NormalStage, MT::Mesh_ReverseCube, 1, 50, 0}},
         {Outcome::StageWon, {3, ST::AnimalSatge, MT::Animal, 0, 0, 0}},
         {Outcome::StageWon, {3, ST::NormalStage, MT::Mesh_Diam, 1, 0, 1}},
         {Outcome::StageWon, {4, ST::NormalStage, MT::Mesh_Pyramid, 1, 25, 1}},
         {Outcome::StageWon, {5, ST::BossStage, MT::Mesh_Icosphere, 2, 50, 1}},
         {Outcome::StageWon, {6, ST::NormalStage, MT::Mesh_Box_Hollow, 2, 50, 1}},
         {Outcome::StageWon, {7, ST::NormalStage, MT::Mesh_Star2, 2, 75, 1}},
         {Outcome::StageWon, {8, ST::AnimalSatge, MT::Animal, 0, 0, 1}},
         {Outcome::StageWon, {8, ST::NormalStage, MT::Mesh_Sphere, 2, 0, 2}},
         {Outcome::StageWon, {9, ST::NormalStage, MT::Mesh_ReverseCube, 2, 20, 2}},
         {Outcome::StageWon, {10, ST::BossStage, MT::Mesh_Diam, 3, 40, 2}},
     }},
    // The fail page's share fills the animal: the retry plays the animal, then the failed stage
    // again on its own shape.
    {"a loss that completes the animal",
     {{"CurrentStage", 4}, {"CurrentAnimalIndex", 1}, {"CurrentAnimalPercent", 90}},
     "[4,3,2,0,7,6,5,1]",
     {4, ST::NormalStage, MT::Mesh_Pyramid, 1, 90, 1},
     {
         {Outcome::FirstLevelLost, {4, ST::AnimalSatge, MT::Animal, 0, 0, 1}},
         {Outcome::StageWon, {4, ST::NormalStage, MT::Mesh_Pyramid, 1, 0, 2}},
     }},
    // The same on a boss stage: the boss comes back after the animal.
    {"a lost boss with the animal complete",
     {{"CurrentStage", 10}, {"CurrentStageType", 2}, {"CurrentAnimalIndex", 2}, {"CurrentAnimalPercent", 100}},
     "[1,4,3,2,0,7,6,5]",
     {10, ST::BossStage, MT::Mesh_Diam, 3, 100, 2},
     {
         {Outcome::FirstLevelLost, {10, ST::AnimalSatge, MT::Animal, 0, 0, 2}},
         {Outcome::StageWon, {10, ST::BossStage, MT::Mesh_Diam, 3, 0, 3}},
     }},
    // The win that fills the animal on the way into a boss stage: the animal comes first.
    {"an animal completed by the win before a boss",
     {{"CurrentStage", 4}, {"CurrentAnimalIndex", 1}, {"CurrentAnimalPercent", 90}},
     "[4,3,2,0,7,6,5,1]",
     {4, ST::NormalStage, MT::Mesh_Pyramid, 1, 90, 1},
     {
         {Outcome::StageWon, {5, ST::AnimalSatge, MT::Animal, 0, 0, 1}},
         {Outcome::StageWon, {5, ST::BossStage, MT::Mesh_Icosphere, 2, 0, 2}},
     }},
};

TEST_P(StagesThroughPagesTest, EachStageLeadsToTheNextAsThePagesAreTapped) {
    const Scenario& scenario = kScenarios[GetParam()];
    SCOPED_TRACE(scenario.name);
    Boot(scenario);
    app::AutoPlayer::Settings settings;
    settings.levels = 1000;  // the test says when to stop
    app::AutoPlayer bot(settings);
    expectInPlay(scenario.first, "the first level");
    for (const Step& step : scenario.steps) {
        if (HasFatalFailure()) return;
        const std::string after = describe(currentRow()) + (step.outcome == Outcome::StageWon ? " won" : " lost");
        if (step.outcome == Outcome::StageWon)
            winStage(bot);
        else
            loseFirstLevelAndRetry();
        if (HasFatalFailure()) return;
        expectInPlay(step.next, "after " + after);
    }
    EXPECT_FALSE(bot.Failed()) << bot.Failure();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StagesThroughPagesTest, ::testing::Range(size_t(0), std::size(kScenarios)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char* c = kScenarios[info.param].name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                                 else if (*c == ' ')
                                     name += '_';
                             return name;
                         });

}  // namespace
