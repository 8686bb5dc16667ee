// The sound service on a headless game scene: each effect's group, the rising spread notes, the
// sound switch, and the one instance that outlives scene changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/MemoryStore.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"
#include "services/SoundRecipes.hpp"

namespace {

using platform::SceneManager;
using Groups = std::vector<std::string>;

// The spread note's wait is 0.1 game seconds; these fall well before and after it.
constexpr double kBeforeNote = 0.05;
constexpr double kAfterNote = 0.12;
// Shots are at least half a second apart in play.
constexpr double kBetweenShots = 0.5;

struct Operation {
    void (SoundManager::*play)();
    const char* name;
    const char* group;
};

// Every Play operation with the group it asks for.
const Operation kOperations[] = {
    {&SoundManager::PlayButtonClick, "PlayButtonClick", "rotate"},
    {&SoundManager::PlayCollectCoinFirstSound, "PlayCollectCoinFirstSound", "flyCoinFirst"},
    {&SoundManager::PlayCollectCoinSound, "PlayCollectCoinSound", "flyCoin"},
    {&SoundManager::PlayAttact, "PlayAttact", "scale_slicer_down"},
    {&SoundManager::PlayGameWin, "PlayGameWin", "GAMEWIN"},
    {&SoundManager::PlayGameFail, "PlayGameFail", "GAMEFAIL"},
    {&SoundManager::PlayLevelFinish, "PlayLevelFinish", "success"},
    {&SoundManager::PlayFlyStar, "PlayFlyStar", "flystar"},
    {&SoundManager::PlaySlotShow, "PlaySlotShow", "slot_appear"},
    {&SoundManager::PlaySlotStart, "PlaySlotStart", "slot_spin_start"},
    {&SoundManager::PlaySlotEach, "PlaySlotEach", "slot_spin_bleep"},
    {&SoundManager::PlaySlotEnd, "PlaySlotEnd", "slot_stop_char"},
    {&SoundManager::PlayTimeWait, "PlayTimeWait", "timer_popup_on_click"},
    {&SoundManager::PlayAnimalLevelUp, "PlayAnimalLevelUp", "levelup"},
    {&SoundManager::PlayZooLevelUp, "PlayZooLevelUp", "Firework3"},
};

// A game scene that installs the sound service as it is built, as the real one does, and
// optionally a second SoundManager of its own, as a scene that carries the component would.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { boot(); }

    void boot(platform::HarnessOptions options = {}) {
        harness = std::make_unique<platform::SceneHarness>(std::move(options));
        ApplicationModel::Init();
        SceneManager::RegisterScene("MainScene", [this](platform::Scene&) {
            ++builds;
            SoundManager::Install();
            if (withOwnCopy)
                copies.push_back(platform::GameObject::Create("SoundManager")->AddComponent<SoundManager>());
        });
        ASSERT_TRUE(harness->Boot("MainScene"));
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
    }

    const Groups& played() { return harness->Sound().Played(); }
    // One shot's landing, then time for its note.
    void shoot() {
        sound->PlayAttact();
        harness->RunSeconds(kBetweenShots);
    }
    void changeScene() {
        SceneManager::LoadSceneAsync("MainScene");
        harness->RunFrames(1);
    }

    std::unique_ptr<platform::SceneHarness> harness;
    SoundManager* sound = nullptr;
    int builds = 0;
    bool withOwnCopy = false;
    std::vector<SoundManager*> copies;
};

TEST_F(SoundManagerTest, EveryEffectAsksForItsGroupOnceAtOnce) {
    for (const Operation& op : kOperations) {
        harness->Sound().Clear();
        // std::invoke, not (sound->*op.play)(): g++ 12 with UBSan at -O0 calls through a wrong
        // object pointer for the latter (the sanitizer build crashed here).
        std::invoke(op.play, sound);
        EXPECT_EQ(played(), Groups{op.group}) << op.name;
        harness->RunSeconds(kAfterNote);  // lets the shot's note out of the way of the next row
    }
    EXPECT_FALSE(harness->Sound().Muted());
    EXPECT_EQ(harness->Haptics().Pulses(), 0) << "sound never vibrates";
}

TEST_F(SoundManagerTest, AShotsNoteFollowsItsLandingAfterATenthOfASecond) {
    sound->PlayAttact();
    harness->RunSeconds(kBeforeNote);
    EXPECT_EQ(played(), Groups{"scale_slicer_down"});
    harness->RunSeconds(kAfterNote - kBeforeNote);
    EXPECT_EQ(played(), (Groups{"scale_slicer_down", "a1"})) << "the first note of the game is the lowest";
    EXPECT_EQ(sound->spreadTime, 2);
}

TEST_F(SoundManagerTest, SuccessiveShotsClimbTheScaleAndTheThirteenthStartsItAgain) {
    for (int shot = 0; shot < 14; ++shot) shoot();
    Groups notes;
    for (const std::string& group : played())
        if (group != "scale_slicer_down") notes.push_back(group);
    Groups expected;
    for (int step = 1; step <= 12; ++step) expected.push_back("a" + std::to_string(step));
    expected.push_back("a1");
    expected.push_back("a2");
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(harness->Sound().Count("scale_slicer_down"), 14);
}

