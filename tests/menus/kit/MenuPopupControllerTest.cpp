// The animated popups: opening, closing once "CloseAnim" has stopped, the generic buttons, and
// the back action closing the popup opened last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/MenuPopupController.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/SceneManager.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;

namespace {

// Opens and closes three differently built popups in a headless scene and follows them through one
// shared log, where clips write when they start and popups write when closing has finished. The
// order of the log lines therefore shows the order of events. Taps go through screen positions and
// the click sound, while Close and the back action reach the controller without a button. The
// three builds cover the ways closing can end: after a clip, within the call, or at the end of the
// frame.
constexpr double kFrame = 1.0 / 60.0;

// Writes "<name> closed (background shown|hidden)" when closing finishes.
class TestPopup : public MenuPopupController {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    // The background's state is read at the moment of the call, so the log line proves that hiding
    // comes before this hook.
    void CloseAnimationFinished() override {
        log->push_back(name + " closed (background " + (background->ActiveSelf() ? "shown" : "hidden") + ")");
    }
};

// OpenOnly differs from None in that the popup has an animation component, but one that holds no
// "CloseAnim" clip.
enum class Clips { None, OpenAndClose, OpenOnly };

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<platform::SceneHarness>();
        // The popups are made while the scene is built, so the pointers are valid once Boot has
        // succeeded. The order of these calls fixes the button indices: 0 settings, 1 sign-in, 2
        // rate.
        platform::SceneManager::RegisterScene("MainScene", [this](platform::Scene&) {
            GameObject* canvas = menu_test::CanvasRoot();
            settings_ = makePopup("Settings", canvas, Clips::OpenAndClose, false);
            signIn_ = makePopup("SignIn", canvas, Clips::None, true);
            rate_ = makePopup("Rate", canvas, Clips::OpenOnly, false);
        });
        ASSERT_TRUE(harness_->Boot("MainScene"));
        // Each button press is heard as one "rotate", so the tests can count presses and tell them
        // from the back action.
        menus::SetButtonClickSound([] { platform::GetFacilities().sound->Play("rotate"); });
    }

    // A popup with a full-screen backdrop holding an OK and a Cancel button; the controller on
    // an always-active root, or on the background itself.
    TestPopup* makePopup(const std::string& name, GameObject* canvas, Clips clips, bool onBackground) {
        GameObject* root = menu_test::Element(name, canvas->transform(), {1080.0f, 1920.0f});
        // With onBackground the controller sits on the very object that closing switches off;
        // otherwise its root stays active while the background is hidden.
        GameObject* background = onBackground ? root : menu_test::Element("Background", root->transform(),
                                                                          {1080.0f, 1920.0f});
        background->AddComponent<platform::Image>();
        auto* popup = root->AddComponent<TestPopup>();
        popup->log = &log_;
        popup->name = name;
        popup->background = background;
        if (clips != Clips::None) {
            auto* anim = background->AddComponent<platform::ClipAnimation>();
            anim->AddClip(menu_test::LoggedClip(&log_, name, "OpenAnim", 0.3f));
            if (clips == Clips::OpenAndClose) anim->AddClip(menu_test::LoggedClip(&log_, name, "CloseAnim", 0.4f));
            popup->anim = anim;
        }
        // The buttons are 300 wide and centred at -200 and 200, so they span -350 to -50 and 50 to
        // 350 and a tap at one centre cannot hit the other.
        okButtons_.push_back(menu_test::MakeButton("Ok", background->transform(), {-200.0f, 0.0f}, [popup] {
            popup->OnOkBtn();
        }));
        cancelButtons_.push_back(menu_test::MakeButton("Cancel", background->transform(), {200.0f, 0.0f}, [popup] {
            popup->OnCancelBtn();
        }));
        // Hidden only after it has been fully built, so each popup starts closed and Open has to
        // show it.
        background->SetActive(false);
        return popup;
    }
    // Sends a press to the button's place on the screen instead of calling onClick, so the popup
    // must be shown for the tap to reach it.
    void tap(platform::Button* button) {
        glm::vec2 at = menu_test::CentreOf(button);
        harness_->Tap(at.x, at.y);
    }
    bool shown(TestPopup* popup) { return popup->background->ActiveSelf(); }

    std::unique_ptr<platform::SceneHarness> harness_;
    std::vector<std::string> log_;
    TestPopup* settings_ = nullptr;
    TestPopup* signIn_ = nullptr;
    TestPopup* rate_ = nullptr;
    std::vector<platform::Button*> okButtons_;      // settings, sign-in, rate
    std::vector<platform::Button*> cancelButtons_;
};

