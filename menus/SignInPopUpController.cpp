/*
 * Decides when the daily reward is offered and pays it out. TrySignInPopUpShow is the gate and
 * Show the setup; the two button handlers then both end in pay, which starts the coin flight and
 * closes the popup when it lands. The flags isflying and videoOpen_ keep a second press from
 * paying the same day twice, so Show clears them before the popup opens. Callbacks hold an
 * ObjectRef rather than this, since the popup can be gone when they run.
 */
#include "menus/SignInPopUpController.hpp"

#include <algorithm>

#include "menus/DayController.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/GameVideoButtonShowAnimation.hpp"
#include "menus/UIManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Button.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/KLOVADManager.hpp"

using namespace platform;

void SignInPopUpController::TrySignInPopUpShow() {
    if (ApplicationModel::CurrentStage < 2 || ApplicationModel::IsAreadySign()) return;
    ++finishStageNum;
    // Never at the first eligible visit, and only when the triple can be offered.
    if (finishStageNum > 1 && KLOVADManager::Instance().IsRewardReady("dailyReward", "default")) Show();
}

void SignInPopUpController::Show() {
    {
        // The show is reported once the day's sign-in is kept.
        progress::EventBatch signIn;
        EventLogManager::Instance().LogSignInPopUpShow();
        ApplicationModel::SignFresh();
    }
    isflying = false;
    videoOpen_ = false;
    // The coin list wraps by index, so an eighth cell would read CoinLst[7 % 7] and show day one's
    // 30 coins instead of reading past the end.
    for (size_t i = 0; i < dayControllerLst.size(); ++i)
        if (DayController* cell = dayControllerLst[i].get()) cell->Show(int(i), CoinLst[i % CoinLst.size()]);
    // The plain claim grows in from nothing each time it is revealed.
    if (Button* plain = backBtn.get()) plain->gameObject()->transform()->localScale = glm::vec3(0.0f);
    if (GameVideoButtonShowAnimation* reveal = claimBtnShow.get()) reveal->Show(claimGroup.get(), 0.0f);
    Open();
}

int SignInPopUpController::todayCoins() {
    // SignFresh keeps the count in 1..7; a count outside it pays day one's coins.
    const int day = ApplicationModel::SignNum;
    // SignNum 7 gives CoinLst[6], 100 coins; SignNum 0 falls back to index 0, 30 coins.
    return CoinLst[size_t(day >= 1 && day <= 7 ? day - 1 : 0)];
}

void SignInPopUpController::OnSignInButtonClick() {
    if (isflying || videoOpen_ || !IsOpen()) return;
    menus::PlayButtonClick();
    videoOpen_ = true;
    ObjectRef<SignInPopUpController> self(this);
    EventLogManager::Instance().GameVideoButtonClick("dailyReward", {}, [self](bool completed) {
        SignInPopUpController* popup = self.get();
        if (!popup) return;
        popup->videoOpen_ = false;
        const int coins = todayCoins();
        if (completed)
            popup->pay(coins * 3, "dailyReward");
        else
            popup->pay(coins, "dailyBasic");
    });
}

void SignInPopUpController::OnBackButtonClick() {
    if (isflying || videoOpen_ || !IsOpen()) return;
    menus::PlayButtonClick();
    pay(todayCoins(), "dailyBasic");
}

void SignInPopUpController::pay(int coins, const char* productType) {
    // Raised before the flight starts, because arrived can run at once when there is no coin
    // flight; raised afterwards, it would stay true after the popup has closed.
    isflying = true;
    if (GameVideoButtonShowAnimation* reveal = claimBtnShow.get()) reveal->Stop(claimGroup.get());
    if (Button* claim = claimBtn.get()) {
        KillTweens(claim->gameObject());
        claim->gameObject()->transform()->localScale = glm::vec3(1.0f);
    }
    // SignNum 3 marks cell 2. Unlike in todayCoins, a count out of range has no fallback here: no
    // cell is marked.
    const int today = ApplicationModel::SignNum - 1;
    if (today >= 0 && today < int(dayControllerLst.size()))
        if (DayController* cell = dayControllerLst[size_t(today)].get()) cell->ChangeAready();
    ObjectRef<SignInPopUpController> self(this);
    // productType is captured as a bare pointer, so callers must pass text that outlives the
    // flight, as the string literals here do.
    auto arrived = [self, coins, productType] {
        // The coins are the player's now: only then is the gain reported.
        EventLogManager::Instance().LogGameCoinEvent(true, coins, productType, "");
        if (SignInPopUpController* popup = self.get()) {
            popup->isflying = false;
            popup->Close();
        }
    };
    if (UIManager* ui = UIManager::Instance())
        ui->FlyCoin(coins, arrived);
    else {
        ApplicationModel::AddCoin(coins);
        arrived();
    }
}
