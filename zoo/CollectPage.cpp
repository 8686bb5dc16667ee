/*
 * Ties the page to its backdrop and gives it a way out. Both overrides switch the backdrop first,
 * then hand over to the base page, which does the actual showing and hiding.
 */
#include "zoo/CollectPage.hpp"

#include <utility>

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "services/EventLogManager.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

void CollectPage::Show() {
    if (platform::GameObject* backdrop = bigBg.get()) backdrop->SetActive(true);
    EventLogManager::Instance().LogZooPageShow();
    AbstractMenuPage::Show();
}

void CollectPage::Hide(OnHideAnimationEnd _hide) {
    if (platform::GameObject* backdrop = bigBg.get()) backdrop->SetActive(false);
    AbstractMenuPage::Hide(std::move(_hide));
}

void CollectPage::OnBackButtonClick() {
    // The first visit ends with the first build: the tap hand shows where.
    if (ZooManager* manager = ZooManager::Instance(); manager && manager->IsFirstIn) return;
    menus::PlayButtonClick();
    // The scene change is kept in one place: it is handed to the cover when there is an interface
    // manager, and called directly otherwise.
    auto leave = [] {
        if (QVSceneManager* switcher = QVSceneManager::Instance()) switcher->LoadMainScene();
    };
    if (ZooUIManager* ui = ZooUIManager::Instance())
        ui->ZooLoadingShow(leave);
    else
        leave();
}
