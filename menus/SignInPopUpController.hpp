#pragma once
// The daily sign-in: once per calendar day, from the second time the home page shows after the
// game scene loads, the seven-day calendar pops up. Opening it counts the day as signed (stored
// at once); the player then takes the day's coins, three times as many by watching a video. The
// coins fly to the popup's counter and the popup closes when they have all arrived.
//
// Put the controller on an object that stays active while the popup is closed (the background a
// child of it, and the claim reveal's component beside the controller): the claim reveal and the
// closing belong to it.
#include <array>
#include <vector>

#include "menus/kit/MenuPopupController.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class DayController;
class GameVideoButtonShowAnimation;

class SignInPopUpController : public MenuPopupController {
public:
    // Coins of day 1 to day 7; a watched video triples them.
    static constexpr std::array<int, 7> CoinLst{30, 30, 50, 50, 70, 70, 100};

    // ---- Scene data ---------------------------------------------------------------------------
    std::vector<platform::ObjectRef<DayController>> dayControllerLst;  // the seven cells, day order
    platform::ObjectRef<platform::Button> claimBtn;  // the video claim (x3)
    platform::ObjectRef<platform::Button> backBtn;   // the plain claim, shown 3 s after the popup
    // The claim reveal: it works on `claimGroup`, whose child 0 is the claim button and child 1
    // the plain claim button.
    platform::ObjectRef<GameVideoButtonShowAnimation> claimBtnShow;
    platform::ObjectRef<platform::GameObject> claimGroup;

    // ---- State --------------------------------------------------------------------------------
    int finishStageNum = 0;  // eligible asks since the game scene loaded (not stored)
    bool isflying = false;   // the day's coins are flying: both buttons wait

    // Asked at every home-page show: from stage 2 on, when today is not signed yet, counts the
    // ask and, from the second one on, shows the popup when a "dailyReward" video is ready.
    void TrySignInPopUpShow();
    // Logs the show, signs today in (ApplicationModel::SignFresh), fills the seven cells, starts
    // the claim reveal (the claim button pops in and pulses; the plain claim follows 3 s later)
    // and opens the popup.
    void Show();

    // The claim button: the "dailyReward" video, then today's coins, tripled when it was
    // watched to the end. Ignored while the coins fly or the video is open, and once closed.
    void OnSignInButtonClick();
    // The plain claim button (and the back key): today's coins. Ignored while the coins fly or
    // the video is open, and once closed.
    void OnBackButtonClick();

private:
    // Today's plain coins.
    static int todayCoins();
    // Today's cell marked signed, `coins` flown to the counter; when they have all arrived the
    // coin event is logged with `productType` and the popup closes.
    void pay(int coins, const char* productType);

    bool videoOpen_ = false;  // the claim video is on screen
};
