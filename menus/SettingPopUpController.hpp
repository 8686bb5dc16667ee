#pragma once
// The settings popup: the music and vibration switches, in two variants. From the home page it
// holds the switches only; from the level it also has continue and home buttons, and the level
// ignores touches while it is open.
//
// Put the controller on an object that stays active while the popup is closed (the background a
// child of it): the wait after continue belongs to it.
#include <memory>

#include <glm/vec4.hpp>

#include "menus/kit/MenuPopupController.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

class SettingPopUpController : public MenuPopupController {
public:
    // Local x of a switch's knob when on; off is the negative.
    static constexpr float KnobX = 71.0f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> Head;     // title row
    platform::ObjectRef<platform::GameObject> Voice;    // music row
    platform::ObjectRef<platform::GameObject> Vibrate;  // vibration row
    platform::ObjectRef<platform::GameObject> ContinueBtn;
    platform::ObjectRef<platform::GameObject> HomeBtn;
    platform::ObjectRef<platform::GameObject> CloseBtn;  // the home variant's close (OnCancelBtn)
    platform::ObjectRef<platform::Image> SoundImage;  // may be empty
    platform::ObjectRef<platform::GameObject> SoundCircle;
    platform::ObjectRef<platform::Image> SoundBg;
    std::shared_ptr<platform::Sprite> SoundOnSprite, SoundOffSprite;
    platform::ObjectRef<platform::Image> VibrateImage;  // may be empty
    platform::ObjectRef<platform::GameObject> VibrateCircle;
    platform::ObjectRef<platform::Image> VibrateBg;
    std::shared_ptr<platform::Sprite> VibrateOnSprite, VibrateOffSprite;
    float slideDuration = 0.2f;                    // seconds of a knob's slide and its track's fade
    glm::vec4 InVisColor{1.0f, 1.0f, 1.0f, 0.0f};  // the track of a switch that is off

    // ---- State --------------------------------------------------------------------------------
    bool isInGame = false;  // the in-level variant is open

    // The home variant: switches from the stored settings, the close button instead of continue
    // and home, opens and pops its rows in.
    void HomeShow();
    // The in-level variant: the level ignores touches, the switches, continue and home (no close
    // button: continue gives the touches back), opens and pops its rows in.
    void InGameShow();

    // Click sound; the knob slides and the track fades to the other side; the music switch is
    // flipped and stored.
    void OnSoundButtonClick();
    // The same for vibration.
    void OnVibrateButtonClick();
    // Click sound and close; in the level, touches count again 0.1 s later (so the tap that
    // closed the popup does not shoot).
    void OnContinueButtonClick();
    // Click sound, the level is abandoned (BackHome), the level-number display hides, the popup
    // closes, the next model is prepared and, once ready, the home page shows.
    void OnHomeButtonClick();

private:
    void setToggles();
    platform::Sequence unblockTouches();
};
