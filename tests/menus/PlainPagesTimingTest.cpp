// The plain pages in simulated time: the revive offer's five real seconds, the level-finish
// card's pace, the settings popup in the level, the zoo requests and the pages' words in every
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/GameModel.hpp"
#include "menus/HomePage.hpp"
#include "menus/LevelFinishPage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "menus/ReveivePage.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/WinPage.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"
#include "services/LocalizationController.hpp"
#include "services/QVSceneManager.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

// One simulated frame at 60 a second. The time checks below allow two or three of these, because
// an event is noticed at the end of a frame and not at its exact moment.
constexpr double kFrame = 1.0 / 60.0;

// True when some line begins with `start`: rfind from position 0 can match at index 0 and nowhere
// else. The rest of the line is free, so "duration: 5." accepts any decimals.
bool logged(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// The revive offer runs five real seconds from the moment it shows, whatever the game's time
// scale, and then the level is lost.
TEST_F(PlainPagesTest, TheReviveCountdownRunsFiveRealSecondsThenTheLevelIsLost) {
    for (float timeScale : {1.0f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        // Each scale gets a new world with an empty journal, so the counts of "Dead" start from
        // zero. At 0.25 a countdown on scaled time would need twenty real seconds, and the check
        // for 5.0 would fail.
        Start({});
        platform::Time::SetTimeScale(timeScale);
        ui()->ChangePage(MenuPages::ReveivePage, "unknow");
        ReveivePage* revive = pages_.revive;
        EXPECT_FALSE(revive->IsShown()) << "the page shows after its 0.3 s reveal";
        ASSERT_TRUE(harness_->RunUntil([&] { return revive->IsShown(); }, 600));
        const double shownAt = platform::Time::realtimeSinceStartup();
        EXPECT_EQ(journal_.Count("Dead"), 0);
        harness_->RunSeconds(2.5);
        // The ring shows the share of time left: 2.5 of 5 s gone leaves 1 - 2.5 / 5 = 0.5. The
        // tolerance of 0.02 is worth 0.1 s, or six frames.
        EXPECT_NEAR(revive->timeRatio->fillAmount, 0.5f, 0.02f);
        ASSERT_TRUE(harness_->RunUntil([&] { return journal_.Count("Dead") > 0; }, 600));
        EXPECT_NEAR(platform::Time::realtimeSinceStartup() - shownAt, 5.0, 3 * kFrame);
        EXPECT_EQ(journal_.Count("Dead"), 1);
        EXPECT_EQ(revive->timeRatio->fillAmount, 0.0f);
        EXPECT_TRUE(logged(logLines_, "duration: 5."));
        ASSERT_TRUE(runUntilShown(MenuPages::FailPage));
        // Longer than a whole countdown, so one that kept running or began again would have added
        // a second "Dead" by now.
        harness_->RunSeconds(6.0);
        EXPECT_EQ(journal_.Count("Dead"), 1) << "the countdown ends with its page";
    }
}

TEST_F(PlainPagesTest, TheNoThanksButtonComesThreeSecondsAfterTheVideoButton) {
    ui()->ChangePage(MenuPages::ReveivePage, "unknow");
    // Must stay after ChangePage. The page has already written its ball count by then, so the 5
    // checked at the end shows that this later 7 is not picked up.
    driver()->reviveBallNum = 7;
    ASSERT_TRUE(harness_->RunUntil([&] { return pages_.revive->IsShown(); }, 600));
    EXPECT_FALSE(pages_.revive->nothanksBtn->ActiveSelf());
    // The two waits bracket the three-second mark: still hidden at 2.9 s, showing at 3.1 s. That
    // leaves about six frames of slack on either side.
    harness_->RunSeconds(2.9);
    EXPECT_FALSE(pages_.revive->nothanksBtn->ActiveSelf());
    harness_->RunSeconds(0.2);
    EXPECT_TRUE(pages_.revive->nothanksBtn->ActiveSelf());
    EXPECT_EQ(pages_.revive->addBallNum->text, "5") << "written when the page was asked to show";
}

TEST_F(PlainPagesTest, TwoQuickPressesOnTheReviveOfferStartOneVideo) {
    video_->SetReady(true);
    ui()->ChangePage(MenuPages::ReveivePage, "unknow");
    harness_->RunSeconds(1.0);
    tap(pages_.revive, "Container/Continue");
    ASSERT_TRUE(video_->IsShowing());
    // Both handlers are called directly, so they run whatever a tap would hit while the video is
    // up. The page itself has to ignore them: a second video would add to the shown positions, and
    // "no thanks" would add to the journal.
    pages_.revive->OnContinueButtonClick();
    pages_.revive->OnNoThanksButtonClick();
    EXPECT_EQ(video_->ShownPositions(), std::vector<std::string>{"game_revive"});
    EXPECT_TRUE(journal_.calls.empty());
    // With the second already spent above, this goes well past the five seconds of the offer, so a
    // countdown still running would have logged "Dead".
    harness_->RunSeconds(6.0);
    EXPECT_EQ(journal_.Count("Dead"), 0) << "the countdown stopped at the press";
    ASSERT_TRUE(video_->FinishWatched());
    // Comparing the whole journal also proves that the two extra presses left nothing behind to be
    // carried out after the video.
    EXPECT_EQ(journal_.calls, std::vector<std::string>{"GameContinue"});
}

// The card needs no input: 0.6 s after it shows the next level is prepared, and play starts
// once its model is ready; the card shrinks away before the in-game page shows.
TEST_F(PlainPagesTest, TheLevelFinishCardGoesOnByItself) {
    // Set before the page is asked to show. The text and marks are checked below with no frame run
    // in between, so the page must have read both values during ChangePage itself.
    ApplicationModel::CurrentStage = 4;
    ApplicationModel::CurrentLevel = 2;
    ui()->ChangePage(MenuPages::LevelFinish, "unknow");
    LevelFinishPage* finish = pages_.levelFinish;
    const double shownAt = platform::Time::timeAsDouble();
    // The card starts at scale zero and has grown to full size half a second later, before the 0.6
    // s at which the next level is prepared.
    EXPECT_EQ(finish->levelFinish->transform()->localScale.x, 0.0f);
    EXPECT_EQ(finish->stageText->text, "Level 4");
    EXPECT_EQ(finish->levelMarks[1]->color, finish->levelMarks[0]->color) << "two levels of the stage are done";
    EXPECT_NE(finish->levelMarks[2]->color, finish->levelMarks[1]->color);
    harness_->RunSeconds(0.5);
    EXPECT_NEAR(finish->levelFinish->transform()->localScale.x, 1.0f, 1e-4f);
    ASSERT_TRUE(harness_->RunUntil([&] { return journal_.Count("GameInit") > 0; }, 120));
    EXPECT_NEAR(platform::Time::timeAsDouble() - shownAt, LevelFinishPage::NextLevelDelay, 2 * kFrame);
    // Checked on the frame where "GameInit" is first seen, so preparing the level and starting it
    // must fall on different frames.
    EXPECT_EQ(journal_.Count("GameStart"), 0) << "not before the model is ready";
    ASSERT_TRUE(harness_->RunUntil([&] { return journal_.Count("GameStart") > 0; }, 120));
    const double startedAt = platform::Time::timeAsDouble();
    EXPECT_TRUE(finish->IsShown());
    EXPECT_TRUE(finish->inAnimation) << "the shrink refuses other page changes";
    ASSERT_TRUE(runUntilShown(MenuPages::InGamePage));
    // Measured from "GameStart" to the in-game page standing still, so the wait between them is
    // the card's shrink and little else.
    EXPECT_NEAR(platform::Time::timeAsDouble() - startedAt, LevelFinishPage::CardSeconds, 2 * kFrame);
    EXPECT_EQ(journal_.calls, (std::vector<std::string>{"GameInit", "GameStart"}));
}

TEST_F(PlainPagesTest, TheSettingsPopupInTheLevelBlocksTouchesUntilContinue) {
    showPage(MenuPages::InGamePage);
    SettingPopUpController* popup = pages_.settings;
    ui()->SettingPopUpInGameShow();
    EXPECT_TRUE(driver()->IsBlockedTouch);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->HomeBtn->ActiveSelf());
    EXPECT_FALSE(popup->CloseBtn->ActiveSelf()) << "in the level, continue gives the touches back";
    harness_->RunSeconds(1.0);

    // Read and not assumed, so the test holds whichever way the switch starts. The first tap must
    // flip it and the second must bring it back.
    const bool musicBefore = ApplicationModel::MusicOn();
    tap(popup, "Background/Card/Voice/Rail");
    harness_->RunSeconds(0.5);
    EXPECT_NE(ApplicationModel::MusicOn(), musicBefore);
    // The knob rests at +KnobX for on and at -KnobX for off. If music was on before the tap, it is
    // off now and the knob is on the negative side.
    EXPECT_EQ(popup->SoundCircle->transform()->localPosition.x,
              musicBefore ? -SettingPopUpController::KnobX : SettingPopUpController::KnobX);
    tap(popup, "Background/Card/Voice/Rail");
    harness_->RunSeconds(0.5);
    EXPECT_EQ(ApplicationModel::MusicOn(), musicBefore);
    // The default of -1 tells a key that was never written from a stored 0, so this proves that
    // the switch was saved and not just changed in memory.
    EXPECT_EQ(harness_->Store().GetInt("IsMusicOn", -1), musicBefore ? 1 : 0);

    tap(popup, "Background/Card/Continue");
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(driver()->IsBlockedTouch) << "the tap that closed the popup must not shoot";
    // The block outlives the tap by a moment and then lifts by itself. A longer wait here would
    // hide a level that stays deaf to touches for too long.
    harness_->RunSeconds(0.12);
    EXPECT_FALSE(driver()->IsBlockedTouch);
    EXPECT_TRUE(journal_.calls.empty());
    EXPECT_EQ(ui()->currentPageIndex, MenuPages::InGamePage);
}

TEST_F(PlainPagesTest, TheSettingsPopupAtHomeHasOnlyItsSwitches) {
    showPage(MenuPages::HomePage);
    tap(pages_.home, "Container/Setting");
    EXPECT_EQ(harness_->Analytics().Count("home_setting_click"), 1);
    EXPECT_TRUE(pages_.settings->IsOpen());
    EXPECT_FALSE(pages_.settings->ContinueBtn->ActiveSelf());
    EXPECT_FALSE(pages_.settings->HomeBtn->ActiveSelf());
    EXPECT_FALSE(driver()->IsBlockedTouch);
    // Its way out is the close button, big enough for a thumb.
    ASSERT_TRUE(pages_.settings->CloseBtn->ActiveSelf());
    const glm::vec2 size = pages_.settings->CloseBtn->GetComponent<platform::RectTransform>()->Size();
    // The shorter side is measured, so a button that is wide but thin would fail.
    EXPECT_GE(std::min(size.x, size.y), 120.0f);
    harness_->RunSeconds(1.0);
    // The tap that opened the popup may have clicked already, so the close button is judged by the
    // difference and not by the total.
    const int clicks = harness_->Sound().Count("rotate");
    tap(pages_.settings, "Background/Card/Close");
    EXPECT_FALSE(pages_.settings->IsOpen());
    EXPECT_EQ(harness_->Sound().Count("rotate"), clicks + 1);
    EXPECT_EQ(ui()->currentPageIndex, MenuPages::HomePage);
}

// Until the zoo scenes exist a zoo request logs one line and the game scene is entered again,
// as after a visit, with the model's InitType as the page set it.
TEST_F(PlainPagesTest, TheZooRequestsGoThroughTheSceneSwitcherAndComeBack) {
    struct ZooCase {
        const char* name;
        MenuPages from;
        const char* button;
        const char* orign;
        const char* event;  // logged by the press, or ""
    };
    const ZooCase cases[] = {
        {"animal win", MenuPages::WinPage, "Container/AnimalStage/Zoo", "win", ""},
        {"home", MenuPages::HomePage, "Container/ZooGroup/Zoo", "home", "home_zoo_click"},
    };
    for (const ZooCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        // An animal stage won (the win page moves on to the next animal), or one animal rescued.
        ApplicationModel::CurrentStageType = c.from == MenuPages::WinPage ? int(StageType::AnimalSatge) : 1;
        // Both rows reach the tap with one animal rescued, the win row because its page moves the
        // index on from 0. That is why each expects zoo 0 further down.
        ApplicationModel::CurrentAnimalIndex = c.from == MenuPages::WinPage ? 0 : 1;
        ApplicationModel::CurrentZooIndex = 1;
        showPage(c.from);
        tap(page(c.from), c.button);
        // The zoo is asked for only once the loading cover has shut over the screen (0.7 s).
        ASSERT_NE(pages_.zooLoading, nullptr);
        EXPECT_TRUE(pages_.zooLoading->gameObject()->ActiveSelf());
        EXPECT_FALSE(logged(logLines_, "zoo scene Scene0 is not built yet"));
        // Just past the 0.7 s cover, by three frames. Together with the log check before it, this
        // pins the request to the moment the cover has shut.
        harness_->RunSeconds(0.75);
        EXPECT_EQ(GameModel::Instance()->InitType, c.orign);
        // An empty string marks a row with no analytics event, and its count is then left
        // unchecked.
        if (*c.event) {
            EXPECT_EQ(harness_->Analytics().Count(c.event), 1);
        }
        QVSceneManager* switcher = QVSceneManager::Instance();
        ASSERT_NE(switcher, nullptr);
        EXPECT_EQ(switcher->orign, c.orign);
        EXPECT_EQ(switcher->currentZooIndex, 0) << "the zoo of the animal just rescued";
        EXPECT_TRUE(logged(logLines_, "zoo scene Scene0 is not built yet"));
        // Start sets the count to zero and its boot builds the scene once, so two means exactly
        // one return to the game scene.
        ASSERT_TRUE(harness_->RunUntil([&] { return scenesBuilt_ == 2; }, 10));
        harness_->RunFrames(2);
        EXPECT_EQ(switcher->_currentScene, QVSceneManager::MainSceneName);
        ASSERT_NE(ui(), nullptr) << "the game scene's pages are built again";
        // The builder has filled pages_ again by now, so this compares the new scene's switcher
        // with the new scene's home page.
        EXPECT_EQ(ui()->GetPage(MenuPages::HomePage), pages_.home);
    }
}

TEST_F(PlainPagesTest, TheLockedZooButtonOnlyFloatsItsHint) {
    // With no animal rescued the zoo is locked, and the cover over its button must show.
    ApplicationModel::CurrentAnimalIndex = 0;
    showPage(MenuPages::HomePage);
    EXPECT_TRUE(pages_.home->zooZheZhao->ActiveSelf());
    tap(pages_.home, "Container/ZooGroup/Zoo");
    EXPECT_TRUE(pages_.home->zooLockText->ActiveSelf());
    EXPECT_EQ(harness_->Analytics().Count("home_zoo_click"), 0);
    EXPECT_EQ(GameModel::Instance()->InitType, "first");
    // Long enough for the hint to fade, and also well past the 0.7 s of a loading cover, so the
    // build count below would have risen if the tap had asked for the zoo.
    harness_->RunSeconds(3.0);
    EXPECT_FALSE(pages_.home->zooLockText->ActiveSelf());
    EXPECT_EQ(scenesBuilt_, 1);
}

TEST_F(PlainPagesTest, TheHomePageNamesTheStageOrShowsItsBadge) {
    struct BadgeCase {
        StageType type;
        int stage;
        const char* levelText;
        bool boss;
        bool animal;
    };
    const BadgeCase cases[] = {
        {StageType::NormalStage, 7, "Level 7", false, false},
        {StageType::BossStage, 10, "Level 10", true, false},
        {StageType::AnimalSatge, 8, "", false, true},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.stage);
        ApplicationModel::CurrentStageType = int(c.type);
        ApplicationModel::CurrentStage = c.stage;
        // The world is not restarted between rows, so from the second row on the home page is
        // already current. It must still refresh its text and badge when asked to show again.
        showPage(MenuPages::HomePage);
        HomePage* home = pages_.home;
        EXPECT_EQ(home->level->text, c.levelText);
        platform::GameObject* badge = home->specialStage.get();
        EXPECT_EQ(badge->ActiveSelf(), c.boss || c.animal);
        EXPECT_EQ(badge->transform()->GetChild(0)->GetGameObject()->ActiveSelf(), c.boss);
        // ActiveSelf ignores the parent. In the normal row the badge itself is off while its
        // second child is still switched on, hence !c.boss here and not c.animal.
        EXPECT_EQ(badge->transform()->GetChild(1)->GetGameObject()->ActiveSelf(), !c.boss);
    }
}

