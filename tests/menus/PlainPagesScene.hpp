#pragma once
// The game scene's plain pages for scene tests: "MainScene" with a canvas, the page switcher, the
// scene switcher, a stand-in in-game page, a bare ball model (for the start-up branch the pages
// set) and the pages the scene builder makes, handing play to a recording level driver
// (tests/support/RecordingGameManager.hpp) whose journal outlives the scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/UIManager.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/MainScenePages.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"
#include "tests/support/RecordingGameManager.hpp"

namespace plain_pages_test {

class PlainPagesTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }
    void TearDown() override;
    // A fresh world with `options` and the scene booted (SetUp starts one with the defaults).
    void Start(platform::HarnessOptions options);

    // The page switcher, level driver and pages of the scene now loaded.
    UIManager* ui() const { return UIManager::Instance(); }
    GameManager* driver() const { return GameManager::Instance(); }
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
    test_support::DriverJournal journal_;
    int scenesBuilt_ = 0;
    scenes::MainScenePages pages_;
    menu_test::TestPage* inGame_ = nullptr;
    ScriptedVideoProvider* video_ = nullptr;
    std::vector<std::string> logLines_;             // the diagnostic log
    std::vector<std::string> missingTranslations_;  // the translation store's complaints
};

}  // namespace plain_pages_test