TEST_F(PopupTest, CancelClosesOnceCloseAnimHasStopped) {
    settings_->Open();
    EXPECT_TRUE(shown(settings_));
    EXPECT_EQ(log_, std::vector<std::string>{"Settings plays OpenAnim"});
    harness_->RunSeconds(0.5);  // the open clip is over
    log_.clear();
    tap(cancelButtons_[0]);
    EXPECT_EQ(harness_->Sound().Played(), std::vector<std::string>{"rotate"});
    EXPECT_EQ(log_, std::vector<std::string>{"Settings plays CloseAnim"});
    EXPECT_TRUE(settings_->IsClosing());
    // The close clip lasts 24 frames: after 22 the popup must still be there, and after 25 it must
    // be gone.
    harness_->RunSeconds(0.4 - 2 * kFrame);
    EXPECT_TRUE(shown(settings_)) << "still closing";
    harness_->RunSeconds(3 * kFrame);
    EXPECT_FALSE(shown(settings_));
    EXPECT_EQ(log_, (std::vector<std::string>{"Settings plays CloseAnim", "Settings closed (background hidden)"}));
    // Another half second would bring out a second finish, which would add a third log line.
    harness_->RunSeconds(0.5);
    EXPECT_EQ(log_.size(), 2u) << "closing finishes once";
}

TEST_F(PopupTest, WithoutAnimationClosingIsImmediateAndOkDoesTheSame) {
    signIn_->Open();
    EXPECT_TRUE(shown(signIn_));
    harness_->RunFrames(1);
    tap(okButtons_[1]);
    EXPECT_EQ(harness_->Sound().Count("rotate"), 1);
    EXPECT_FALSE(shown(signIn_));
    EXPECT_EQ(log_, std::vector<std::string>{"SignIn closed (background hidden)"});
}

TEST_F(PopupTest, AMissingCloseAnimClosesAtTheNextEndOfFrame) {
    rate_->Open();
    harness_->RunSeconds(0.5);
    rate_->Close();
    // Unlike the popup without any animation, which is hidden within the call, this one goes
    // through the waiting path and needs a frame to finish.
    EXPECT_TRUE(shown(rate_));
    harness_->RunFrames(1);
    EXPECT_FALSE(shown(rate_));
    EXPECT_EQ(log_.back(), "Rate closed (background hidden)");
}

TEST_F(PopupTest, APopupOpenedAgainWhileClosingStaysOpen) {
    settings_->Open();
    harness_->RunSeconds(0.5);
    settings_->Close();
    // Reopens 0.1 s into the 0.4 s close clip, then waits 1.0 s, long past the moment when the
    // abandoned closing would have hidden the popup.
    harness_->RunSeconds(0.1);
    settings_->Open();
    harness_->RunSeconds(1.0);
    EXPECT_TRUE(shown(settings_));
    EXPECT_TRUE(settings_->IsOpen());
    for (const std::string& line : log_) EXPECT_EQ(line.find("closed"), std::string::npos) << line;
}

TEST_F(PopupTest, TheBackActionClosesThePopupOpenedLast) {
    platform::BackAction::SetGameHandler(&MenuPopupController::CloseTopPopup);
    EXPECT_FALSE(platform::BackAction::Handle()) << "no popup open: nothing takes it";
    settings_->Open();
    signIn_->Open();
    harness_->RunSeconds(0.5);
    // The sign-in popup has no animation and vanishes within this call. The next press starts the
    // settings popup's 0.4 s clip, so that one is checked with IsClosing rather than by being
    // hidden.
    EXPECT_TRUE(platform::BackAction::Handle());
    EXPECT_FALSE(shown(signIn_));
    EXPECT_TRUE(shown(settings_));
    EXPECT_TRUE(platform::BackAction::Handle());
    EXPECT_TRUE(settings_->IsClosing());
    // The closing popup is leaving already: a further press finds nothing to close.
    EXPECT_FALSE(platform::BackAction::Handle());
    harness_->RunSeconds(0.5);
    EXPECT_FALSE(shown(settings_));
    EXPECT_EQ(harness_->Sound().Played().size(), 0u) << "the back key is not a button press";
    // A popup opened again comes back on top.
    signIn_->Open();
    settings_->Open();
    // The sign-in popup is still open here, yet opening it again moves it above the settings
    // popup; otherwise the back action would close settings.
    signIn_->Open();
    EXPECT_TRUE(platform::BackAction::Handle());
    EXPECT_FALSE(shown(signIn_));
    EXPECT_TRUE(shown(settings_));
}

}  // namespace
