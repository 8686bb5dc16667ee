/*
 * Offers coins for a video or a way to the levels, and decides after the payout whether it is
 * still needed. A completed video leads to payVideoCoins, whose landing step asks the upgrade page
 * whether the balance now pays, then closes or shows the popup again. isFlyCoin locks the three
 * buttons from payout to landing.
 */
#include "zoo/GetMoreMoneyPopUp.hpp"

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/KLOVADManager.hpp"
#include "zoo/ZooPopUpSteps.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

using namespace platform;

void GetMoreMoneyPopUp::Show(ZooUpPage* zooUpPage) {
    currentZooUp = zooUpPage;
    isFlyCoin = false;
    const bool videoReady = KLOVADManager::Instance().IsRewardReady(VideoReadyPosition, "default");
    if (GameObject* video = videoBtn.get()) video->SetActive(videoReady);
    if (GameObject* play = playBtn.get())
        if (auto* rect = play->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(videoReady ? PlayBelowVideo : PlayAlone);
    if (GameObject* root = background.get()) root->SetActive(true);
}

void GetMoreMoneyPopUp::Close() {
    if (GameObject* root = background.get()) root->SetActive(false);
}

bool GetMoreMoneyPopUp::IsOpen() const {
    GameObject* root = background.get();
    return root && root->ActiveInHierarchy();
}

void GetMoreMoneyPopUp::OnVideoButtonClick() {
    if (isFlyCoin) return;
    menus::PlayButtonClick();
    ObjectRef<GetMoreMoneyPopUp> self(this);
    // The popup is held by a weak reference because it may be gone when the video reports back.
    EventLogManager::Instance().GameVideoButtonClick("moreMoney", {}, [self](bool completed) {
        if (GetMoreMoneyPopUp* popup = self.get(); popup && completed) popup->payVideoCoins();
    });
}

void GetMoreMoneyPopUp::payVideoCoins() {
    // Set before the coins start, so no second video or exit can begin during the flight.
    isFlyCoin = true;
    ObjectRef<GetMoreMoneyPopUp> self(this);
    auto landed = [self] {
        // Reported once every coin is credited, whatever became of the popup meanwhile.
        EventLogManager::Instance().LogGameCoinEvent(true, VideoCoins, "moreMoney", "");
        GetMoreMoneyPopUp* popup = self.get();
        if (!popup) return;
        ZooUpPage* page = popup->currentZooUp.get();
        // This call both redraws the page's button and gives the answer; without a page the popup
        // counts as not affordable and shows again.
        const bool affordable = page && page->FreshZooButton();
        // Close does not touch the flag, so it is cleared here for both outcomes.
        popup->isFlyCoin = false;
        if (affordable)
            popup->Close();
        else
            popup->Show(page);
    };
    if (ZooUIManager* ui = ZooUIManager::Instance())
        ui->FlyCoin(VideoCoins, landed);
    else {
        // Without the interface nothing flies: the coins are added first, since the landing step
        // judges by the balance.
        ApplicationModel::AddCoin(VideoCoins);
        landed();
    }
}

void GetMoreMoneyPopUp::OnBackButtonClick() {
    if (isFlyCoin) return;
    menus::PlayButtonClick();
    Close();
}

void GetMoreMoneyPopUp::OnPlayGameButtonClick() {
    if (isFlyCoin) return;
    menus::PlayButtonClick();
    // Started but not waited for, so leaving begins at once.
    StartSequence(zoo::ClosePopUp(background, false));
    zoo::LeaveForMainScene();
}
