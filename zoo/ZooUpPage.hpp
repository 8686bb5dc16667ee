#pragma once
// The zoo's upgrade page: a panel slides up from the bottom while the camera stands on an
// enclosure, with two buttons. The zoo button builds or upgrades the enclosure for coins; the
// animal button raises its animal, the first time free, later for a watched video. Each upgrade
// flies its stars to the star counter, then shows the change on the enclosure. On the first build
// of the game a tap hand points at the zoo button and the page cannot be left until it is done.
//
// Set up with the scene; ZooUIManager shows and hides it as ZooPages::ZooUpPage.
#include <functional>
#include <memory>
#include <string>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"

class FlyStarAnimation;
class Zoo;

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

class ZooUpPage : public AbstractMenuPage {
public:
    // ---- Set up with the scene ----
    platform::ObjectRef<platform::GameObject> bg;         // the page background
    platform::ObjectRef<platform::GameObject> bgBtn;      // shown only while the panel is fully in
    platform::ObjectRef<platform::GameObject> selectUp;   // the sliding panel
    // The zoo button; its parts: progress group (fill, level text), star reward, title, price,
    // top-level marker, hint.
    platform::ObjectRef<platform::Button> zooUpBtnTrans;
    platform::ObjectRef<platform::GameObject> zooProgress;
    platform::ObjectRef<platform::Image> zooProgressFill;
    platform::ObjectRef<platform::Text> zooLevelText;
    platform::ObjectRef<platform::Text> zooStarText;
    platform::ObjectRef<platform::Text> zooTitleText;
    platform::ObjectRef<platform::Text> zooPriceText;
    platform::ObjectRef<platform::GameObject> zooFinish;
    platform::ObjectRef<platform::GameObject> zooHint;
    // The animal button; its parts: progress group (fill, level text), star reward, video icon,
    // top-level, not-yet and free markers, the no-video hint text.
    platform::ObjectRef<platform::Button> animalUpBtnTrans;
    platform::ObjectRef<platform::GameObject> animalProgress;
    platform::ObjectRef<platform::Image> animalProgressFill;
    platform::ObjectRef<platform::Text> animalLevelText;
    platform::ObjectRef<platform::Text> animalStarText;
    platform::ObjectRef<platform::GameObject> animalVideoIcon;
    platform::ObjectRef<platform::GameObject> animalFinish;
    platform::ObjectRef<platform::GameObject> animalNotYet;
    platform::ObjectRef<platform::GameObject> animalFree;
    platform::ObjectRef<platform::Text> animalHint;
    // Button pictures.
    std::shared_ptr<platform::Sprite> zooRightImage;     // affordable
    std::shared_ptr<platform::Sprite> zooGrayImage;      // not affordable
    std::shared_ptr<platform::Sprite> animalRightImage;  // video ready
    std::shared_ptr<platform::Sprite> animalGrayImage;   // no video ready
    std::shared_ptr<platform::Sprite> animalFreeImage;   // the free first animal
    std::shared_ptr<platform::Sprite> finishImage;       // top level, both buttons
    platform::ObjectRef<platform::Image> currentAnimalIcon;
    platform::ObjectRef<platform::Text> AniamlNameText;
    platform::ObjectRef<FlyStarAnimation> flySatrAnimation;
    platform::ObjectRef<platform::GameObject> zooStarTrans;     // where the zoo button's stars start
    platform::ObjectRef<platform::GameObject> animalStarTrans;  // where the animal button's stars start
    platform::ObjectRef<platform::GameObject> upStarTrans;      // the zoo button's star icon
    platform::ObjectRef<platform::GameObject> xiaoShou;         // the page's tap hand

    // ---- Run-time ----
    platform::ObjectRef<Zoo> currentZoo;
    bool isLevelUping = false;       // an upgrade is being shown: input refused
    bool isZooBtnBreathing = false;
    bool isfirstIn = false;          // first build of the game: the page cannot be left
    bool videoNotReady = false;      // a paid animal upgrade with no video ready

    // Shows bg, the base page, then slides the panel in over 0.4 s.
    void Show() override;
    // Slides the panel out over 0.35 s (all enclosures refresh), then the base Hide(_hide).
    void Hide(OnHideAnimationEnd _hide) override;
    // Button handlers.
    void OnZooLevelUpClick();
    void OnAnimalLevelUpClick();
    void OnBackButtonClick();
    // Redraws the zoo button; whether the balance paid its price when called.
    bool FreshZooButton();
    void ShowTapHand();
    void HideTapHand();

    // The zoo and animal buttons' level texts: "LV <level>/<top>".
    static std::string LevelText(int level, int top);

private:
    void initBtnStatus();
    void initZooBtn();
    void initAnimalBtn();
    void intCurrentAniaml();
    void showUpSelectAnimation();
    void hideUpSelectAnimation(std::function<void()> callback);
    void breatheButton(platform::GameObject* button);
    void videoNotReadyUp();
    void noEnoughMoney();
    // Flies the stars of raising the animal from `animalLevel`, then stores and shows the rise.
    void animalLevelUp(int animalLevel);
    // The stars of a rise from `start` (an upgrade button's star point), `button` still and
    // refusing taps and the page refusing upgrades meanwhile; `then` once they have landed.
    void flyStars(int stars, platform::Button* button, platform::GameObject* start, std::function<void()> then);

    float panelInY_ = 0.0f;  // the panel's local y when fully in
};
