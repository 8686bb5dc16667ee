/*
 * Gives the game scene one door to its pages, popups, loading covers and coin flight. Forwarding
 * calls look up their part through an ObjectRef and do nothing when it is absent, but those that
 * carry a callback run it at once so the caller's flow goes on. ChangePage checks the request,
 * records it and hands the switch to menus::SwitchPage, while OnBackKey tests the popups in a
 * fixed order before the page beneath.
 */
#include "menus/UIManager.hpp"

#include <iostream>
#include <utility>

#include "hud/GameNumController.hpp"
#include "menus/ReviveAddBallPopUp.hpp"
#include "menus/LoveItPopUp.hpp"
#include "menus/RatePopUp.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/SignInPopUpController.hpp"
#include "menus/SkinPage.hpp"
#include "platform/facilities/BackAction.hpp"
#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/PageChange.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

// The cast gives null both when no switcher is registered and when the registered one is of
// another kind, so callers test the result.
UIManager* UIManager::Instance() { return dynamic_cast<UIManager*>(PageSwitcher::Instance()); }

void UIManager::Awake() {
    PageSwitcher::Awake();
    // Through Instance, so the hook stays right when the next game scene brings its own manager.
    BackAction::SetGameHandler([] {
        UIManager* ui = Instance();
        return ui && ui->OnBackKey();
    });
}

void UIManager::SetPage(MenuPages _page, AbstractMenuPage* page) {
    const int index = int(_page);
    if (index < 0) return;
    // Setting index 4 in an empty table makes five entries; the four before it stay empty, and
    // GetPage returns null for them.
    if (int(menuPages.size()) <= index) menuPages.resize(index + 1);
    menuPages[index] = page;
}

AbstractMenuPage* UIManager::GetPage(MenuPages _page) const {
    const int index = int(_page);
    if (index < 0 || index >= int(menuPages.size())) return nullptr;
    return menuPages[index].get();
}

void UIManager::ChangePage(MenuPages _page, const std::string& openPosition) {
    // Stored before the checks, so a refused request also leaves its label here.
    this->openPosition = openPosition;
    if (menus::PageChangeRefused(currentPage.get())) return;
    AbstractMenuPage* next = GetPage(_page);
    if (!next) {
        std::cerr << "[UIManager] no page for " << menus::MenuPageName(_page) << "; the page stays" << std::endl;
        return;
    }
    // Taken while currentPageIndex still names the old page; that index changes in the callback
    // below, which may run later, once the old page has hidden. Asking for the current page again
    // therefore makes both indexes equal.
    lastPageIndex = currentPageIndex;
    menus::SwitchPage(currentPage, next, *this, [this, _page] { currentPageIndex = _page; });
}

void UIManager::RefreshGameBg() {
    Image* background = gameBg.get();
    if (!background) return;
    // Normal is tested before boss, and a stage that is neither takes picture 2; a list too short
    // for the index leaves the present picture.
    const size_t index = ApplicationModel::IsNormalStage() ? 0 : ApplicationModel::IsBossStage() ? 1 : 2;
    if (index < gameBgSpriteLst.size()) background->sprite = gameBgSpriteLst[index];
}

void UIManager::GameNumShow() {
    if (GameNumController* display = gameNumController.get()) {
        display->Init();
        display->gameObject()->SetActive(true);
    }
}

void UIManager::GameNumFinishShow() {
    if (GameNumController* display = gameNumController.get()) {
        display->OnlyShowStage();
        display->gameObject()->SetActive(true);
    }
}

void UIManager::GameNumFreshLevel() {
    if (GameNumController* display = gameNumController.get()) display->FreshLevel();
}

void UIManager::GameNumHide() {
    if (GameNumController* display = gameNumController.get()) display->gameObject()->SetActive(false);
}

void UIManager::LoadingShow() {
    if (GameObject* overlay = Loading.get()) overlay->SetActive(true);
}

void UIManager::LoadingHide() {
    if (GameObject* overlay = Loading.get()) overlay->SetActive(false);
}

void UIManager::ZooLoadingShow(std::function<void()> callback) {
    if (ZooLoading* cover = zooLoading.get()) {
        cover->Show(std::move(callback));
        // The callback has been moved into the cover, so the fallback below must not be reached.
        return;
    }
    if (callback) callback();
}

void UIManager::ZooLoadingHide(std::function<void()> callback) {
    if (ZooLoading* cover = zooLoading.get()) {
        cover->Hide(std::move(callback));
        return;
    }
    if (callback) callback();
}

void UIManager::FlyCoin(int coinNum, std::function<void()> callback) {
    if (FlyCoinManager* flight = flyCoinManager.get()) {
        flight->FlyCoin(coinNum, std::move(callback));
        // The flight credits the coins itself; without this return they would be added a second
        // time.
        return;
    }
    ApplicationModel::AddCoin(coinNum);
    if (callback) callback();
}

int UIManager::CoinFlightsUnderWay() const {
    const FlyCoinManager* flight = flyCoinManager.get();
    return flight ? flight->FlightsUnderWay() : 0;
}

void UIManager::TrySignInPopUpShow() {
    if (SignInPopUpController* popup = signInPopUp.get()) popup->TrySignInPopUpShow();
}

void UIManager::SettingPopUpHomeShow() {
    if (SettingPopUpController* popup = settingPopUp.get()) popup->HomeShow();
}

void UIManager::SettingPopUpInGameShow() {
    if (SettingPopUpController* popup = settingPopUp.get()) popup->InGameShow();
}

void UIManager::RatePopUpShow() {
    if (RatePopUp* popup = ratePopUp.get()) popup->Show();
}

void UIManager::LovePopUpShow() {
    if (LoveItPopUp* popup = lovePopUp.get()) popup->Show();
}

bool UIManager::OnBackKey() {
    if (RatePopUp* rate = ratePopUp.get(); rate && rate->IsOpen()) {
        rate->OnBackButtonClick();
        return true;
    }
    if (LoveItPopUp* love = lovePopUp.get(); love && love->IsOpen()) {
        love->OnBackButtonClick();
        return true;
    }
    if (SignInPopUpController* signIn = signInPopUp.get(); signIn && signIn->IsOpen()) {
        signIn->OnBackButtonClick();  // the day's plain coins, as the plain claim pays them
        // True even when the popup ignores the press because coins are flying or the video is
        // open, so the quit card does not open over it.
        return true;
    }
    if (SettingPopUpController* settings = settingPopUp.get(); settings && settings->IsOpen()) {
        if (settings->isInGame)
            settings->OnContinueButtonClick();
        else
            settings->OnCancelBtn();
        return true;
    }
    if (currentPage && currentPageIndex == MenuPages::SkinPage) {
        if (auto* skins = dynamic_cast<SkinPage*>(currentPage.get())) skins->OnBackButtonClick();
        // On the skins page the key counts as used even if the cast finds no SkinPage.
        return true;
    }
    return false;
}

void UIManager::ReviveAddBallPopUpShow(int ballNum) {
    if (ReviveAddBallPopUp* toast = reviveAddBallPopUp.get()) toast->Show(ballNum);
}
