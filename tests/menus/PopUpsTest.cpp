// The love-it and rate popups, the back key's order over the game scene's popups and pages, the
// revive ring on its last frame, and the home page's word when progress is not kept: the scene
// builder's pages and popups, tapped where they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "menus/HomePage.hpp"
#include "menus/LoveItPopUp.hpp"
#include "menus/QuitPrompt.hpp"
#include "menus/RatePopUp.hpp"
#include "menus/ReveivePage.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

using platform::GameObject;

class PopUpsTest : public PlainPagesTest {
protected:
    RatePopUp* rate() const { return pages_.rate; }
    LoveItPopUp* love() const { return pages_.love; }
    // How many of the rating's lit stars and glints show.
    int litStars() const { return countShown(0); }
    int glints() const { return countShown(1); }
    // Taps star `index` (0..4) of the rating where it shows.
    void tapStar(int index) {
        tap(rate()->starParent->GetChildObject(index)->GetChildObject(2)->GetComponent<platform::Button>());
    }
    void tap(platform::Button* button) {
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = menu_test::CentreOf(button);
        harness_->Tap(at.x, at.y);
    }
    using PlainPagesTest::tap;

private:
    int countShown(int child) const {
        int shown = 0;
        GameObject* stars = rate()->starParent.get();
        for (int i = 0; i < stars->transform()->ChildCount(); ++i)
            if (stars->GetChildObject(i)->GetChildObject(child)->ActiveSelf()) ++shown;
        return shown;
    }
};

// The rate button after the player's choice: four or five stars, or none (the five it opens
// with), open the store page at the address the content names; three or fewer only close.
TEST_F(PopUpsTest, RatingWithFourOrMoreStarsOrNoneChosenOpensTheStorePage) {
    struct Case {
        const char* name;
        int star;  // -1: none pressed
        bool storePage;
    };
    const Case cases[] = {
        {"no star pressed", -1, true}, {"first star", 0, false}, {"third star", 2, false},
        {"fourth star", 3, true},      {"fifth star", 4, true},
    };
    const std::string address = RatePopUp::StorePageAddress();
    ASSERT_EQ(address.rfind("https://", 0), 0u) << address;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        ui()->RatePopUpShow();
        EXPECT_EQ(harness_->Store().GetInt("IsLoveIt", 0), 1) << "showing the rating uses up the question";
        harness_->RunSeconds(1.0);
        if (c.star >= 0) {
            tapStar(c.star);
            EXPECT_EQ(rate()->selectIndex, c.star);
            harness_->RunSeconds(0.5);
            EXPECT_EQ(litStars(), c.star + 1);
        }
        tap(rate(), "Background/Card/Rate");
        EXPECT_FALSE(rate()->IsOpen());
        EXPECT_EQ(harness_->StoreFront().StorePageOpened(), c.storePage ? 1 : 0);
        if (c.storePage) EXPECT_EQ(harness_->StoreFront().LastAddress(), address);
    }
}

// The stars light one by one, 0.03 s apart, from the first to the fifth; 0.8 s later a glint
// two stars wide runs across them, 0.02 s a step, and rests again. A pressed star stops it.
TEST_F(PopUpsTest, TheStarsLightInTurnAndTheGlintRunsUntilAStarIsPressed) {
    ui()->RatePopUpShow();
    EXPECT_EQ(rate()->selectIndex, 5);
    std::vector<int> lit{litStars()};
    for (int frame = 0; frame < 12; ++frame) {
        harness_->RunFrames(1);
        lit.push_back(litStars());
    }
    EXPECT_EQ(lit.front(), 1) << "the first star lights with the show";
    for (size_t i = 1; i < lit.size(); ++i) EXPECT_LE(lit[i] - lit[i - 1], 1) << "one star at a time, frame " << i;
    EXPECT_EQ(lit.back(), 5);
    // Four waits of 0.03 s, each ending on the first frame (of 1/60 s) at or past it.
    const auto allLit = std::find(lit.begin(), lit.end(), 5) - lit.begin();
    EXPECT_GE(allLit, 7);
    EXPECT_LE(allLit, 9);

    // The glint: never before its rest is over, never more than two stars at once, every star in a run.
    std::set<int> glinted;
    int most = 0;
    bool before = false;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s
        harness_->RunFrames(1);
        const double since = (frame + 13) / 60.0;
        most = std::max(most, glints());
        if (since < RatePopUp::GlintRest - 0.02) before = before || glints() > 0;
        GameObject* stars = rate()->starParent.get();
        for (int i = 0; i < 5; ++i)
            if (stars->GetChildObject(i)->GetChildObject(1)->ActiveSelf()) glinted.insert(i);
    }
    EXPECT_FALSE(before);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(glinted, (std::set<int>{0, 1, 2, 3, 4}));

    tapStar(1);
    for (int frame = 0; frame < 120; ++frame) {
        harness_->RunFrames(1);
        ASSERT_EQ(glints(), 0) << "frame " << frame << " after the press";
    }
    EXPECT_EQ(litStars(), 2);
}

