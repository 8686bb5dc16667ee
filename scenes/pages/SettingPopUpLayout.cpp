// The settings popup's layout: the music and vibration switches, continue and home.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/SettingPopUpController.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

// One switch row of the settings popup: a caption, a rail that takes the press, the track
// picture over it and the knob.
namespace {

GameObject* switchRow(Transform* panel, const char* name, const char* key, float y, std::function<void()> onPress,
                      ObjectRef<Image>* track, ObjectRef<GameObject>* knob) {
    GameObject* row = placedElement(name, panel, {0.0f, y}, {700.0f, 130.0f});
    Text* caption = translatedLabel("Caption", row->transform(), key, 60.0f, {-160.0f, 0.0f}, {380.0f, 120.0f});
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
    GameObject* root = stretched("SettingPopUp", canvas);
    GameObject* background = stretched("Background", root->transform());
    dimBackdrop(background->transform());
    SettingPopUpController* popup = root->AddComponent<SettingPopUpController>();
    popup->background = background;
    GameObject* panel = card(background->transform(), {0.0f, 0.0f}, {820.0f, 1000.0f});
    popup->Head =
        translatedLabel("Head", panel->transform(), "Settings", 90.0f, {0.0f, 380.0f}, {760.0f, 130.0f})->gameObject();
    popup->Voice = switchRow(
        panel->transform(), "Voice", "Music", 200.0f, OnClick(popup, &SettingPopUpController::OnSoundButtonClick), &popup->SoundBg,
        &popup->SoundCircle);
    popup->Vibrate = switchRow(
        panel->transform(), "Vibrate", "Vibration", 40.0f, OnClick(popup, &SettingPopUpController::OnVibrateButtonClick),
        &popup->VibrateBg, &popup->VibrateCircle);
    popup->ContinueBtn = pillButton(
                             "Continue", panel->transform(), {0.0f, -170.0f}, {520.0f, 150.0f}, kMint, "continue",
                             OnClick(popup, &SettingPopUpController::OnContinueButtonClick), 64.0f)
                             ->gameObject();
    popup->HomeBtn = pillButton(
                         "Home", panel->transform(), {0.0f, -350.0f}, {520.0f, 150.0f}, kDeepBlue, "Home",
                         OnClick(popup, &SettingPopUpController::OnHomeButtonClick), 64.0f)
                         ->gameObject();
    background->SetActive(false);
    return popup;
}

}  // namespace scenes
