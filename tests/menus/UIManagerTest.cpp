// The game scene's page switcher on a scene of seven small test pages, each with its own clip
// set-up, switched by tapping their buttons as the real pages' handlers will.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "hud/GameNumController.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/UIManager.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using menu_test::TestPage;
using platform::GameObject;

namespace {

// One frame at 60 per second. Timing checks allow two of these, about 0.033 s, because clips end
// on frame boundaries.
constexpr float kFrame = 1.0f / 60.0f;

struct ClipLength {
    const char* name;
    float seconds;
};

// How each page animates: no animation component, a component with 0..3 clips (open, hide,
// idle). Every combination a page may have shows up once, so the rows of the page flow below
// cross them.
struct PageSetup {
    MenuPages page;
    // False leaves the page without an animation component. True with an empty clip list is a
    // different case, a component with nothing to play, which FailPage covers.
    bool hasAnimation;
    // Order matters: clips are added in this order, as open, hide, idle, and a page's behaviour
    // depends on how many it has.
    std::vector<ClipLength> clips;
};

// Built on first use and shared afterwards. The scene builder walks it twice, once to create the
// pages and once to fill the manager's table, so both passes see the same pages.
const std::vector<PageSetup>& pageSetups() {
    static const std::vector<PageSetup> setups = {
        {MenuPages::HomePage, true, {{"open", 0.5f}, {"hide", 0.25f}, {"idle", 0.4f}}},
        {MenuPages::InGamePage, false, {}},
        {MenuPages::LevelFinish, true, {{"open", 0.3f}, {"hide", 0.45f}}},
        {MenuPages::ReveivePage, true, {{"open", 0.3f}}},
        {MenuPages::WinPage, true, {{"open", 0.3f}, {"hide", 0.2f}, {"idle", 0.6f}}},
        {MenuPages::FailPage, true, {}},
        {MenuPages::SkinPage, true, {{"open", 0.2f}, {"hide", 0.3f}}},
    };
    return setups;
}

// The defaults give the ordinary scene: page components on roots that stay active, and a complete
// table.
struct SceneOptions {
    // The page component on the container itself instead of on an always-active page root.
    bool pageOnContainer = false;
    // A page the table leaves out.
    std::optional<MenuPages> missingPage;
};

// Builds a world of test pages around a real UIManager and records what happens in it. Pages and
// clips write to one shared log, so the order of events across different pages can be checked,
// while page-change events and the time of the last tap are kept separately. Tests that loop over
// cases call Start() again to get a clean world for each.
class PageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // A fresh world and scene; every page hidden, none current.
    void Start(SceneOptions options = {}) {
        // The old world goes first, so its teardown cannot touch the new one. The page and button
        // pointers led into that world and are cleared before build() fills them again.
        harness_.reset();
        harness_ = std::make_unique<platform::SceneHarness>();
        log_.clear();
        pageEvents_ = 0;
        pages_.fill(nullptr);
        buttons_.fill(nullptr);
        // options is captured by value because the builder can run again after Start() has
        // returned, when a test reloads MainScene.
        platform::SceneManager::RegisterScene("MainScene", [this, options](platform::Scene&) { build(options); });
        ASSERT_TRUE(harness_->Boot("MainScene"));
        EventManager::Instance().onPageChange.Subscribe([this] { ++pageEvents_; });
        // The manager is created by build() during the boot, so its instance can be fetched only
        // from here on.
        ui_ = UIManager::Instance();
        ASSERT_NE(ui_, nullptr);
    }

