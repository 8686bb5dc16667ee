#pragma once
// The in-level page: the colour bar with the shot counter, the warning that fades in and pulses
// while fewer than 6 shots are left, the banner that announces a boss or animal stage and
// shrinks away, and the settings button. Each showing repaints the bar from the level driver.
#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"

class UIColorController;

namespace platform {
class GameObject;
class Image;
}  // namespace platform

class InGamePage : public AbstractMenuPage {
public:
    static constexpr int kDangerBelow = 6;               // shots left that bring the warning
    static constexpr float kDangerFadeInSeconds = 1.0f;
    static constexpr float kDangerPulseAlpha = 0.2f;
    static constexpr float kDangerPulseSeconds = 0.8f;   // each way of the endless pulse
    static constexpr float kBannerHoldSeconds = 0.2f;
    static constexpr float kBannerShrinkSeconds = 0.3f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<UIColorController> colorBar;
    // The stage banner: child 0 for a boss stage, child 1 for an animal stage.
    platform::ObjectRef<platform::GameObject> specialStage;
    platform::ObjectRef<platform::Image> ballDanger;  // the few-shots warning

    // The page's creation step, then the shot-count handler for the times the page shows.
    void Awake() override;

    // balldangeerInit, specialInit, the bar's Init, then the page framework's show.
    void Show() override;

    // Stops the warning's fades and hides it.
    void balldangeerInit();
    // Hides the banner on a normal stage; on a boss or animal stage shows its child for it at
    // scale 1, and after kBannerHoldSeconds shrinks it to nothing over kBannerShrinkSeconds
    // (in-back), then hides it.
    void specialInit();
    // Fewer than kDangerBelow shots and the warning hidden: it shows at alpha 0, fades to 1 over
    // kDangerFadeInSeconds, then pulses to kDangerPulseAlpha and back for ever. kDangerBelow or
    // more with it shown: it hides.
    void balldangeerShow(int to);
    // The settings button: ignored while the driver's IsModelAction, IsBlockedTouch or IsColoring
    // is set; else the click sound, the analytics event and the in-level settings popup.
    void OnSettingBtnClick();
};