// The note a shot plays from any step, and the step after it.
TEST_F(SoundManagerTest, TheNoteFollowsTheStepAndAStepOutOfRangeStartsFromTheLowest) {
    const struct { int step; const char* note; int after; } cases[] = {
        {0, "a1", 2}, {1, "a1", 2}, {2, "a2", 3}, {7, "a7", 8}, {11, "a11", 12},
        {12, "a12", 13}, {13, "a1", 2}, {40, "a1", 2}, {-3, "a1", 2},
    };
    for (const auto& c : cases) {
        harness->Sound().Clear();
        sound->spreadTime = c.step;
        shoot();
        EXPECT_EQ(played(), (Groups{"scale_slicer_down", c.note})) << "step " << c.step;
        EXPECT_EQ(sound->spreadTime, c.after) << "step " << c.step;
    }
}

TEST_F(SoundManagerTest, SetSpreadOrignStartsTheNextLevelFromTheLowestNote) {
    for (int shot = 0; shot < 5; ++shot) shoot();
    EXPECT_EQ(played().back(), "a5");
    sound->SetSpreadOrign();
    EXPECT_EQ(sound->spreadTime, 1);
    shoot();
    EXPECT_EQ(played().back(), "a1");
    shoot();
    EXPECT_EQ(played().back(), "a2");
}

TEST_F(SoundManagerTest, NotesWaitingTogetherEachTakeTheNextStepInTurn) {
    sound->PlayAttact();
    sound->PlayAttact();
    harness->RunFrames(1);
    sound->PlayAttact();
    // The level ends while they wait: they play from the reset step.
    sound->SetSpreadOrign();
    harness->RunSeconds(kAfterNote);
    EXPECT_EQ(played(), (Groups{"scale_slicer_down", "scale_slicer_down", "scale_slicer_down", "a1", "a2", "a3"}));
    EXPECT_EQ(sound->spreadTime, 4);
}

TEST_F(SoundManagerTest, WithSoundOffNothingIsAskedForAndTheScaleHoldsItsStep) {
    shoot();
    shoot();
    ASSERT_EQ(sound->spreadTime, 3);
    harness->Sound().Clear();

    ApplicationModel::ChangeMusic();  // the settings popup turns sound off
    ASSERT_FALSE(ApplicationModel::MusicOn());
    harness->RunFrames(1);
    EXPECT_TRUE(harness->Sound().Muted()) << "what still rings is cut";
    for (const Operation& op : kOperations) std::invoke(op.play, sound);
    harness->RunSeconds(kBetweenShots);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(sound->spreadTime, 3);

    ApplicationModel::ChangeMusic();
    sound->PlayButtonClick();  // in the same frame as the switch: heard, not only asked for
    EXPECT_EQ(harness->Sound().Heard(), Groups{"rotate"});
    shoot();
    EXPECT_EQ(played().back(), "a3") << "the scale goes on from where it stopped";
}

// The switch is read when the note is due, not when the shot lands.
TEST_F(SoundManagerTest, ANoteSoundsWhenTheSwitchIsOnAtTheEndOfItsWait) {
    const struct { bool onAtShot, onWhenDue; Groups asked; int stepAfter; } cases[] = {
        {true, true, {"scale_slicer_down", "a1"}, 2},
        {true, false, {"scale_slicer_down"}, 1},
        {false, true, {"a1"}, 2},
        {false, false, {}, 1},
    };
    for (const auto& c : cases) {
        harness->Sound().Clear();
        sound->SetSpreadOrign();
        if (ApplicationModel::MusicOn() != c.onAtShot) ApplicationModel::ChangeMusic();
        sound->PlayAttact();
        harness->RunSeconds(kBeforeNote);
        if (ApplicationModel::MusicOn() != c.onWhenDue) ApplicationModel::ChangeMusic();
        harness->RunSeconds(kAfterNote);
        EXPECT_EQ(played(), c.asked) << c.onAtShot << " " << c.onWhenDue;
        EXPECT_EQ(sound->spreadTime, c.stepAfter) << c.onAtShot << " " << c.onWhenDue;
    }
}

TEST_F(SoundManagerTest, AStoredSoundOffSilencesTheGameFromTheStart) {
    std::shared_ptr<platform::KeyValueStore> store = platform::CreateMemoryStore();
    store->SetInt("IsMusicOn", 0);
    platform::HarnessOptions options;
    options.store = store;
    harness.reset();
    boot(options);
    EXPECT_TRUE(harness->Sound().Muted());
    shoot();
    sound->PlayGameWin();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(sound->spreadTime, 0);
}

TEST_F(SoundManagerTest, TheFirstServiceOutlivesSceneChangesWithItsStepAndWaitingNote) {
    withOwnCopy = true;
    shoot();
    shoot();
    sound->PlayAttact();
    changeScene();
    changeScene();
    ASSERT_EQ(builds, 3);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(sound->gameObject()->GetScene(), SceneManager::GetPersistentScene());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies.back()->gameObject()->GetScene(), SceneManager::GetActiveScene())
        << "a scene's own copy claims nothing and goes with its scene";
    harness->RunSeconds(kAfterNote);
    EXPECT_EQ(played().back(), "a3") << "the note waiting across the change still sounds";
    EXPECT_EQ(sound->spreadTime, 4);
    EXPECT_EQ(SoundManager::Install(), sound) << "installing again keeps the first";
}

TEST_F(SoundManagerTest, EveryGroupTheServiceCanPlayHasARecipeOfTheGamesOwn) {
    for (const Operation& op : kOperations) std::invoke(op.play, sound);
    for (int shot = 0; shot < 13; ++shot) shoot();
    std::set<std::string> groups(played().begin(), played().end());
    EXPECT_EQ(groups.size(), std::size(kOperations) + 12) << "fifteen effects and twelve notes";
    const platform::ToneRecipeBook& recipes = services::SoundRecipes();
    for (const std::string& group : groups) EXPECT_TRUE(recipes.count(group)) << group << " has no recipe";
}

}  // namespace
