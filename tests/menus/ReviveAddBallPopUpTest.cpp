// The extra-shots toast as the scene builds it: its words in each kind of language, its pop-in,
// hold and shrink, and that it never stands in the player's way.
#include <gtest/gtest.h>

#include <string>

#include "menus/ReviveAddBallPopUp.hpp"
#include "menus/UIManager.hpp"
#include "menus/kit/MenuPopupController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"
#include "services/I18n.hpp"
#include "tests/menus/PlainPagesScene.hpp"

namespace plain_pages_test {
namespace {

using platform::GameObject;

// Reads the toast through the page pointers the base fixture keeps, while showing it goes through
// the UI manager, so these tests cover the manager's wiring too.
class ReviveAddBallPopUpTest : public PlainPagesTest {
protected:
    ReviveAddBallPopUp* toast() const { return pages_.reviveAddBall; }
    float scale() const { return toast()->transform()->localScale.x; }
};

TEST_F(ReviveAddBallPopUpTest, TheSceneWiresTheToastClosedAndTheManagerShowsIt) {
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(ui()->reviveAddBallPopUp.get(), toast());
    EXPECT_FALSE(toast()->IsShowing());
    ui()->ReviveAddBallPopUpShow(5);
    EXPECT_TRUE(toast()->IsShowing());
    EXPECT_EQ(toast()->addText->text, "+5 balls");
}

// Seconds after Show -> shown, and the scale it has then (or its bounds while it overshoots).
TEST_F(ReviveAddBallPopUpTest, ItPopsInHoldsAndShrinksAwayByItselfInAboutASecondAndAHalf) {
    ui()->ReviveAddBallPopUpShow(3);
    EXPECT_FLOAT_EQ(scale(), 0.0f) << "it grows from nothing";
    // Neither tracker can pass on a toast that stands still: largest climbs from 0 and must exceed
    // 1.02, smallestAfterHold falls from 1 and must get below 0.5.
    float largest = 0.0f, smallestAfterHold = 1.0f;
    double t = 0.0;
    bool hiddenEarly = false;
    const double frame = 1.0 / 60.0;
    // Time is added after the frame has run, so t is the age of the toast when it is sampled. The
    // hold is checked between 0.5 and 1.0 s and the shrink from 1.1 s, which leaves room around
    // the phase changes for frame rounding.
    while (t < 1.45) {
        harness_->RunFrames(1);
        t += frame;
        if (!toast()->IsShowing()) hiddenEarly = true;
        largest = std::max(largest, scale());
        if (t > 1.1) smallestAfterHold = std::min(smallestAfterHold, scale());
        if (t > 0.5 && t < 1.0) EXPECT_NEAR(scale(), 1.0f, 1e-4f) << "held at " << t << " s";
    }
    EXPECT_FALSE(hiddenEarly);
    EXPECT_GT(largest, 1.02f) << "out-back overshoots as it lands";
    EXPECT_LT(smallestAfterHold, 0.5f) << "shrinking by 1.45 s";
    harness_->RunSeconds(0.15);
    EXPECT_FALSE(toast()->IsShowing()) << "gone by 1.6 s";
    EXPECT_FLOAT_EQ(scale(), 0.0f);
}

TEST_F(ReviveAddBallPopUpTest, ShownAgainWhileItPlaysItStartsOverAndTheFirstEndDoesNotHideIt) {
    ui()->ReviveAddBallPopUpShow(3);
    harness_->RunSeconds(1.2);  // shrinking
    // The first toast is 1.2 s old here. After 0.8 s more it would be 2.0 s old, past its end at
    // about 1.5 s, while the second is 0.8 s old and still held. The last 0.8 s takes the second
    // to 1.6 s, past its own end.
    ui()->ReviveAddBallPopUpShow(6);
    EXPECT_EQ(toast()->addText->text, "+6 balls");
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    harness_->RunSeconds(0.8);  // past where the first toast would have ended
    EXPECT_TRUE(toast()->IsShowing());
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    harness_->RunSeconds(0.8);
    EXPECT_FALSE(toast()->IsShowing());
}

TEST_F(ReviveAddBallPopUpTest, ItTakesNoTapsAndTheBackKeyPassesItBy) {
    ui()->ReviveAddBallPopUpShow(5);
    harness_->RunSeconds(0.6);
    for (platform::Graphic* graphic : toast()->gameObject()->GetComponentsInChildren<platform::Graphic>())
        EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject()->Name();
    // False means the popup controller found nothing to close, so showing the toast did not enter
    // it there.
    EXPECT_FALSE(MenuPopupController::CloseTopPopup()) << "the back key has no popup to close";
    EXPECT_TRUE(toast()->IsShowing());
}

struct Words {
    const char* language;
    const char* expected;
};

class ReviveAddBallWordsTest : public ReviveAddBallPopUpTest, public ::testing::WithParamInterface<Words> {
protected:
    // Stands in for the base set-up, because the system language has to be in the options before
    // the scene starts. Unloading afterwards drops words loaded during the start.
    void SetUp() override {
        platform::HarnessOptions options;
        options.systemLanguage = GetParam().language;
        Start(options);
        I18n::Instance().Unload();
    }
    void TearDown() override {
        // The I18n instance outlives one test, so this row's words are dropped before the next.
        I18n::Instance().Unload();
        ReviveAddBallPopUpTest::TearDown();
    }
};

TEST_P(ReviveAddBallWordsTest, TheShotsAddedReadInThePlayersLanguage) {
    ui()->ReviveAddBallPopUpShow(5);
    EXPECT_EQ(toast()->addText->text, GetParam().expected);
}

// The language also becomes the test's name, so a new row needs a unique one made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Languages, ReviveAddBallWordsTest,
                         ::testing::Values(Words{"English", "+5 balls"}, Words{"Russian", "<font=\"ru_SDF\">+5 шаров"},
                                           Words{"Portuguese", "+5 bolas"}, Words{"ChineseTraditional", "+5 顆球"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace plain_pages_test
