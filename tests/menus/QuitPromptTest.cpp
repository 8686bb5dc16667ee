/*
 * Drives the quit prompt with back steps and simulated taps in a headless scene, and checks both
 * what is on screen and what the game receives. The fixture boots a scene whose button counts
 * taps, then installs the prompt with a callback that counts quits, so a tap that reached the game
 * can be told from one the card took. Back steps enter through BackAction::Handle, whose result
 * says whether anything used the step. QuitPrompt::Current() is checked straight after an action,
 * while the prompt's scene object is looked up after a further frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/facilities/BackAction.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"
#include "menus/QuitPrompt.hpp"

namespace {

// A scene with one game button filling the screen, and the quit prompt installed, counting quits.
class QuitPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<platform::SceneHarness>();
        // The builder runs during Boot, so the scene has to be registered first. The button's
        // handler captures the fixture, which outlives the harness it owns.
        platform::SceneManager::RegisterScene("Game", [this](platform::Scene&) {
            platform::GameObject* root = platform::GameObject::Create("Page");
            root->SetLayer(5);
            root->AddComponent<platform::Canvas>();
            root->AddComponent<platform::EventSystem>();
            platform::GameObject* shoot = platform::GameObject::Create("Shoot", root->transform());
            shoot->SetLayer(5);
            shoot->AddComponent<platform::RectTransform>()->StretchToParent();
            shoot->AddComponent<platform::Image>();
            shoot->AddComponent<platform::Button>()->onClick = [this] { ++gameTaps_; };
        });
        ASSERT_TRUE(harness_->Boot("Game"));
        QuitPrompt::Install([this] { ++quits_; });
        harness_->RunFrames(1);
    }
    // Where `button` is drawn, in screen pixels.
    glm::vec2 centreOf(platform::Button* button) {
        // A null button gives a null image. The item.image test below keeps draw items without an
        // image from matching it, so the search ends in the reported failure instead of returning
        // a wrong spot.
        platform::Image* image = button ? button->gameObject()->GetComponent<platform::Image>() : nullptr;
        for (platform::Canvas* canvas : platform::Canvas::AllCanvases())
            for (const platform::UIDrawItem& item : canvas->BuildDrawList())
                if (item.image && item.image == image) return item.screenRect.Center();
        ADD_FAILURE() << "button is not drawn";
        return {};
    }
    // Gives an empty string when no prompt is open, so a comparison fails with a readable message
    // instead of dereferencing null.
    std::string title() {
        platform::GameObject* title = platform::GameObject::Find("QuitPrompt/Panel/Title");
        return title ? title->GetComponent<platform::Text>()->text : "";
    }

    std::unique_ptr<platform::SceneHarness> harness_;
    int gameTaps_ = 0;
    int quits_ = 0;
};

TEST_F(QuitPromptTest, BackOpensThePromptAndASecondBackClosesIt) {
    EXPECT_TRUE(platform::BackAction::Handle());
    ASSERT_NE(QuitPrompt::Current(), nullptr);
    EXPECT_EQ(title(), "Quit the game?");
    // The same call opens and closes: with the card showing, a back step dismisses it and still
    // counts as used.
    EXPECT_TRUE(platform::BackAction::Handle());
    EXPECT_EQ(QuitPrompt::Current(), nullptr);
    harness_->RunFrames(1);
    EXPECT_EQ(platform::GameObject::Find("QuitPrompt"), nullptr);
    EXPECT_EQ(quits_, 0);
}

TEST_F(QuitPromptTest, KeepPlayingClosesItAndTheGameTakesTapsAgain) {
    platform::BackAction::Handle();
    harness_->RunFrames(1);
    // The card takes every tap while it shows: the game's button underneath gets none.
    harness_->Tap(100.0f, 1800.0f);
    EXPECT_EQ(gameTaps_, 0);
    // The centre has to be read while the card is open, because Current() is null once the tap
    // lands.
    glm::vec2 keep = centreOf(QuitPrompt::Current()->KeepPlayingButton());
    harness_->Tap(keep.x, keep.y);
    EXPECT_EQ(QuitPrompt::Current(), nullptr);
    EXPECT_EQ(quits_, 0);
    harness_->RunFrames(1);
    // Same point as the tap that was swallowed before, so the closed card is what makes the
    // difference between 0 and 1 taps.
    harness_->Tap(100.0f, 1800.0f);
    EXPECT_EQ(gameTaps_, 1);
}

TEST_F(QuitPromptTest, QuitEndsTheGameOnce) {
    platform::BackAction::Handle();
    harness_->RunFrames(1);
    glm::vec2 quit = centreOf(QuitPrompt::Current()->QuitButton());
    harness_->Tap(quit.x, quit.y);
    EXPECT_EQ(quits_, 1);
    EXPECT_EQ(QuitPrompt::Current(), nullptr);
    // Further frames after the quit show that the callback is not repeated while the card goes
    // away.
    harness_->RunFrames(2);
    EXPECT_EQ(quits_, 1);
}

TEST_F(QuitPromptTest, UninstallClosesTheCardAndLeavesTheLastStepToTheBackEnd) {
    platform::BackAction::Handle();
    ASSERT_NE(QuitPrompt::Current(), nullptr);
    QuitPrompt::Uninstall();
    EXPECT_EQ(QuitPrompt::Current(), nullptr);
    EXPECT_FALSE(platform::BackAction::Handle()) << "no prompt and no popup: the back end quits";
    EXPECT_EQ(QuitPrompt::Current(), nullptr);
    harness_->RunFrames(1);
    EXPECT_EQ(platform::GameObject::Find("QuitPrompt"), nullptr);
    EXPECT_EQ(quits_, 0);
}

TEST_F(QuitPromptTest, AGamePopupClosesBeforeThePromptIsAsked) {
    int popups = 1;
    // With popups at 1 the first call decrements it to 0 and returns true, using up the step. On
    // the second call the left test fails, nothing is decremented, and the false result passes the
    // step on to the prompt.
    platform::BackAction::SetGameHandler([&] { return popups > 0 && popups-- > 0; });
    EXPECT_TRUE(platform::BackAction::Handle());
    EXPECT_EQ(QuitPrompt::Current(), nullptr);
    EXPECT_TRUE(platform::BackAction::Handle());
    EXPECT_NE(QuitPrompt::Current(), nullptr);
}

TEST_F(QuitPromptTest, ThePromptStaysThroughASceneChange) {
    platform::BackAction::Handle();
    platform::SceneManager::RegisterScene("Other", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Other");
    // The new scene builds no canvas or button of its own, so whatever is drawn and tapped below
    // belongs to the prompt that was carried over.
    harness_->RunFrames(2);
    ASSERT_NE(QuitPrompt::Current(), nullptr);
    // The card brought its own event system: its buttons work in a scene without one.
    glm::vec2 quit = centreOf(QuitPrompt::Current()->QuitButton());
    harness_->Tap(quit.x, quit.y);
    EXPECT_EQ(quits_, 1);
}

TEST_F(QuitPromptTest, TheQuestionIsAskedInThePlayersLanguage) {
    // The language is switched and the texts unloaded before the prompt opens, since the title is
    // read immediately after the back step.
    ASSERT_TRUE(LanguageHelper::SetLanguageOverride("ru"));
    I18n::Instance().Unload();
    platform::BackAction::Handle();
    // Russian text carries a font tag in front, so the expected title needs the same prefix.
    EXPECT_EQ(title(), std::string(I18n::RussianFontTag) + "Выйти из игры?");
}

}  // namespace