    void build(const SceneOptions& options) {
        GameObject* canvas = menu_test::CanvasRoot();
        for (const PageSetup& setup : pageSetups()) {
            // The enum value doubles as the index into pages_, buttons_ and next_, which are sized
            // by MenuPageCount.
            const int index = int(setup.page);
            const std::string name = menus::MenuPageName(setup.page);
            GameObject* root = menu_test::Element(name, canvas->transform(), {1080.0f, 1920.0f});
            // When both are the same object, hiding the page also switches off the page component
            // itself. Otherwise the root stays active and just the container below it is toggled.
            GameObject* container = options.pageOnContainer ? root : menu_test::Element("Container", root->transform());
            TestPage* page = root->AddComponent<TestPage>();
            page->log = &log_;
            page->name = name;
            page->container = container;
            if (setup.hasAnimation) {
                auto* clips = container->AddComponent<platform::ClipAnimation>();
                for (const ClipLength& clip : setup.clips)
                    clips->AddClip(menu_test::LoggedClip(&log_, name, clip.name, clip.seconds));
                // Pages set up without animation keep panelAnimation as it was, which is how
                // InGamePage differs from FailPage with its empty component.
                page->panelAnimation = clips;
            }
            // The button sits inside the container, so it is drawn and can be tapped only while
            // its page shows. The handler reads next_ at the moment of the tap, which lets one
            // button lead to a different page in each test.
            buttons_[index] = menu_test::MakeButton("Go", container->transform(), {0.0f, 0.0f}, [this, index] {
                // Stamped before the request, so the time until the new page's shownAt covers the
                // whole hiding phase.
                clickedAt_ = platform::Time::time();
                UIManager::Instance()->ChangePage(next_[index], "unknow");
            });
            container->SetActive(false);
            pages_[index] = page;
        }
        // The manager comes after the pages because its table takes pointers to them.
        GameObject* managerObject = GameObject::Create("UIManager");
        UIManager* manager = managerObject->AddComponent<UIManager>();
        for (const PageSetup& setup : pageSetups())
            if (setup.page != options.missingPage) manager->SetPage(setup.page, pages_[int(setup.page)]);
    }

    TestPage* page(MenuPages p) { return pages_[int(p)]; }
    // Waits until the current page has finished its clips.
    void settle() {
        // Also ends at once when no page is current. The limit turns a page that stays locked into
        // a failure instead of an endless loop.
        ASSERT_TRUE(harness_->RunUntil([this] { return !ui_->currentPage || !ui_->currentPage->inAnimation; }, 300));
    }
    // Makes `p` current and lets it finish opening; the log and counts start afresh.
    void showSettled(MenuPages p) {
        ui_->ChangePage(p, "unknow");
        settle();
        ASSERT_EQ(ui_->currentPage.get(), page(p));
        // Just the log and the event count are cleared; the shows and hides counters on the pages
        // run on from Start().
        log_.clear();
        pageEvents_ = 0;
    }
    // Taps the current page's button, which asks for `to`.
    void tapTo(MenuPages from, MenuPages to) {
        // Has to be set before the tap, since the button's handler reads it while the tap is
        // processed. The page being left must be showing, or its button has no drawn centre.
        next_[int(from)] = to;
        glm::vec2 at = menu_test::CentreOf(buttons_[int(from)]);
        harness_->Tap(at.x, at.y);
    }

    std::unique_ptr<platform::SceneHarness> harness_;
    UIManager* ui_ = nullptr;
    std::vector<std::string> log_;
    // Plain pointers to components owned by the scene, valid until that scene is replaced.
    std::array<TestPage*, menus::MenuPageCount> pages_{};
    std::array<platform::Button*, menus::MenuPageCount> buttons_{};
    std::array<MenuPages, menus::MenuPageCount> next_{};
    int pageEvents_ = 0;
    float clickedAt_ = 0.0f;
};

