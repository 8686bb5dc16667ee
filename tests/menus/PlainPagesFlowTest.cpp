// Every row of the game scene's page flow that starts on a page or popup: the pages the scene
// builder makes, their buttons tapped where they show, handing play to a recording level driver.
// The rows that start in the in-game page (a level won or lost) are the level driver's own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menus/HomePage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/SkinPage.hpp"
#include "progress/ApplicationModel.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

struct FlowRow {
    const char* name;
    MenuPages from;
    // The button tapped, under the page's object (or the settings popup's when `inSettings`);
    // empty: no tap (the page goes on by itself).
    const char* button;
    MenuPages to;
    std::vector<std::string> driverCalls;
    std::optional<bool> videoWatched;  // a video is ready and ends so
    bool inSettings;
    int deadCount;
};

// clang-format off
const FlowRow kRows[] = {
    {"HomePlay", MenuPages::HomePage, "Container/Play", MenuPages::InGamePage, {"GameStart"}, std::nullopt, false, 0},
    {"HomeSkins", MenuPages::HomePage, "Container/Skins", MenuPages::SkinPage, {}, std::nullopt, false, 0},
    {"SkinsBack", MenuPages::SkinPage, "Container/Back", MenuPages::HomePage, {}, std::nullopt, false, 0},
    {"ReviveWatched", MenuPages::ReveivePage, "Container/Continue", MenuPages::InGamePage, {"GameContinue"}, true, false, 0},
    {"ReviveClosedEarly", MenuPages::ReveivePage, "Container/Continue", MenuPages::FailPage, {"Dead"}, false, false, 0},
    {"ReviveNoThanks", MenuPages::ReveivePage, "Container/NoThanks", MenuPages::FailPage, {"Dead"}, std::nullopt, false, 0},
    {"LevelFinishGoesOn", MenuPages::LevelFinish, "", MenuPages::InGamePage, {"GameInit", "GameStart"}, std::nullopt, false, 0},
    {"WinNext", MenuPages::WinPage, "Container/NormalStage/Next", MenuPages::HomePage, {"GameInit"}, std::nullopt, false, 0},
    {"FailRetry", MenuPages::FailPage, "Container/Retry", MenuPages::InGamePage, {"GameInit", "GameStart"}, std::nullopt, false, 0},
    {"FailSkipWatched", MenuPages::FailPage, "Container/Skip", MenuPages::HomePage, {"GameSkip"}, true, false, 2},
    {"FailSkipClosedEarly", MenuPages::FailPage, "Container/Skip", MenuPages::InGamePage, {"GameInit", "GameStart"},
     false, false, 2},
    {"SettingsHome", MenuPages::InGamePage, "Background/Card/Home", MenuPages::HomePage, {"BackHome", "GameInit"},
     std::nullopt, true, 0},
};
// clang-format on

class PageFlowTest : public PlainPagesTest, public ::testing::WithParamInterface<FlowRow> {};

TEST_P(PageFlowTest, TheButtonLeadsToItsPage) {
    const FlowRow& row = GetParam();
    driver()->DeadCount = row.deadCount;
    if (row.videoWatched) {
        video_->SetReady(true);
        video_->SetAutoResult(*row.videoWatched);
    }
    if (!*row.button) {
        // The page goes on by itself: watch it from the moment it is asked for.
        ui()->ChangePage(row.from, "unknow");
        ASSERT_TRUE(runUntilShown(row.to));
        EXPECT_EQ(journal_.calls, row.driverCalls);
        return;
    }
    showPage(row.from);
    platform::Component* owner = page(row.from);
    if (row.inSettings) {
        ui()->SettingPopUpInGameShow();
        harness_->RunSeconds(1.0);
        owner = pages_.settings;
    }
    journal_.calls.clear();
    tap(owner, row.button);
    ASSERT_TRUE(runUntilShown(row.to)) << "still on " << menus::MenuPageName(ui()->currentPageIndex);
    EXPECT_EQ(ui()->currentPageIndex, row.to);
    EXPECT_FALSE(page(row.from)->IsShown());
    EXPECT_EQ(journal_.calls, row.driverCalls);
}

INSTANTIATE_TEST_SUITE_P(EveryPageRow, PageFlowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FlowRow>& info) { return std::string(info.param.name); });

TEST_F(PlainPagesTest, TheHomePageWaitsForATapUntilPlayOrSkins) {
    showPage(MenuPages::HomePage);
    EXPECT_TRUE(driver()->WaitToTap);
    EXPECT_EQ(harness_->Analytics().Count("home_page_show"), 1);
    tap(pages_.home, "Container/Skins");
    EXPECT_FALSE(driver()->WaitToTap);
    ASSERT_TRUE(runUntilShown(MenuPages::SkinPage));
    tap(pages_.skins, "Container/Back");
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_TRUE(driver()->WaitToTap);
    tap(pages_.home, "Container/Play");
    EXPECT_FALSE(driver()->WaitToTap);
    EXPECT_EQ(harness_->Analytics().Count("home_play_click"), 1);
    EXPECT_EQ(harness_->Sound().Count("rotate"), 2) << "skins, play: one click each; back plays none";
}

}  // namespace
}  // namespace plain_pages_test