// Love-it: "yes" leads to the rating only where the platform may ask for one now; otherwise,
// and on "not really", it only closes, and the question may come again after a later animal win.
TEST_F(PopUpsTest, LoveItYesOpensTheRatingOnlyWhereAReviewMayBeAsked) {
    struct Case {
        const char* name;
        const char* button;
        bool reviewAllowed;
        bool rateOpens;
    };
    const Case cases[] = {
        {"yes, review allowed", "Background/Card/Yes", true, true},
        {"yes, review not allowed", "Background/Card/Yes", false, false},
        {"not really", "Background/Card/Not", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        harness_->StoreFront().SetCanRequestReview(c.reviewAllowed);
        ApplicationModel::CouldShowRate = true;
        ui()->LovePopUpShow();
        EXPECT_FALSE(ApplicationModel::CouldShowRate) << "asked once per animal win";
        EXPECT_TRUE(love()->IsOpen());
        harness_->RunSeconds(0.5);
        tap(love(), c.button);
        EXPECT_FALSE(love()->IsOpen());
        EXPECT_EQ(rate()->IsOpen(), c.rateOpens);
        EXPECT_EQ(ApplicationModel::IsLoveIt, c.rateOpens ? 1 : 0);
        EXPECT_EQ(harness_->Store().GetInt("IsLoveIt", 0), c.rateOpens ? 1 : 0);
        EXPECT_EQ(harness_->Sound().Count("rotate"), 1);
        EXPECT_EQ(harness_->StoreFront().StorePageOpened(), 0);
    }
}

// One back press over each state of the game scene: the top popup closes as its own close
// button would, the skins page goes home, and with nothing to close the quit card opens.
TEST_F(PopUpsTest, TheBackKeyClosesTheTopPopupLeavesTheSkinsPageAndElseAsksToQuit) {
    struct Case {
        const char* name;
        MenuPages page;
        std::function<void()> open;
        std::function<void()> check;  // after the press and 0.2 s
        int clicks;                   // as the button it stands for: the skins page's back is silent
    };
    const Case cases[] = {
        {"rate over settings", MenuPages::HomePage,
         [this] {
             ui()->SettingPopUpHomeShow();
             ui()->RatePopUpShow();
         },
         [this] {
             EXPECT_FALSE(rate()->IsOpen());
             EXPECT_TRUE(pages_.settings->IsOpen()) << "one press, one popup";
             EXPECT_EQ(harness_->StoreFront().StorePageOpened(), 0);
         }, 1},
        {"love-it", MenuPages::HomePage, [this] { ui()->LovePopUpShow(); },
         [this] {
             EXPECT_FALSE(love()->IsOpen());
             EXPECT_FALSE(rate()->IsOpen()) << "the back key answers no";
         }, 1},
        {"settings at home", MenuPages::HomePage, [this] { ui()->SettingPopUpHomeShow(); },
         [this] { EXPECT_FALSE(pages_.settings->IsOpen()); }, 1},
        {"settings in a level", MenuPages::InGamePage, [this] { ui()->SettingPopUpInGameShow(); },
         [this] {
             EXPECT_FALSE(pages_.settings->IsOpen());
             EXPECT_FALSE(driver()->IsBlockedTouch) << "as continue: the level takes touches again";
             EXPECT_TRUE(journal_.calls.empty()) << "not the home button";
         }, 1},
        {"skins page", MenuPages::SkinPage, [] {},
         [this] {
             EXPECT_EQ(ui()->currentPageIndex, MenuPages::HomePage);
             EXPECT_EQ(QuitPrompt::Current(), nullptr);
         }, 0},
        {"home page", MenuPages::HomePage, [] {},
         [this] {
             EXPECT_NE(QuitPrompt::Current(), nullptr);
             EXPECT_EQ(ui()->currentPageIndex, MenuPages::HomePage);
         }, 0},
        {"a level with nothing open", MenuPages::InGamePage, [] {},
         [] { EXPECT_NE(QuitPrompt::Current(), nullptr); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        QuitPrompt::Install([] {});
        showPage(c.page);
        c.open();
        harness_->RunSeconds(1.0);
        const int clicks = harness_->Sound().Count("rotate");
        EXPECT_TRUE(platform::BackAction::Handle());
        harness_->RunSeconds(0.2);
        c.check();
        EXPECT_EQ(harness_->Sound().Count("rotate"), clicks + c.clicks);
        QuitPrompt::Uninstall();
    }
}

// The countdown's last frame usually ends past five seconds: the ring shows empty then, never
// less, and it is full before.
TEST_F(PopUpsTest, TheReviveRingStaysBetweenEmptyAndFullOnTheFrameItRunsOut) {
    platform::HarnessOptions options;
    options.frameTime = 0.07;  // 5 s is no whole number of frames
    Start(options);
    ui()->ChangePage(MenuPages::ReveivePage, "unknow");
    ASSERT_TRUE(harness_->RunUntil([&] { return pages_.revive->IsShown(); }, 60));
    float last = 1.0f;
    int frames = 0;
    while (journal_.Count("Dead") == 0 && frames++ < 200) {
        harness_->RunFrames(1);
        const float fill = pages_.revive->timeRatio->fillAmount;
        ASSERT_GE(fill, 0.0f) << "frame " << frames;
        ASSERT_LE(fill, last) << "frame " << frames;
        last = fill;
    }
    EXPECT_EQ(journal_.Count("Dead"), 1);
    EXPECT_EQ(pages_.revive->timeRatio->fillAmount, 0.0f);
}

// The home page's line while the store does not keep progress: one distinct, translated reason
// each; none while it is kept. It also appears when a write fails while the page shows.
TEST_F(PopUpsTest, TheHomePageSaysWhyProgressIsNotKept) {
    using platform::StoreKeeping;
    const StoreKeeping reasons[] = {StoreKeeping::Damaged, StoreKeeping::Foreign,     StoreKeeping::ReadOnly,
                                    StoreKeeping::InUse,   StoreKeeping::Full,        StoreKeeping::WriteFailed,
                                    StoreKeeping::Unavailable};
    auto line = [this]() -> platform::Text* {
        return pages_.home->notKept->GetChildObject(0)->GetComponent<platform::Text>();
    };
    showPage(MenuPages::HomePage);
    EXPECT_FALSE(pages_.home->notKept->ActiveSelf()) << "kept: nothing to say";

    std::set<std::string> said;
    for (StoreKeeping reason : reasons) {
        SCOPED_TRACE(platform::StoreKeepingName(reason));
        harness_->Store().SetKeeping(reason);
        harness_->RunFrames(1);
        ASSERT_TRUE(pages_.home->notKept->ActiveInHierarchy());
        const std::string text = line()->text;
        EXPECT_EQ(text.rfind("Progress will not be saved: ", 0), 0u) << text;
        said.insert(text);
    }
    EXPECT_EQ(said.size(), std::size(reasons));
    EXPECT_TRUE(missingTranslations_.empty()) << missingTranslations_.front();

    // In Russian, from the page's next show.
    platform::HarnessOptions russian;
    russian.systemLanguage = "Russian";
    Start(russian);
    harness_->Store().SetKeeping(StoreKeeping::InUse);
    showPage(MenuPages::HomePage);
    ASSERT_TRUE(pages_.home->notKept->ActiveInHierarchy());
    EXPECT_EQ(line()->text.find("Progress"), std::string::npos) << line()->text;
    EXPECT_TRUE(missingTranslations_.empty());
}

}  // namespace
}  // namespace plain_pages_test
