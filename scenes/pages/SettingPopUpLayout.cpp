// The settings popup's layout: the music and vibration switches, continue and home, and the close button.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/SettingPopUpController.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Icons.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

// One switch row of the settings popup: a caption, a rail that takes the press, the track
// picture over it and the knob.
namespace {

GameObject* switchRow(Transform* panel, const char* name, const char* key, float y, std::function<void()> onPress,
                      ObjectRef<Image>* icon, ObjectRef<Image>* track, ObjectRef<GameObject>* knob) {
    GameObject* row = placedElement(name, panel, {0.0f, y}, {700.0f, 130.0f});
    *icon = picture(placedElement("Icon", row->transform(), {-305.0f, 0.0f}, {80.0f, 80.0f}), nullptr, kInk);
    Text* caption = translatedLabel("Caption", row->transform(), key, 56.0f, {-85.0f, 0.0f}, {340.0f, 120.0f});
    caption->alignment = TextAnchor::MiddleLeft;
    GameObject* rail = placedElement("Rail", row->transform(), {210.0f, 0.0f}, {240.0f, 120.0f});
    Image* railImage = fillShape(rail, kTrack);
    railImage->raycastTarget = true;
    Button* press = rail->AddComponent<Button>();
    press->targetGraphic = railImage;
    press->onClick = std::move(onPress);
    GameObject* trackObject = placedElement("Track", rail->transform(), {0.0f, 0.0f}, {240.0f, 120.0f});
    Image* trackImage = trackObject->AddComponent<Image>();
    trackImage->sprite = pillSprite(240, 120, kMint);
    trackImage->raycastTarget = false;
    *track = trackImage;
    GameObject* knobObject = placedElement("Knob", rail->transform(), {SettingPopUpController::KnobX, 0.0f}, {100.0f, 100.0f});
    fillShape(knobObject, kWhite, ImageShape::Circle);
    *knob = knobObject;
    return row;
}

}  // namespace

SettingPopUpController* BuildSettingPopUp(Transform* canvas) {
    SettingPopUpController* popup = popupRoot<SettingPopUpController>("SettingPopUp", canvas);
    GameObject* background = popup->background.get();
    // The card holds the title and the switches; the level's continue and home sit under it on
    // the backdrop, so the home variant's card has no empty half.
    GameObject* panel = card(background->transform(), {0.0f, 220.0f}, {820.0f, 600.0f});
    popup->Head =
        translatedLabel("Head", panel->transform(), "Settings", 90.0f, {0.0f, 190.0f}, {760.0f, 110.0f})->gameObject();
    // The home variant's way out, on the card's top right corner, clear of the title.
    popup->CloseBtn = CloseButton(panel->transform(), {390.0f, 310.0f},
                                  OnClick<MenuPopupController>(popup, &MenuPopupController::OnCancelBtn))
                          ->gameObject();
    popup->Voice = switchRow(
        panel->transform(), "Voice", "Music", 30.0f, OnClick(popup, &SettingPopUpController::OnSoundButtonClick),
        &popup->SoundImage, &popup->SoundBg, &popup->SoundCircle);
    popup->Vibrate = switchRow(
        panel->transform(), "Vibrate", "Vibration", -130.0f, OnClick(popup, &SettingPopUpController::OnVibrateButtonClick),
        &popup->VibrateImage, &popup->VibrateBg, &popup->VibrateCircle);
    popup->SoundOnSprite = MusicIcon(true);
    popup->SoundOffSprite = MusicIcon(false);
    popup->VibrateOnSprite = VibrateIcon(true);
    popup->VibrateOffSprite = VibrateIcon(false);
    popup->ContinueBtn = pillButton(
                             "Continue", panel->transform(), {0.0f, -470.0f}, {520.0f, 150.0f}, kMint, "continue",
                             OnClick(popup, &SettingPopUpController::OnContinueButtonClick), 64.0f)
                             ->gameObject();
    popup->HomeBtn = pillButton(
                         "Home", panel->transform(), {0.0f, -660.0f}, {520.0f, 150.0f}, kDeepBlue, "Home",
                         OnClick(popup, &SettingPopUpController::OnHomeButtonClick), 64.0f)
                         ->gameObject();
    background->SetActive(false);
    return popup;
}

}  // namespace scenes
