/*
 * Checks how the scene switcher turns an enclosure number into a zoo scene and how it moves
 * between the game scene and the zoo scenes. The first test calls the arithmetic on a bare
 * switcher. The others boot a game scene that creates a switcher each time it is built, keep the
 * first one, and record its onZooSceneLoaded events. A load request changes the switcher's own
 * fields at once, but the scene itself changes only when a frame is run, so the tests check the
 * fields first and the scene after RunFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/QVSceneManager.hpp"

namespace {

using platform::GameObject;
using platform::SceneManager;

std::string activeScene() { return SceneManager::GetActiveScene()->Name(); }

// The enclosure arithmetic, on a switcher of two zoo scenes of six.
TEST(QVSceneManagerIndexTest, EnclosuresMapToTheirZooSceneAndBeyondTheLastToItsLastEnclosure) {
    GameObject* holder = GameObject::Create("QVSceneManager");
    QVSceneManager* switcher = holder->AddComponent<QVSceneManager>();
    // Scene 0 holds enclosures 0 to 5 and scene 1 holds 6 to 11, so 7 is the second enclosure of
    // scene 1.
    switcher->ZooSceneCountLst = {6, 6};
    const struct { int zoo, scene, currentAfter; } cases[] = {
        {0, 0, -1}, {5, 0, -1}, {6, 1, -1}, {7, 1, -1}, {11, 1, -1},
        {12, 1, 11},  // beyond every scene: the last scene, at its last enclosure
        {40, 1, 11},
    };
    for (const auto& c : cases) {
        // The -1 is a marker. It survives a lookup that finds its scene, which shows that the
        // lookup writes currentZooIndex only when the number is beyond the last enclosure.
        switcher->currentZooIndex = -1;
        EXPECT_EQ(switcher->GetSceneIndexByZooIndex(c.zoo), c.scene) << c.zoo;
        EXPECT_EQ(switcher->currentZooIndex, c.currentAfter) << c.zoo;
    }

    // With uneven counts the scenes start at 0, 3 and 9. Enclosure 8 is the last of scene 1 and 9
    // the first of scene 2. There are 11 in all, so 11 is one too many and the index becomes 10.
    switcher->ZooSceneCountLst = {3, 6, 2};
    EXPECT_EQ(switcher->GetSceneIndexByZooIndex(8), 1);
    EXPECT_EQ(switcher->GetSceneIndexByZooIndex(9), 2);
    EXPECT_EQ(switcher->GetSceneIndexByZooIndex(11), 2);
    EXPECT_EQ(switcher->currentZooIndex, 10);

    switcher->ZooSceneCountLst.clear();
    switcher->setMaxIndex();
    EXPECT_EQ(switcher->currentZooIndex, 0) << "no scenes: never below 0";
}

// A game scene with the switcher in it, and zoo scenes that record how they were entered.
class QVSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This builder runs on every entry to the game scene, so each entry makes another
        // switcher. Instance() stays with the first, and built keeps them all for comparison.
        SceneManager::RegisterScene(QVSceneManager::MainSceneName, [this](platform::Scene&) {
            ++mainBuilds;
            GameObject* holder = GameObject::Create("QVSceneManager");
            QVSceneManager* made = holder->AddComponent<QVSceneManager>();
            made->ZooSceneCountLst = {6, 6};
            built.push_back(made);
        });
        ASSERT_TRUE(harness.Boot(QVSceneManager::MainSceneName));
        first = QVSceneManager::Instance();
        ASSERT_NE(first, nullptr);
        // The active scene is read inside the callback, so an entry also shows that the zoo scene
        // was already active when the event was raised.
        first->onZooSceneLoaded.Subscribe([this](int zoo, bool signBoard) {
            entries.push_back({activeScene(), zoo, signBoard});
        });
    }
    // A scene exists for the switcher only after this call. The test of a zoo scene that is
    // lacking depends on not making it.
    void registerZooScene(int area) {
        SceneManager::RegisterScene("Scene" + std::to_string(area), [](platform::Scene&) { GameObject::Create("ZooManager"); });
    }

    struct Entry {
        std::string scene;
        int zoo;
        bool signBoard;
        bool operator==(const Entry&) const = default;
    };

    platform::SceneHarness harness;
    int mainBuilds = 0;
    std::vector<QVSceneManager*> built;
    QVSceneManager* first = nullptr;
    std::vector<Entry> entries;
};

TEST_F(QVSceneManagerTest, TheFirstSwitcherOutlivesSceneChangesAndStaysTheInstance) {
    EXPECT_EQ(first->_currentScene, "MainScene");
    first->orign = "win";
    first->currentZooIndex = 4;
    first->LoadMainScene();
    EXPECT_EQ(activeScene(), "MainScene");
    // The count is still 1 because only the boot has built the scene so far.
    EXPECT_EQ(mainBuilds, 1) << "the switch waits for the end of a frame";
    harness.RunFrames(1);
    ASSERT_EQ(mainBuilds, 2);
    EXPECT_EQ(QVSceneManager::Instance(), first);
    EXPECT_NE(built.back(), first);
    EXPECT_EQ(first->gameObject()->GetScene(), SceneManager::GetPersistentScene());
    EXPECT_EQ(first->orign, "win");
    EXPECT_EQ(first->currentZooIndex, 4);
    EXPECT_EQ(built.back()->gameObject()->GetScene(), SceneManager::GetActiveScene())
        << "the copy of the later game scene stays in that scene";
    first->LoadMainScene();
    harness.RunFrames(1);
    EXPECT_EQ(mainBuilds, 3);
    EXPECT_EQ(QVSceneManager::Instance(), first);
}

TEST_F(QVSceneManagerTest, AZooRequestLoadsTheZooSceneAndPointsItAtTheEnclosure) {
    registerZooScene(0);
    registerZooScene(1);
    // Enclosure 7 lies in Scene1. The origin "win" makes the event's signBoard true; the "home"
    // requests further down give false.
    first->LoadZooSceneByZooIndex(7, "win");
    EXPECT_EQ(first->_lastScene, "MainScene");
    EXPECT_EQ(first->_currentScene, "Scene1");
    EXPECT_EQ(first->currentZooIndex, 7);
    EXPECT_EQ(first->orign, "win");
    EXPECT_TRUE(entries.empty());
    harness.RunFrames(1);
    EXPECT_EQ(activeScene(), "Scene1");
    EXPECT_EQ(entries, (std::vector<Entry>{{"Scene1", 7, true}}));

    // The zoo's own navigation, beyond the last enclosure: the last scene at its last one.
    first->LoadZooSceneByZooIndex(30, "home");
    harness.RunFrames(1);
    // The request was made from Scene1 and leads to Scene1 again, so the last and the current
    // scene are the same.
    EXPECT_EQ(first->_lastScene, "Scene1");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back(), (Entry{"Scene1", 11, false}));

    // Back to the game scene: no zoo entry, and the next zoo visit is told once again.
    first->LoadMainScene();
    harness.RunFrames(1);
    EXPECT_EQ(activeScene(), "MainScene");
    EXPECT_EQ(first->_currentScene, "MainScene");
    EXPECT_EQ(first->_lastScene, "Scene1");
    EXPECT_EQ(entries.size(), 2u);
    first->LoadZooSceneByZooIndex(2, "home");
    harness.RunFrames(1);
    EXPECT_EQ(entries.back(), (Entry{"Scene0", 2, false}));
    EXPECT_EQ(entries.size(), 3u);
}

TEST_F(QVSceneManagerTest, ANegativeIndexOpensTheLastBuiltEnclosure) {
    registerZooScene(0);
    registerZooScene(1);
    // CurrentZooIndex is one more than the last built enclosure: 8 opens 7 and 1 opens 0. With 0
    // the result is held at 0 instead of becoming -1.
    const struct { int currentZooIndex, enclosure; const char* scene; } cases[] = {
        {0, 0, "Scene0"},   // nothing built yet: the first enclosure
        {1, 0, "Scene0"},
        {8, 7, "Scene1"},
    };
    for (const auto& c : cases) {
        ApplicationModel::CurrentZooIndex = c.currentZooIndex;
        first->LoadZooSceneByZooIndex(-1, "home");
        harness.RunFrames(1);
        EXPECT_EQ(activeScene(), c.scene) << c.currentZooIndex;
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back(), (Entry{c.scene, c.enclosure, false})) << c.currentZooIndex;
    }
}

TEST_F(QVSceneManagerTest, AZooSceneTheGameLacksSaysSoOnceAndComesStraightBackToTheGameScene) {
    // The capture encloses just the request, so the message must be written during the call and
    // not in a later frame. Comparing the whole output also shows that it is written once.
    testing::internal::CaptureStderr();
    first->LoadZooSceneByZooIndex(7, "win");
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged, "zoo scene Scene1 is not built yet; staying in MainScene\n");
    // The fields end up as after a visit to the zoo and back, while the enclosure and origin keep
    // what was asked for.
    EXPECT_EQ(first->_lastScene, "Scene1") << "as the zoo's back button leaves it";
    EXPECT_EQ(first->_currentScene, "MainScene");
    EXPECT_EQ(first->currentZooIndex, 7);
    EXPECT_EQ(first->orign, "win");
    harness.RunFrames(1);
    EXPECT_EQ(activeScene(), "MainScene");
    EXPECT_EQ(mainBuilds, 2) << "the game scene is entered afresh, so its return from the zoo runs";
    EXPECT_TRUE(entries.empty());
}

}  // namespace
