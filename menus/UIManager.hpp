#pragma once
// The game scene's page switcher: exactly one full-screen page is current, and a change waits for
// the current page to hide before the next one shows. It is also the one place through which the
// rest of the game opens the popups, the coin flight, the loading overlays and the level-number
// display. It owns none of them: pages and popups are scene objects that live as long as the
// scene, and the scene wires them here when it is built.
//
// Components of other parts of the game reach the manager through hooks the scene sets (each
// named after the component and the operation it stands for): a hook left empty makes its
// operation do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/AbstractMenuPage.hpp"
#include "menus/MenuPages.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

class UIManager : public platform::Behaviour {
public:
    // The level-number display of the in-level page (GameNumController).
    struct GameNumControllerHooks {
        platform::ObjectRef<platform::GameObject> display;  // shown and hidden by the manager
        std::function<void()> Init;           // stage name, percent 0, level markers; shows itself
        std::function<void()> OnlyShowStage;  // the stage name alone (win and fail pages)
        std::function<void()> FreshLevel;     // marks the level just won as done
    };
    // The settings popup (SettingPopUpController).
    struct SettingPopUpHooks {
        std::function<void()> HomeShow;
        std::function<void()> InGameShow;
    };
    // The daily sign-in popup (SignInPopUpController).
    struct SignInPopUpHooks {
        std::function<void()> TrySignInPopUpShow;  // opens it when today's reward is due
    };
    // The extra-shots toast (ReviveAddBallPopUp).
    struct ReviveAddBallPopUpHooks {
        std::function<void(int ballNum)> Show;
    };
    // A popup opened with a plain Show (LoveItPopUp, RatePopUp).
    struct PopUpHooks {
        std::function<void()> Show;
    };
    // The coin flight to the coin counter (FlyCoinManager).
    struct FlyCoinManagerHooks {
        // Flies coin icons to the counter, credits `coinNum` coins in all as they arrive, then
        // runs the callback (may be empty).
        std::function<void(int coinNum, std::function<void()> callback)> FlyCoin;
    };
    // The zoo loading cover (ZooLoading).
    struct ZooLoadingHooks {
        std::function<void(std::function<void()> covered)> Show;    // callback once the screen is covered
        std::function<void(std::function<void()> uncovered)> Hide;  // callback once it is uncovered
    };

    // The registered manager, or null. The first manager created claims it; it reads null once
    // that manager's object is freed (the next game scene's manager then claims it).
    static UIManager* Instance();

    // ---- Scene data ---------------------------------------------------------------------------
    // Entry i is the page for MenuPages value i; missing entries may be left empty.
    std::vector<platform::ObjectRef<AbstractMenuPage>> menuPages;
    // The full-screen background and its pictures: 0 normal, 1 boss, 2 animal stages.
    platform::ObjectRef<platform::Image> gameBg;
    std::vector<std::shared_ptr<platform::Sprite>> gameBgSpriteLst;
    GameNumControllerHooks gameNumController;
    // The plain loading overlay; may be absent.
    platform::ObjectRef<platform::GameObject> Loading;
    SettingPopUpHooks setting;
    SignInPopUpHooks signInPopUp;
    ReviveAddBallPopUpHooks reviveAddBallPopUp;
    PopUpHooks lovePopUp;
    PopUpHooks ratePopUp;
    FlyCoinManagerHooks flyCoinManager;
    ZooLoadingHooks zooLoading;

    // ---- State --------------------------------------------------------------------------------
    platform::ObjectRef<AbstractMenuPage> currentPage;       // none before the first change
    MenuPages currentPageIndex = MenuPages::HomePage;        // the page now current
    MenuPages lastPageIndex = MenuPages::HomePage;           // current before the last accepted change
    std::string openPosition = "unknow";                     // label of the last change request

    // Claims the instance, or destroys its own object when a manager is registered already.
    void Awake() override;

    // Puts `_page` in the table (growing it as needed); for scene code.
    void SetPage(MenuPages _page, AbstractMenuPage* page);
    // The page for `_page`, or null when the table has none.
    AbstractMenuPage* GetPage(MenuPages _page) const;

    // Page switch. Dropped (not queued) while the current page is in animation. Otherwise the
    // current page hides first (waiting for its hide clip) when it is another page, and then
    // `_page` becomes current, shows, and the page-change event is raised; asking for the
    // current page shows it again at once. Every caller passes "unknow" as `openPosition`.
    void ChangePage(MenuPages _page, const std::string& openPosition = "unknow");

    // Sets the background picture for the stage being played (normal, boss or animal).
    void RefreshGameBg();
    // The level-number display: set up and shown, the stage name alone shown, the level just
    // won marked, hidden.
    void GameNumShow();
    void GameNumFinishShow();
    void GameNumFreshLevel();
    void GameNumHide();
    // Shows / hides the plain loading overlay when there is one.
    void LoadingShow();
    void LoadingHide();
    // The zoo loading cover; `callback` runs once the screen is covered / uncovered.
    void ZooLoadingShow(std::function<void()> callback);
    void ZooLoadingHide(std::function<void()> callback);
    // Coin icons fly to the counter; `coinNum` coins are credited as they arrive, then `callback`
    // (may be empty) runs.
    void FlyCoin(int coinNum, std::function<void()> callback);
    // The popups.
    void TrySignInPopUpShow();
    void SettingPopUpHomeShow();
    void SettingPopUpInGameShow();
    void RatePopUpShow();
    void LovePopUpShow();
    void ReviveAddBallPopUpShow(int ballNum);

private:
    void showPage(MenuPages _page, AbstractMenuPage* page);
};