// Every word the pages show is in every language's file (and in its own font in Russian).
TEST_F(PlainPagesTest, EveryWordOfThePagesIsTranslatedInEveryLanguage) {
    for (const char* language :
         {"English", "Russian", "ChineseTraditional", "Portuguese", "Spanish", "German", "French"}) {
        SCOPED_TRACE(language);
        platform::HarnessOptions options;
        // The language has to be in the options before Start, because the scene's texts are
        // translated as they are made.
        options.systemLanguage = language;
        Start(options);
        // Start installs a new video provider on each pass, so readiness has to be set again every
        // time.
        video_->SetReady(true);
        driver()->DeadCount = 2;
        // Every panel: normal, reward, animal and boss wins; the fail page with its skip.
        const std::pair<int, StageType> wins[] = {{1, StageType::NormalStage},
                                                  {8, StageType::NormalStage},
                                                  {3, StageType::AnimalSatge},
                                                  {5, StageType::BossStage}};
        for (const auto& [stage, type] : wins) {
            // Stage and type are set before each show, as the win page picks its panel from them.
            // Translation complaints from all four wins gather in the same list.
            ApplicationModel::CurrentStage = stage;
            ApplicationModel::CurrentStageType = int(type);
            showPage(MenuPages::WinPage);
        }
        ApplicationModel::CurrentStageType = int(StageType::NormalStage);
        ApplicationModel::CurrentAnimalPercent = 0;
        for (MenuPages p : {MenuPages::HomePage, MenuPages::LevelFinish, MenuPages::ReveivePage, MenuPages::FailPage,
                            MenuPages::SkinPage}) {
            // The level-finish card goes on by itself and the revive offer runs out: each
            // needs only to show once.
            ui()->ChangePage(p, "unknow");
            ASSERT_TRUE(runUntilShown(p)) << menus::MenuPageName(p);
        }
        ui()->SettingPopUpInGameShow();
        harness_->RunFrames(2);
        // The texts that have not shown yet (a badge, the lock hint) still hold their keys.
        platform::GameObject* canvas = pages_.home->gameObject()->transform()->Parent()->GetGameObject();
        // The argument `true` takes in inactive objects as well. Looking up a key that is still
        // untranslated makes the store report it if the language lacks it, so hidden texts are
        // tested without being shown.
        for (LocalizationController* text : canvas->GetComponentsInChildren<LocalizationController>(true))
            if (!text->IsTranslated()) I18n::Instance().__(text->gameObject()->GetComponent<platform::Text>()->text);
        // Compared with an empty list instead of calling empty(), so that a failure prints the
        // missing lines.
        EXPECT_EQ(missingTranslations_, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace plain_pages_test

namespace plain_pages_test {
namespace {

// The open zoo button points at the zoo that asks for the player, and draws attention then.
TEST_F(PlainPagesTest, TheZooButtonOpensTheZooThatAsksForThePlayer) {
    struct AimCase {
        const char* name;
        int coins;
        int zoo1AnimalLevel;  // 1: its first animal upgrade is free (a video offer)
        int aim;
        bool attention;
    };
    // The last two rows expect the same zoo, index 1, and differ in the free upgrade alone. The
    // attention flag is what tells a zoo that asks for the player from the fallback to the last
    // one built.
    const AimCase cases[] = {
        {"a zoo to buy", 1000000, 0, 0, true},
        {"a free upgrade", 0, 1, 1, true},
        {"nothing to do: the last zoo built", 0, 0, 1, false},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        // These values go in after Start, which runs ApplicationModel::Init, and before showPage,
        // since the aim is checked right after the page has shown.
        ApplicationModel::CurrentAnimalIndex = 2;
        ApplicationModel::CurrentZooIndex = 2;
        ApplicationModel::CurrentCoin = c.coins;
        ApplicationModel::GetZooLevelByIndex(1)[1] = c.zoo1AnimalLevel;
        showPage(MenuPages::HomePage);
        EXPECT_EQ(pages_.home->aimZooIndex, c.aim);
        EXPECT_FALSE(pages_.home->zooZheZhao->ActiveSelf());
        // Drawing attention means a tween running on the button's object, so the row with nothing
        // to do expects the button to be at rest.
        EXPECT_EQ(platform::IsTweening(pages_.home->zooButton->gameObject()), c.attention);
        tap(pages_.home, "Container/ZooGroup/Zoo");
        harness_->RunSeconds(0.75);  // behind the loading cover
        ASSERT_NE(QVSceneManager::Instance(), nullptr);
        // Follows the aim to its end: the index the home page worked out must be the one the scene
        // switcher receives after the tap.
        EXPECT_EQ(QVSceneManager::Instance()->currentZooIndex, c.aim);
    }
}

}  // namespace
}  // namespace plain_pages_test
