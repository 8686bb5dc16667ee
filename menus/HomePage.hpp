#pragma once
// The page between levels (MenuPages::HomePage): the next level's number or the badge of a boss
// or animal stage, the play, settings, skins and zoo buttons, and the tap hint. While it shows,
// the level driver waits for a tap anywhere off the buttons to start the level. The zoo button is
// locked until the first animal is rescued; once open it draws attention whenever a zoo has coins
// to collect, can be bought or upgraded, or offers a video, and it opens that zoo.
//
// Put the page on an object that stays active (the container a child of it): its hide slides
// and the lock hint's motions belong to it.
#include <memory>
#include <string>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class ButtonScaleAni;

class HomePage : public AbstractMenuPage {
public:
    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Button> playBtn;
    platform::ObjectRef<platform::Button> setting;
    platform::ObjectRef<platform::Button> skinBtn;
    platform::ObjectRef<platform::Button> zooButton;         // carries a ButtonScaleAni
    platform::ObjectRef<platform::GameObject> zooBtnGroup;   // the group holding the zoo button
    platform::ObjectRef<platform::GameObject> zooZheZhao;    // the lock overlay over the zoo button
    platform::ObjectRef<platform::GameObject> zooLockText;   // floating hint; child 0 its label
    platform::ObjectRef<platform::GameObject> tap;           // tap hint: child 0 label, child 1 image
    platform::ObjectRef<platform::Text> level;               // "Level N"
    platform::ObjectRef<platform::GameObject> specialStage;  // child 0 boss badge, child 1 animal badge
    // The line telling the player that progress is not saved, and why (child 0 its label);
    // hidden while progress is saved.
    platform::ObjectRef<platform::GameObject> notKept;

    // ---- State --------------------------------------------------------------------------------
    int aimZooIndex = 0;  // the zoo the zoo button opens

    // Hides the level-number display, prepares the page, shows it, logs "home_page_show", makes
    // the driver wait for a tap, and lets the sign-in popup decide whether to open.
    void Show() override;
    // Hides the level text and fades the tap hint, slides the buttons off the sides of the screen
    // over 0.25 s (the page counts as in animation meanwhile), then hides as every page does.
    void Hide(OnHideAnimationEnd _hide) override;

    // Click sound, "home_play_click", the driver stops waiting for a tap and starts the level.
    void OnPlayButtonClick();
    // Click sound, "home_setting_click", the settings popup's home variant.
    void OnSettingButtonClick();
    // Click sound, the driver stops waiting for a tap, the skins page.
    void OnSkinButtonClick();
    // Unlocked: click sound, "home_zoo_click", the model will come back as "home", and the zoo
    // `aimZooIndex` opens behind the zoo loading cover. Locked: click sound and the lock hint
    // floats up and fades (nothing logged).
    void OnZooButtonClick();

    // The width of the screen in canvas units (the canvas scale factor applied).
    static float ScreenWidthInCanvasUnits();

    // The translated line for a store that does not keep the progress for `keeping`; empty when
    // it is kept.
    static std::string NotKeptText(platform::StoreKeeping keeping);
    // Follows the store: the not-kept line appears as soon as a write is lost while the page shows.
    void Update() override;

private:
    void prepare();
    void showProgressKeeping();
    platform::StoreKeeping shownKeeping_ = platform::StoreKeeping::Kept;
    void prepareZooButton();
    void pulseTapHint();
    ButtonScaleAni* zooAttention() const;
};
