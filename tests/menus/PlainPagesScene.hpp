#pragma once
// The game scene's plain pages for scene tests: "MainScene" with a canvas, the page switcher, the
// scene switcher, a stand-in in-game page and the pages the scene builder makes, handing play to
// a recording level driver. The driver writes what the pages asked of it into a journal that
// outlives the scene (the scene is built again after a zoo visit) and answers as the level driver
// does: GameStart and GameContinue change to the in-game page, Dead to the fail page, GameSkip
// passes the level and goes home once the next model is ready, and a GameInit's model is ready
// half a second later.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/LevelDriver.hpp"
#include "menus/UIManager.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/MainScenePages.hpp"
#include "services/ScriptedVideoProvider.hpp"
#include "tests/menus/MenuTestScene.hpp"

namespace plain_pages_test {

// What the pages asked of the level driver.
struct DriverJournal {
    std::vector<std::string> calls;  // "GameInit", "GameStart", "GameContinue", "Dead", "GameSkip", "BackHome"
    bool waitToTap = false;
    bool blockedTouch = false;
    int deadCount = 0;
    int reviveBallNum = 5;
    int playerBallNum = 3;
    std::string initType = "first";
    int scenesBuilt = 0;

    int Count(const std::string& call) const;
};

// The recording level driver: a behaviour of the test scene (it lets prepared models become ready).
class RecordingDriver : public platform::Behaviour {
public:
    static constexpr float ModelReadySeconds = 0.5f;

    DriverJournal* journal = nullptr;

    // The hooks the pages are given.
    std::shared_ptr<menus::LevelDriver> MakeDriver();
    void Update() override;

private:
    struct Pending {
        float due;
        std::function<void()> modelReady;
    };
    void gameInit(std::function<void()> modelReady);
    std::vector<Pending> pending_;
};

class PlainPagesTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }
    void TearDown() override;
    // A fresh world with `options` and the scene booted (SetUp starts one with the defaults).
    void Start(platform::HarnessOptions options);

    // The page switcher and pages of the scene now loaded.
    UIManager* ui() const { return UIManager::Instance(); }
    AbstractMenuPage* page(MenuPages which) const { return ui()->GetPage(which); }
    // Makes `which` current and lets it finish its reveal (4 s).
    void showPage(MenuPages which);
    // The button at `path` under the page's object (e.g. "Container/Play"); fails the test when missing.
    platform::Button* buttonAt(platform::Component* owner, const std::string& path) const;
    // Taps the button at `path` under `owner` where it shows on screen.
    void tap(platform::Component* owner, const std::string& path);
    // Runs frames until `which` is current and shown; false after 10 s.
    bool runUntilShown(MenuPages which);

    std::unique_ptr<platform::SceneHarness> harness_;
    DriverJournal journal_;
    scenes::MainScenePages pages_;
    menu_test::TestPage* inGame_ = nullptr;
    ScriptedVideoProvider* video_ = nullptr;
    std::vector<std::string> logLines_;             // the diagnostic log
    std::vector<std::string> missingTranslations_;  // the translation store's complaints
};

}  // namespace plain_pages_test
