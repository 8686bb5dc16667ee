#include "zoo/ZooUIManager.hpp"

#include <utility>

#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/PageChange.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "progress/ApplicationModel.hpp"
#include "zoo/CollectPage.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooUpPage.hpp"

namespace {

ZooUIManager*& liveZooUIManager() {
    static ZooUIManager* instance = nullptr;
    return instance;
}

// The engine's reset frees the zoo page switcher's object, and its OnDestroy lets go; this covers a
// reset that finds the object already gone.
[[maybe_unused]] const bool resetRegisteredZooUIManager =
    platform::ProcessRecords::RegisterReset("zoo page switcher", [] { liveZooUIManager() = nullptr; });

}  // namespace

ZooUIManager* ZooUIManager::Instance() { return liveZooUIManager(); }


void ZooUIManager::Awake() {
    if (liveZooUIManager()) return;  // the first live one claims Instance()
    liveZooUIManager() = this;
    // Through Instance, as the game scene's switcher does: whichever scene is shown answers the key.
    platform::BackAction::SetGameHandler([] {
        ZooUIManager* ui = Instance();
        return ui && ui->OnBackKey();
    });
}

void ZooUIManager::OnDestroy() {
    if (liveZooUIManager() == this) liveZooUIManager() = nullptr;
}

void ZooUIManager::ChangePage(ZooPages _page, const std::string& openPosition) {
    this->openPosition = openPosition;
    if (menus::PageChangeRefused(currentPage.get())) return;
    const size_t index = size_t(_page);
    AbstractMenuPage* next = index < zopages.size() ? zopages[index].get() : nullptr;
    if (!next) return;  // a page the scene does not have: the page stays
    lastPageIndex = currentPageIndex;
    menus::SwitchPage(currentPage, next, *this, [this, _page] { currentPageIndex = _page; });
}

void ZooUIManager::ZooNeedAnimalShow() {
    if (ZooNeedAnimalPopUp* popup = zooNeedAnimalPopUp.get()) popup->Show();
}

void ZooUIManager::ZooNeedLevelShow() {
    if (ZooNeedLevelPopUp* popup = zooNeedLevelPopUp.get()) popup->Show();
}

void ZooUIManager::GetMoreMoneyShow(ZooUpPage* zooUpPage) {
    if (GetMoreMoneyPopUp* popup = getMoreMoneyPopUp.get()) popup->Show(zooUpPage);
}

void ZooUIManager::ZooGoToOtherShow() {
    if (ZooGoToOtherPopUp* popup = zooGoToOtherPopUp.get()) popup->Show();
}

void ZooUIManager::FlyGuajiCoin(int coinNum, glm::vec3 startPos, std::function<void()> callback) {
    if (FlyCoinManager* flight = flyCoinManager.get()) {
        flight->GuajiFlyCoin(coinNum, startPos, std::move(callback));
        return;
    }
    ApplicationModel::AddCoin(coinNum);
    if (callback) callback();
}

void ZooUIManager::FlyCoin(int coinNum, std::function<void()> callback) {
    if (FlyCoinManager* flight = flyCoinManager.get()) {
        flight->FlyCoin(coinNum, std::move(callback));
        return;
    }
    ApplicationModel::AddCoin(coinNum);
    if (callback) callback();
}

void ZooUIManager::ZooLoadingShow(std::function<void()> callback) {
    if (ZooLoading* cover = zooLoading.get()) {
        cover->Show(std::move(callback));
        return;
    }
    if (callback) callback();
}

void ZooUIManager::ZooLoadingHide(std::function<void()> callback) {
    if (ZooLoading* cover = zooLoading.get()) {
        cover->Hide(std::move(callback));
        return;
    }
    if (callback) callback();
}

namespace {

bool zooPopupOpen(const platform::ObjectRef<platform::GameObject>& root) {
    return root && root->ActiveInHierarchy();
}

}  // namespace

bool ZooUIManager::OnBackKey() {
    // The topmost popup first: the get-more-money popup stands over the upgrade page.
    if (GetMoreMoneyPopUp* popup = getMoreMoneyPopUp.get(); popup && zooPopupOpen(popup->background)) {
        popup->OnBackButtonClick();
        return true;
    }
    if (ZooGoToOtherPopUp* popup = zooGoToOtherPopUp.get(); popup && zooPopupOpen(popup->backGround)) {
        popup->OnBackBtnClick();
        return true;
    }
    if (ZooNeedLevelPopUp* popup = zooNeedLevelPopUp.get(); popup && zooPopupOpen(popup->background)) {
        popup->OnBackButtonClick();
        return true;
    }
    if (ZooNeedAnimalPopUp* popup = zooNeedAnimalPopUp.get(); popup && zooPopupOpen(popup->background)) {
        popup->OnBackButtonClick();
        return true;
    }
    AbstractMenuPage* page = currentPage.get();
    if (!page) return false;
    if (currentPageIndex == ZooPages::ZooUpPage) {
        // Its own rule: refused while an upgrade shows or before the first build.
        if (auto* up = dynamic_cast<ZooUpPage*>(page)) up->OnBackButtonClick();
        return true;
    }
    // The first visit cannot leave the zoo; the back action then asks whether to quit.
    ZooManager* manager = ZooManager::Instance();
    if (manager && manager->IsFirstIn) return false;
    if (auto* collect = dynamic_cast<CollectPage*>(page)) {
        collect->OnBackButtonClick();
        return true;
    }
    return false;
}
