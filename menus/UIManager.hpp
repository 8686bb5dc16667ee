#pragma once
// The game scene's page switcher: exactly one full-screen page is current, and a change waits for
// the current page to hide before the next one shows. It is also the one place through which the
// rest of the game opens the popups, the coin flight, the loading overlays and the level-number
// display. It owns none of them: pages, popups and displays are scene objects that live as long
// as the scene, and the scene sets them here when it is built. One that is not set makes its
// operation do what a missing part does: nothing, except where an operation says otherwise.
//
// The device's back key (Escape, the phone's back key) reaches the game scene here: see OnBackKey.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/kit/AbstractMenuPage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/PageSwitcher.hpp"
#include "platform/scene/Object.hpp"

class FlyCoinManager;
class GameNumController;
class ReviveAddBallPopUp;
class LoveItPopUp;
class RatePopUp;
class SettingPopUpController;
class SignInPopUpController;
class ZooLoading;

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

class UIManager : public PageSwitcher {
public:
    // The registered manager, or null: the page switcher's instance when it is a UIManager. The
    // first manager created claims it; it reads null once that manager's object is freed (the
    // next game scene's manager then claims it).
    static UIManager* Instance();

    // ---- Scene data ---------------------------------------------------------------------------
    // Entry i is the page for MenuPages value i; missing entries may be left empty.
    std::vector<platform::ObjectRef<AbstractMenuPage>> menuPages;
    // The full-screen background and its pictures: 0 normal, 1 boss, 2 animal stages.
    platform::ObjectRef<platform::Image> gameBg;
    std::vector<std::shared_ptr<platform::Sprite>> gameBgSpriteLst;
    // The level-number display of the in-level page; shown and hidden by the manager.
    platform::ObjectRef<GameNumController> gameNumController;
    // The plain loading overlay; may be absent.
    platform::ObjectRef<platform::GameObject> Loading;
    // The settings popup (both variants).
    platform::ObjectRef<SettingPopUpController> settingPopUp;
    // The daily sign-in popup.
    platform::ObjectRef<SignInPopUpController> signInPopUp;
    // The extra-shots toast after a revive.
    platform::ObjectRef<ReviveAddBallPopUp> reviveAddBallPopUp;
    // The love-it question and the rating it leads to.
    platform::ObjectRef<LoveItPopUp> lovePopUp;
    platform::ObjectRef<RatePopUp> ratePopUp;
    // The coin flights to the counter on show.
    platform::ObjectRef<FlyCoinManager> flyCoinManager;
    // The cover over the screen while the game goes to the zoo and back.
    platform::ObjectRef<ZooLoading> zooLoading;

    // ---- State --------------------------------------------------------------------------------
    platform::ObjectRef<AbstractMenuPage> currentPage;       // none before the first change
    MenuPages currentPageIndex = MenuPages::HomePage;        // the page now current
    MenuPages lastPageIndex = MenuPages::HomePage;           // current before the last accepted change
    std::string openPosition = "unknow";                     // label of the last change request

    // Claims the page switcher (PageSwitcher::Awake) and makes OnBackKey the back key's game step.
    void Awake() override;

    // Puts `_page` in the table (growing it as needed); for scene code.
    void SetPage(MenuPages _page, AbstractMenuPage* page);
    // The page for `_page`, or null when the table has none.
    AbstractMenuPage* GetPage(MenuPages _page) const;

    // Page switch. Dropped (not queued) while the current page is in animation. Otherwise the
    // current page hides first (waiting for its hide clip) when it is another page, and then
    // `_page` becomes current, shows, and the page-change event is raised; asking for the
    // current page shows it again at once. Every caller passes "unknow" as `openPosition`.
    void ChangePage(MenuPages _page, const std::string& openPosition) override;

    // Sets the background picture for the stage being played (normal, boss or animal).
    void RefreshGameBg() override;
    // The level-number display: set up and shown, the stage name alone shown, the level just
    // won marked, hidden.
    void GameNumShow() override;
    void GameNumFinishShow();
    void GameNumFreshLevel() override;
    void GameNumHide() override;
    // Shows / hides the plain loading overlay when there is one.
    void LoadingShow() override;
    void LoadingHide() override;
    // The zoo loading cover; `callback` runs once the screen is covered / uncovered (at once
    // without a cover: nothing stands between the screen and the player).
    void ZooLoadingShow(std::function<void()> callback);
    void ZooLoadingHide(std::function<void()> callback) override;
    // Coin icons fly to the counter on show; `coinNum` coins are credited as they arrive, then
    // `callback` (may be empty) runs: each call keeps its own callback, also while another flight
    // is under way. Without a coin flight the coins are credited and `callback` runs at once.
    void FlyCoin(int coinNum, std::function<void()> callback);
    // Coin flights started whose callback has not run yet (0 without a coin flight).
    int CoinFlightsUnderWay() const;
    // The popups. The sign-in popup decides itself whether it shows (asked at every home show).
    void TrySignInPopUpShow();
    void SettingPopUpHomeShow();
    void SettingPopUpInGameShow() override;
    void RatePopUpShow();
    void LovePopUpShow() override;
    void ReviveAddBallPopUpShow(int ballNum) override;

    // One press of the back key: the first of these that applies, done as its own button would
    // (click sound included), and true:
    //   1. the rate popup is open: it closes;
    //   2. the love-it popup is open: it closes (the "no" answer);
    //   3. the sign-in popup is open: it pays the day's plain coins and closes once they are in;
    //   4. the settings popup is open: it closes (in the level as continue does, so touches come
    //      back 0.1 s later);
    //   5. the skins page is current: back to the home page.
    // False when none applies (the home page, or a level with nothing open): the back action
    // then opens the quit card.
    bool OnBackKey();

};
