/*
 * Runs the in-level page inside a HudWorld and checks its danger warning, stage banner and
 * settings button. Shot counts go in through the driver, the page is shown, and simulated time is
 * moved on by fixed amounts so that a fade or a shrink can be read at a chosen moment. Table cases
 * build a new world for each row, so a running animation or a set flag does not reach the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/kit/ButtonClickSound.hpp"
#include "tests/hud/HudWorld.hpp"
#include "tests/support/RecordingPageSwitcher.hpp"

using namespace platform;
using hud_test::HudWorld;

TEST(InGamePageDanger, TheWarningFollowsTheShotsLeft) {
    struct Step {
        int shots;           // raised as the new count
        double thenSeconds;  // run afterwards
        bool shown;
        float alpha;         // -1: not checked
    };
    struct Case {
        const char* name;
        int startShots;
        std::vector<Step> steps;
    };
    // Times add up across the steps of a row. In the second row the count falls from 5 to 4 after
    // 0.5 s, and 0.47 s later alpha must be near 1: 0.97 s of one fade. A fade restarted by the
    // new count would only be about half way.
    const Case cases[] = {
        {"ten shots: no warning", 10, {{9, 0.5, false, -1}}},
        {"at five it fades in over a second",
         10,
         {{5, 0.0, true, 0.0f}, {5, 0.5, true, -1}, {4, 0.47, true, 1.0f}}},
        {"then it pulses down to 0.2 and back", 5, {{5, 1.0 + 0.78, true, 0.2f}, {4, 0.8, true, 1.0f}}},
        {"a revive to six or more hides it", 5, {{2, 0.3, true, -1}, {6, 0.0, false, -1}, {7, 1.0, false, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudWorld w;
        w.driver.SetBallNum(c.startShots);
        w.page->Show();
        EXPECT_FALSE(w.danger->gameObject()->ActiveSelf()) << "a showing starts without it";
        // Show has just hidden the warning, even for a start of 5, so the count is raised again to
        // give the steps their starting state.
        w.driver.SetBallNum(c.startShots);
        for (const Step& step : c.steps) {
            w.driver.SetBallNum(step.shots);
            w.h.RunSeconds(step.thenSeconds);
            EXPECT_EQ(w.danger->gameObject()->ActiveSelf(), step.shown) << step.shots << " shots";
            if (step.alpha >= 0.0f) {
                EXPECT_NEAR(w.danger->color.a, step.alpha, 0.05f) << step.shots << " shots";
            }
        }
    }
}

TEST(InGamePageDanger, ShowingThePageAgainStopsAndHidesIt) {
    HudWorld w;
    w.page->Show();
    w.driver.SetBallNum(3);
    w.h.RunSeconds(0.5);
    w.page->Show();
    EXPECT_FALSE(w.danger->gameObject()->ActiveSelf());
    // Two seconds outlasts the one-second fade, so this also catches a warning that comes back
    // after Show has hidden it.
    w.h.RunSeconds(2.0);
    EXPECT_FALSE(w.danger->gameObject()->ActiveSelf());
}

TEST(InGamePageBanner, BossAndAnimalStagesShowTheirChildOnceAndShrinkAwayAfterHalfASecond) {
    struct Case {
        StageType stage;
        bool shows;
        int child;
    };
    for (Case c : {Case{StageType::NormalStage, false, -1}, Case{StageType::BossStage, true, 0},
                   Case{StageType::AnimalSatge, true, 1}}) {
        SCOPED_TRACE(int(c.stage));
        HudWorld w;
        ApplicationModel::CurrentStageType = int(c.stage);
        w.page->Show();
        EXPECT_EQ(w.banner->ActiveSelf(), c.shows);
        if (!c.shows) continue;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(w.banner->transform()->GetChild(i)->GetGameObject()->ActiveSelf(), i == c.child);
        w.h.RunSeconds(0.45);  // in-back: it first swells a little, then shrinks
        EXPECT_TRUE(w.banner->ActiveSelf());
        EXPECT_LT(w.banner->transform()->localScale.x, 0.7f);
        // 0.45 s plus 0.07 s makes 0.52 s, just past the half second after which the banner must
        // be gone.
        w.h.RunSeconds(0.07);
        EXPECT_FALSE(w.banner->ActiveSelf());
        w.page->Show();  // every showing announces the stage again
        EXPECT_TRUE(w.banner->ActiveSelf());
        // The shrink left the scale well below 1, so a second showing has to restore it as well as
        // activate the banner.
        EXPECT_EQ(w.banner->transform()->localScale, glm::vec3(1.0f));
    }
}

TEST(InGamePageSettings, TheButtonOpensTheInLevelPopupOnlyWhenTheDriverIsIdle) {
    struct Case {
        const char* flag;
        // A pointer to member lets each row raise one flag of the manager through the same line of
        // test code.
        bool GameManager::*set;  // null: the driver idle
    };
    const Case cases[] = {{"idle", nullptr},
                          {"IsModelAction", &GameManager::IsModelAction},
                          {"IsBlockedTouch", &GameManager::IsBlockedTouch},
                          {"IsColoring", &GameManager::IsColoring}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        HudWorld w;
        int clicks = 0;
        menus::SetButtonClickSound([&] { ++clicks; });
        auto* pages = GameObject::Create("PageSwitcher")->AddComponent<test_support::RecordingPageSwitcher>();
        w.page->Show();
        if (c.set) w.driver.manager->*c.set = true;
        w.page->OnSettingBtnClick();
        // One number serves three checks: a refused press must open nothing, make no click sound
        // and log no event.
        const int opened = c.set ? 0 : 1;
        EXPECT_EQ(pages->Count("SettingPopUpInGameShow"), opened);
        EXPECT_EQ(clicks, opened);
        EXPECT_EQ(w.h.Analytics().Count("game_setting_click"), opened);
    }
}