TEST_F(PageSwitchTest, TheFirstChangeShowsThePageAtOnce) {
    EXPECT_EQ(ui_->openPosition, "unknow");
    EXPECT_EQ(ui_->currentPage.get(), nullptr);
    // There is no page to hide first, so the new one is already shown when the call returns,
    // without a frame being run.
    ui_->ChangePage(MenuPages::HomePage, "start");
    EXPECT_EQ(ui_->currentPage.get(), page(MenuPages::HomePage));
    EXPECT_TRUE(page(MenuPages::HomePage)->IsShown());
    EXPECT_EQ(ui_->currentPageIndex, MenuPages::HomePage);
    // With no earlier page to name, the last index equals the current one.
    EXPECT_EQ(ui_->lastPageIndex, MenuPages::HomePage);
    EXPECT_EQ(ui_->openPosition, "start");
    EXPECT_EQ(pageEvents_, 1);
    EXPECT_EQ(page(MenuPages::HomePage)->hides, 0);
}

// Every row of the game scene's page flow, started by a tap on the page it leaves. The old page
// hides first: as long as its hide clip when it has two clips or more, at once otherwise.
TEST_F(PageSwitchTest, EveryRowOfThePageFlowHidesTheOldPageThenShowsTheNew) {
    struct Row {
        MenuPages from;
        MenuPages to;
        // Follows from the clip set-up: HomePage has a hide clip of 0.25 s, while ReveivePage has
        // just its open clip and so leaves in 0 s.
        float hideSeconds;
        const char* trigger;
    };
    const Row rows[] = {
        {MenuPages::HomePage, MenuPages::InGamePage, 0.25f, "play, or a tap while the home page waits"},
        {MenuPages::HomePage, MenuPages::SkinPage, 0.25f, "skin button"},
        {MenuPages::SkinPage, MenuPages::HomePage, 0.3f, "skins back button"},
        {MenuPages::InGamePage, MenuPages::LevelFinish, 0.0f, "level won, stage has levels left"},
        {MenuPages::InGamePage, MenuPages::WinPage, 0.0f, "level won otherwise"},
        {MenuPages::InGamePage, MenuPages::ReveivePage, 0.0f, "out of shots, revive offered"},
        {MenuPages::InGamePage, MenuPages::FailPage, 0.0f, "out of shots otherwise"},
        {MenuPages::ReveivePage, MenuPages::InGamePage, 0.0f, "revive video watched"},
        {MenuPages::ReveivePage, MenuPages::FailPage, 0.0f, "no thanks, video not completed, countdown out"},
        {MenuPages::LevelFinish, MenuPages::InGamePage, 0.45f, "next level ready"},
        {MenuPages::WinPage, MenuPages::HomePage, 0.2f, "next, no thanks, reward video, skip"},
        {MenuPages::FailPage, MenuPages::InGamePage, 0.0f, "retry, or skip video not completed"},
        {MenuPages::FailPage, MenuPages::HomePage, 0.0f, "skip video completed"},
        {MenuPages::InGamePage, MenuPages::HomePage, 0.0f, "settings popup home button"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(menus::MenuPageName(row.from) + " -> " + menus::MenuPageName(row.to) + ": " + row.trigger);
        // A new world for each row, so that counters, the log and half-finished clips from one row
        // cannot affect the next.
        Start();
        showSettled(row.from);
        tapTo(row.from, row.to);
        ASSERT_TRUE(harness_->RunUntil([&] { return page(row.to)->IsShown(); }, 120));
        // The tolerance of about 0.033 s is narrower than the 0.05 s between WinPage's and
        // HomePage's hide clips, so playing a clip of the wrong length would be noticed.
        EXPECT_NEAR(page(row.to)->shownAt - clickedAt_, row.hideSeconds, 2 * kFrame);
        EXPECT_FALSE(page(row.from)->IsShown());
        EXPECT_EQ(ui_->currentPage.get(), page(row.to));
        EXPECT_EQ(ui_->currentPageIndex, row.to);
        EXPECT_EQ(ui_->lastPageIndex, row.from);
        // A complete switch announces itself once, not separately for the hide and the show.
        EXPECT_EQ(pageEvents_, 1);
        ASSERT_GE(log_.size(), 2u);
        EXPECT_EQ(log_.front(), menus::MenuPageName(row.from) + ".Hide");
        const auto shown = std::find(log_.begin(), log_.end(), menus::MenuPageName(row.to) + ".Show");
        ASSERT_NE(shown, log_.end());
        // The old page's hide clip, when it has one, plays before the new page shows.
        const std::string hideClip = menus::MenuPageName(row.from) + " plays hide";
        if (row.hideSeconds > 0.0f) {
            // The search stops at the new page's Show entry, so a hide clip logged after it counts
            // as not found.
            EXPECT_NE(std::find(log_.begin(), shown, hideClip), shown);
        }
    }
}

TEST_F(PageSwitchTest, ARequestWhileTheOldPageHidesIsLostAndTheAcceptedOneCompletes) {
    showSettled(MenuPages::HomePage);
    tapTo(MenuPages::HomePage, MenuPages::InGamePage);
    // 0.1 s into a hide clip of 0.25 s, so the switch to InGamePage is accepted but not finished.
    // The check that follows confirms this before the second request is made.
    harness_->RunSeconds(0.1);
    ASSERT_TRUE(page(MenuPages::HomePage)->inAnimation);
    ui_->ChangePage(MenuPages::SkinPage, "late");
    EXPECT_EQ(ui_->openPosition, "late") << "the label is stored even when the request is dropped";
    ASSERT_TRUE(harness_->RunUntil([&] { return page(MenuPages::InGamePage)->IsShown(); }, 60));
    // Extra time for a queued request to surface. SkinPage's count of 0 shows afterwards that it
    // was dropped, not postponed.
    harness_->RunSeconds(1.0);
    EXPECT_EQ(ui_->currentPageIndex, MenuPages::InGamePage);
    EXPECT_EQ(page(MenuPages::SkinPage)->shows, 0);
    EXPECT_FALSE(page(MenuPages::HomePage)->IsShown());
    EXPECT_EQ(page(MenuPages::HomePage)->hides, 1);
    EXPECT_EQ(pageEvents_, 1);
}

TEST_F(PageSwitchTest, ARequestWhileThePageOpensIsDroppedNotQueued) {
    ui_->ChangePage(MenuPages::WinPage, "unknow");
    // The open clip's 0.3 s have passed by now, so it is the longer idle clip that still keeps the
    // page locked.
    harness_->RunSeconds(0.3);
    ASSERT_TRUE(page(MenuPages::WinPage)->inAnimation) << "the idle clip runs 0.6 s";
    ui_->ChangePage(MenuPages::HomePage, "unknow");
    // Well past the remaining 0.3 s of the idle clip, so a remembered request would have been
    // carried out by now.
    harness_->RunSeconds(1.0);
    EXPECT_EQ(ui_->currentPageIndex, MenuPages::WinPage);
    EXPECT_EQ(page(MenuPages::WinPage)->hides, 0);
    EXPECT_EQ(page(MenuPages::HomePage)->shows, 0);
    // Once the page rests, the same request goes through.
    ui_->ChangePage(MenuPages::HomePage, "unknow");
    ASSERT_TRUE(harness_->RunUntil([&] { return page(MenuPages::HomePage)->IsShown(); }, 60));
}

TEST_F(PageSwitchTest, AskingForTheCurrentPageShowsItAgainWithoutHidingIt) {
    showSettled(MenuPages::SkinPage);
    ui_->ChangePage(MenuPages::SkinPage, "unknow");
    // The whole log is compared: the page goes through Show again and replays its open clip, with
    // no Hide entry. SkinPage has two clips, so no idle clip follows.
    EXPECT_EQ(log_, (std::vector<std::string>{"SkinPage.Show", "SkinPage plays open"}));
    EXPECT_EQ(page(MenuPages::SkinPage)->hides, 0);
    EXPECT_TRUE(page(MenuPages::SkinPage)->IsShown());
    EXPECT_EQ(pageEvents_, 1);
    // The page counts as its own predecessor, because the request is handled as a change from
    // SkinPage to SkinPage.
    EXPECT_EQ(ui_->lastPageIndex, MenuPages::SkinPage);
}

// What a page plays when shown, and how long it refuses to be left, by its clips.
TEST_F(PageSwitchTest, ShowPlaysTheOpenClipThenTheIdleClipAndRefusesChangesUntilNothingPlays) {
    struct Case {
        MenuPages page;
        // The exact log expected straight after the request, before a frame has run.
        std::vector<std::string> plays;
        float lockedSeconds;  // inAnimation from Show on
    };
    const Case cases[] = {
        // Three clips: the idle clip follows at once (a clip play stops the others), so the idle
        // clip's length decides.
        {MenuPages::HomePage, {"HomePage.Show", "HomePage plays open", "HomePage plays idle"}, 0.4f},
        {MenuPages::WinPage, {"WinPage.Show", "WinPage plays open", "WinPage plays idle"}, 0.6f},
        // Exactly two clips: no idle clip; the open clip decides.
        {MenuPages::LevelFinish, {"LevelFinish.Show", "LevelFinish plays open"}, 0.3f},
        {MenuPages::ReveivePage, {"ReveivePage.Show", "ReveivePage plays open"}, 0.3f},
        // No clip, no animation: never locked.
        {MenuPages::FailPage, {"FailPage.Show"}, 0.0f},
        {MenuPages::InGamePage, {"InGamePage.Show"}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(menus::MenuPageName(c.page));
        Start();
        ui_->ChangePage(c.page, "unknow");
        // Taken right after the request, which shows the page within the call, so this is the
        // start of the lock.
        const float shownAt = platform::Time::time();
        EXPECT_EQ(log_, c.plays);
        EXPECT_EQ(page(c.page)->inAnimation, c.lockedSeconds > 0.0f);
        settle();
        // HomePage tells the two clips apart: its idle clip lasts 0.4 s and its open clip 0.5 s,
        // and the gap of 0.1 s is wider than the tolerance. Pages with no lock settle at once,
        // giving about 0.
        EXPECT_NEAR(platform::Time::time() - shownAt, c.lockedSeconds, 2 * kFrame);
    }
}

TEST_F(PageSwitchTest, AHideClipFinishesBeforeTheCallbackAndTheContainerGoesLast) {
    // With a hide clip the callback runs while the page still shows (the next page appears
    // before this one goes); without one the page is gone first.
    for (MenuPages p : {MenuPages::SkinPage, MenuPages::ReveivePage, MenuPages::InGamePage}) {
        SCOPED_TRACE(menus::MenuPageName(p));
        Start();
        showSettled(p);
        // Three states are needed: empty means the callback has not run, otherwise it holds
        // whether the page was still showing when it did.
        std::optional<bool> shownInCallback;
        // Hide is called on the page directly, without the manager, so the callback's timing is
        // seen without a next page being shown.
        page(p)->Hide([&] { shownInCallback = page(p)->IsShown(); });
        if (p == MenuPages::SkinPage) {
            EXPECT_FALSE(shownInCallback.has_value());
            EXPECT_TRUE(page(p)->inAnimation);
            ASSERT_TRUE(harness_->RunUntil([&] { return shownInCallback.has_value(); }, 60));
            EXPECT_TRUE(*shownInCallback);
            EXPECT_FALSE(page(p)->inAnimation);
        } else {
            ASSERT_TRUE(shownInCallback.has_value()) << "no hide clip: before Hide returns";
            EXPECT_FALSE(*shownInCallback);
        }
        // Both paths end with the container off. For SkinPage this holds as soon as the wait for
        // the callback is over, with no further frame needed.
        EXPECT_FALSE(page(p)->IsShown());
    }
}

TEST_F(PageSwitchTest, APageThatHidItselfCanStillBeLeft) {
    // The fail page's retry hides the page itself, and the level start then asks the switcher to
    // leave it: a page switched off has nothing to play and goes at once.
    Start({.pageOnContainer = true, .missingPage = std::nullopt});
    showSettled(MenuPages::SkinPage);
    // Goes past the manager, which still regards SkinPage as current. An empty callback is
    // accepted.
    page(MenuPages::SkinPage)->Hide(nullptr);
    ASSERT_TRUE(harness_->RunUntil([&] { return !page(MenuPages::SkinPage)->IsShown(); }, 60));
    ui_->ChangePage(MenuPages::InGamePage, "unknow");
    // Shown within the call itself. Had the old page played its hide clip again, this would have
    // come 0.3 s later.
    EXPECT_TRUE(page(MenuPages::InGamePage)->IsShown());
    EXPECT_EQ(ui_->currentPageIndex, MenuPages::InGamePage);
    EXPECT_EQ(ui_->lastPageIndex, MenuPages::SkinPage);
}

TEST_F(PageSwitchTest, APageMissingFromTheTableIsNeverShown) {
    Start({.pageOnContainer = false, .missingPage = MenuPages::SkinPage});
    showSettled(MenuPages::HomePage);
    // Capturing starts after the page has settled, so the text searched below comes from the
    // request and the second that follows.
    testing::internal::CaptureStderr();
    ui_->ChangePage(MenuPages::SkinPage, "unknow");
    harness_->RunSeconds(1.0);
    // Fetching the text also ends the capture, so it has to be called even if the content were of
    // no interest.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SkinPage"), std::string::npos);
    EXPECT_EQ(ui_->currentPage.get(), page(MenuPages::HomePage));
    EXPECT_TRUE(page(MenuPages::HomePage)->IsShown());
    // The missing entry is noticed before the current page is touched. Hiding first would leave
    // the player with no page at all.
    EXPECT_EQ(page(MenuPages::HomePage)->hides, 0);
    EXPECT_EQ(pageEvents_, 0);
}

TEST_F(PageSwitchTest, TheFirstManagerKeepsTheInstanceAndASecondOneGoes) {
    GameObject* second = GameObject::Create("UIManager2");
    second->AddComponent<UIManager>();
    // Checked before a frame runs: the newcomer must not take over the instance even for a moment.
    EXPECT_EQ(UIManager::Instance(), ui_);
    harness_->RunFrames(1);
    EXPECT_EQ(GameObject::Find("UIManager2"), nullptr) << "the newcomer destroys its own object";
    EXPECT_EQ(UIManager::Instance(), ui_);
}

TEST_F(PageSwitchTest, TheNextGameSceneBringsItsOwnManager) {
    // The id is copied now because the manager goes away with its scene. Ids are compared, not
    // pointers, since a new object may be given the old one's address.
    const uint64_t first = ui_->InstanceId();
    // Runs the registered builder again, which refills pages_ and buttons_ for the new scene.
    platform::SceneManager::LoadScene("MainScene");
    harness_->RunFrames(1);
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_NE(UIManager::Instance()->InstanceId(), first);
    // Goes through Instance() because ui_ still points to the manager of the scene that was left.
    UIManager::Instance()->ChangePage(MenuPages::InGamePage, "unknow");
    EXPECT_EQ(UIManager::Instance()->currentPageIndex, MenuPages::InGamePage);
}

// ---- The manager's other duties --------------------------------------------------------------

TEST_F(PageSwitchTest, TheBackgroundFollowsTheStageType) {
    GameObject* bg = menu_test::Element("GameBg", GameObject::Find("Canvas")->transform());
    ui_->gameBg = bg->AddComponent<platform::Image>();
    // Three separate sprites, so comparing pointers is enough to tell which one was chosen.
    for (int i = 0; i < 3; ++i) ui_->gameBgSpriteLst.push_back(std::make_shared<platform::Sprite>());
    const struct {
        StageType type;
        int picture;
    } cases[] = {{StageType::NormalStage, 0}, {StageType::BossStage, 1}, {StageType::AnimalSatge, 2}};
    for (const auto& c : cases) {
        ApplicationModel::CurrentStageType = int(c.type);
        ui_->RefreshGameBg();
        EXPECT_EQ(ui_->gameBg->sprite, ui_->gameBgSpriteLst[c.picture]) << "stage type " << int(c.type);
    }
    // A list too short for the stage leaves the picture as it is.
    ui_->gameBgSpriteLst.resize(1);
    // The stage type is still AnimalSatge from the loop's last pass, which asks for picture 2,
    // while the list now holds just one entry.
    ui_->RefreshGameBg();
    EXPECT_NE(ui_->gameBg->sprite, nullptr);
}

TEST_F(PageSwitchTest, TheLevelNumberDisplayIsSetUpBeforeItShows) {
    ui_->GameNumShow();  // no display set: nothing happens
    ui_->GameNumHide();
    GameObject* display = menu_test::Element("GameNum", GameObject::Find("Canvas")->transform());
    auto* numbers = display->AddComponent<GameNumController>();
    GameObject* percent = menu_test::Element("Percent", display->transform());
    numbers->percentText = percent->AddComponent<platform::Text>();
    GameObject* row = menu_test::Element("Level", display->transform());
    numbers->level = row;
    display->SetActive(false);
    ui_->gameNumController = numbers;
    ApplicationModel::CurrentStageType = int(StageType::NormalStage);

    numbers->percentText->text = "57%";
    ui_->GameNumShow();
    EXPECT_TRUE(display->ActiveSelf());
    EXPECT_EQ(numbers->percentText->text, "0%") << "set up before it shows";
    EXPECT_TRUE(row->ActiveSelf());
    ui_->GameNumHide();
    EXPECT_FALSE(display->ActiveSelf());
    ui_->GameNumFinishShow();
    EXPECT_TRUE(display->ActiveSelf());
    EXPECT_FALSE(row->ActiveSelf()) << "the stage name alone";
}

TEST_F(PageSwitchTest, PopupsAndOverlaysReachTheirComponentsAndMissingOnesDoWhatTheirAbsenceMeans) {
    // Nothing set: the overlays and popups do nothing, the zoo cover and the coin flight stand
    // aside (the coins are credited and the callbacks run at once).
    const int coins = ApplicationModel::CurrentCoin;
    std::vector<std::string> calls;
    ui_->LoadingShow();
    ui_->LoadingHide();
    ui_->SettingPopUpHomeShow();
    ui_->SettingPopUpInGameShow();
    ui_->TrySignInPopUpShow();
    ui_->RatePopUpShow();
    ui_->LovePopUpShow();
    ui_->ReviveAddBallPopUpShow(5);
    ui_->FlyCoin(30, [&] { calls.push_back("credited " + std::to_string(ApplicationModel::CurrentCoin - coins)); });
    ui_->FlyCoin(20, nullptr);
    ui_->ZooLoadingShow([&] { calls.push_back("load zoo"); });
    ui_->ZooLoadingHide([&] { calls.push_back("play on"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"credited 30", "load zoo", "play on"}));
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 50);

    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* loading = menu_test::Element("Loading", canvas->transform());
    loading->SetActive(false);
    ui_->Loading = loading;
    ui_->LoadingShow();
    EXPECT_TRUE(loading->ActiveSelf());
    ui_->LoadingHide();
    EXPECT_FALSE(loading->ActiveSelf());

    GameObject* popupRoot = menu_test::Element("SettingPopUp", canvas->transform());
    GameObject* background = menu_test::Element("Background", popupRoot->transform());
    background->SetActive(false);
    auto* settings = popupRoot->AddComponent<SettingPopUpController>();
    settings->background = background;
    ui_->settingPopUp = settings;
    ui_->SettingPopUpHomeShow();
    EXPECT_TRUE(background->ActiveSelf());
    EXPECT_FALSE(settings->isInGame);
    ui_->SettingPopUpInGameShow();
    EXPECT_TRUE(settings->isInGame);
}

}  // namespace
