#pragma once
// A page switcher that records what the level driver and the in-level page ask of the pages:
// page changes take effect at once, the loading overlay is a flag, the zoo cover's lift waits
// until the test runs `zooUncover`, and every call is logged by name (with its number, if any).
// For the tests of the folders below the pages, which reach them only through PageSwitcher.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/kit/MenuPages.hpp"
#include "menus/kit/PageSwitcher.hpp"

namespace test_support {

class RecordingPageSwitcher : public PageSwitcher {
public:
    std::vector<std::string> calls;  // "ChangePage HomePage", "LoadingHide", "ReviveAddBallPopUpShow 5"
    MenuPages currentPageIndex = MenuPages::HomePage;
    int pageChanges = 0;  // accepted ChangePage calls
    bool loadingShown = false;
    std::function<void()> zooUncover;  // the callback of the last ZooLoadingHide, not yet run

    void ChangePage(MenuPages _page, const std::string&) override {
        currentPageIndex = _page;
        ++pageChanges;
        calls.push_back("ChangePage " + menus::MenuPageName(_page));
    }
    void RefreshGameBg() override { calls.emplace_back("RefreshGameBg"); }
    void GameNumShow() override { calls.emplace_back("GameNumShow"); }
    void GameNumHide() override { calls.emplace_back("GameNumHide"); }
    void GameNumFreshLevel() override { calls.emplace_back("GameNumFreshLevel"); }
    void LoadingShow() override {
        loadingShown = true;
        calls.emplace_back("LoadingShow");
    }
    void LoadingHide() override {
        loadingShown = false;
        calls.emplace_back("LoadingHide");
    }
    void ZooLoadingHide(std::function<void()> callback) override {
        zooUncover = std::move(callback);
        calls.emplace_back("ZooLoadingHide");
    }
    void LovePopUpShow() override { calls.emplace_back("LovePopUpShow"); }
    void ReviveAddBallPopUpShow(int ballNum) override {
        calls.push_back("ReviveAddBallPopUpShow " + std::to_string(ballNum));
    }
    void SettingPopUpInGameShow() override { calls.emplace_back("SettingPopUpInGameShow"); }

    // How many calls named `name` (the whole entry) were logged.
    int Count(std::string_view name) const {
        int n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
};

}  // namespace test_support
