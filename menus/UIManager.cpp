#include "menus/UIManager.hpp"

#include <iostream>
#include <utility>

#include "events/EventManager.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

namespace {

ObjectRef<UIManager>& theUIManager() {
    static ObjectRef<UIManager> instance;
    return instance;
}

[[maybe_unused]] const bool resetRegisteredUIManager =
    ProcessRecords::RegisterReset("UIManager instance", [] { theUIManager().reset(); });

}  // namespace

UIManager* UIManager::Instance() {
    UIManager* manager = theUIManager().get();
    return manager && !manager->gameObject()->IsDestroying() ? manager : nullptr;
}

void UIManager::Awake() {
    if (UIManager* claimed = Instance(); claimed && claimed != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    theUIManager() = this;
}

void UIManager::SetPage(MenuPages _page, AbstractMenuPage* page) {
    const int index = int(_page);
    if (index < 0) return;
    if (int(menuPages.size()) <= index) menuPages.resize(index + 1);
    menuPages[index] = page;
}

AbstractMenuPage* UIManager::GetPage(MenuPages _page) const {
    const int index = int(_page);
    if (index < 0 || index >= int(menuPages.size())) return nullptr;
    return menuPages[index].get();
}

void UIManager::ChangePage(MenuPages _page, const std::string& openPosition) {
    this->openPosition = openPosition;
    AbstractMenuPage* current = currentPage.get();
    if (current && current->inAnimation) return;
    AbstractMenuPage* next = GetPage(_page);
    if (!next) {
        std::cerr << "[UIManager] no page for " << menus::MenuPageName(_page) << "; the page stays" << std::endl;
        return;
    }
    lastPageIndex = currentPageIndex;
    if (current && current != next) {
        ObjectRef<UIManager> self(this);
        ObjectRef<AbstractMenuPage> nextRef(next);
        current->Hide([self, nextRef, _page] {
            // Either may have gone with the scene while the old page hid.
            if (self && nextRef) self->showPage(_page, nextRef.get());
        });
        return;
    }
    showPage(_page, next);
}

void UIManager::showPage(MenuPages _page, AbstractMenuPage* page) {
    currentPage = page;
    page->Show();
    currentPageIndex = _page;
    EventManager::Instance().SendOnPageChange();
}

void UIManager::RefreshGameBg() {
    Image* background = gameBg.get();
    if (!background) return;
    const size_t index = ApplicationModel::IsNormalStage() ? 0 : ApplicationModel::IsBossStage() ? 1 : 2;
    if (index < gameBgSpriteLst.size()) background->sprite = gameBgSpriteLst[index];
}

void UIManager::GameNumShow() {
    if (gameNumController.Init) gameNumController.Init();
    if (GameObject* display = gameNumController.display.get()) display->SetActive(true);
}

void UIManager::GameNumFinishShow() {
    if (gameNumController.OnlyShowStage) gameNumController.OnlyShowStage();
    if (GameObject* display = gameNumController.display.get()) display->SetActive(true);
}

void UIManager::GameNumFreshLevel() {
    if (gameNumController.FreshLevel) gameNumController.FreshLevel();
}

void UIManager::GameNumHide() {
    if (GameObject* display = gameNumController.display.get()) display->SetActive(false);
}

void UIManager::LoadingShow() {
    if (GameObject* overlay = Loading.get()) overlay->SetActive(true);
}

void UIManager::LoadingHide() {
    if (GameObject* overlay = Loading.get()) overlay->SetActive(false);
}

void UIManager::ZooLoadingShow(std::function<void()> callback) {
    if (zooLoading.Show) zooLoading.Show(std::move(callback));
}

void UIManager::ZooLoadingHide(std::function<void()> callback) {
    if (zooLoading.Hide) zooLoading.Hide(std::move(callback));
}

void UIManager::FlyCoin(int coinNum, std::function<void()> callback) {
    if (flyCoinManager.FlyCoin) flyCoinManager.FlyCoin(coinNum, std::move(callback));
}

void UIManager::TrySignInPopUpShow() {
    if (signInPopUp.TrySignInPopUpShow) signInPopUp.TrySignInPopUpShow();
}

void UIManager::SettingPopUpHomeShow() {
    if (setting.HomeShow) setting.HomeShow();
}

void UIManager::SettingPopUpInGameShow() {
    if (setting.InGameShow) setting.InGameShow();
}

void UIManager::RatePopUpShow() {
    if (ratePopUp.Show) ratePopUp.Show();
}

void UIManager::LovePopUpShow() {
    if (lovePopUp.Show) lovePopUp.Show();
}

void UIManager::ReviveAddBallPopUpShow(int ballNum) {
    if (reviveAddBallPopUp.Show) reviveAddBallPopUp.Show(ballNum);
}
