/*
 * Shows the stored music and vibration settings as two sliding switches and handles the popup's
 * buttons. Both variants set the switches without motion, choose which buttons are visible, open
 * the popup and then pop in their rows. A press on a switch animates it away from the stored value
 * and then changes that value. The in-level variant blocks the level's touches on opening, and
 * isInGame tells the continue button to release them.
 */
#include "menus/SettingPopUpController.hpp"

#include "level/GameManager.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/PageShowAnimation.hpp"
#include "menus/UIManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Image.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

namespace {

// The parts of one switch, gathered for a single call. The sprites are references to the
// controller's own fields, so a Toggle should not be kept longer than the controller. Each of the
// three pointers may be null, and that part is then skipped.
struct Toggle {
    Image* icon;
    GameObject* knob;
    Image* track;
    const std::shared_ptr<Sprite>& onSprite;
    const std::shared_ptr<Sprite>& offSprite;
};

// Puts the switch in place at once, for opening. Slides and fades still running are ended first,
// or they would move the knob and track away from the state set here.
void setToggle(const Toggle& toggle, bool on, glm::vec4 offColor) {
    if (toggle.icon) toggle.icon->sprite = on ? toggle.onSprite : toggle.offSprite;
    if (toggle.track) {
        KillTweens(toggle.track->gameObject());
        toggle.track->color = on ? glm::vec4(1.0f) : offColor;
    }
    if (toggle.knob) {
        KillTweens(toggle.knob);
        toggle.knob->transform()->localPosition = {on ? SettingPopUpController::KnobX : -SettingPopUpController::KnobX,
                                                   0.0f, 0.0f};
    }
}

// Slides a switch to the other side of `wasOn`.
void flipToggle(const Toggle& toggle, bool wasOn, float duration) {
    // Everything here aims at the opposite of `wasOn`: a switch that was on gets the off sprite,
    // its knob slides to x -71 and its track fades to 0.
    if (toggle.icon) toggle.icon->sprite = wasOn ? toggle.offSprite : toggle.onSprite;
    if (toggle.knob)
        DOLocalMoveX(toggle.knob->transform(), wasOn ? -SettingPopUpController::KnobX : SettingPopUpController::KnobX,
                     duration)
            .SetEase(Ease::OutBack);
    if (toggle.track) DOFade(toggle.track, wasOn ? 0.0f : 1.0f, duration);
}

void setShown(const ObjectRef<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// Called before Open in both variants, so the popup appears with its switches already right.
void SettingPopUpController::setToggles() {
    setToggle({SoundImage.get(), SoundCircle.get(), SoundBg.get(), SoundOnSprite, SoundOffSprite},
              ApplicationModel::MusicOn(), InVisColor);
    setToggle({VibrateImage.get(), VibrateCircle.get(), VibrateBg.get(), VibrateOnSprite, VibrateOffSprite},
              ApplicationModel::VibrateOn(), InVisColor);
}

void SettingPopUpController::HomeShow() {
    isInGame = false;
    setToggles();
    setShown(ContinueBtn, false);
    setShown(HomeBtn, false);
    setShown(CloseBtn, true);
    Open();
    PageShowAnimation::PlayShowPage({Head.get(), Voice.get(), Vibrate.get()}, nullptr);
}

void SettingPopUpController::InGameShow() {
    isInGame = true;
    // Set before the popup opens, so no touch reaches the level while the rows pop in.
    if (GameManager* driver = GameManager::Instance()) driver->IsBlockedTouch = true;
    setToggles();
    setShown(ContinueBtn, true);
    setShown(HomeBtn, true);
    setShown(CloseBtn, false);
    Open();
    PageShowAnimation::PlayShowPage({Head.get(), Voice.get(), Vibrate.get(), ContinueBtn.get(), HomeBtn.get()},
                                    nullptr);
}

void SettingPopUpController::OnSoundButtonClick() {
    menus::PlayButtonClick();
    // The slide takes its direction from the stored value before the change. If ChangeMusic ran
    // first, the knob would move to the wrong side.
    flipToggle({SoundImage.get(), SoundCircle.get(), SoundBg.get(), SoundOnSprite, SoundOffSprite},
               ApplicationModel::MusicOn(), slideDuration);
    ApplicationModel::ChangeMusic();
}

void SettingPopUpController::OnVibrateButtonClick() {
    menus::PlayButtonClick();
    flipToggle({VibrateImage.get(), VibrateCircle.get(), VibrateBg.get(), VibrateOnSprite, VibrateOffSprite},
               ApplicationModel::VibrateOn(), slideDuration);
    // After the slide has read the old value, for the same reason as with the music switch.
    ApplicationModel::ChangeVibrate();
}

void SettingPopUpController::OnContinueButtonClick() {
    menus::PlayButtonClick();
    Close();
    if (isInGame) StartSequence(unblockTouches());
}

Sequence SettingPopUpController::unblockTouches() {
    co_await Wait(0.1f);
    // The driver is looked up after the wait, because the level may have gone in the meantime.
    if (GameManager* driver = GameManager::Instance()) driver->IsBlockedTouch = false;
}

void SettingPopUpController::OnHomeButtonClick() {
    menus::PlayButtonClick();
    GameManager* driver = GameManager::Instance();
    // The level is abandoned before the popup closes and before GameInit prepares the next model.
    if (driver) driver->BackHome();
    if (UIManager* ui = UIManager::Instance()) ui->GameNumHide();
    Close();
    // The page changes inside the callback, so home does not show until GameInit reports back; the
    // UI manager is looked up again at that moment. Without a level driver, the popup closes and
    // the page stays as it is.
    if (driver) driver->GameInit([] {
        if (UIManager* ui = UIManager::Instance()) ui->ChangePage(MenuPages::HomePage, "unknow");
    });
}
