/*
 * Two kinds of step shared by the zoo: leaving the scene and closing a popup. A departure is
 * packed as a function that the loading cover runs once shut, or that runs directly when there is
 * no ZooUIManager. A closing is a sequence that does nothing until its owner runs it.
 */
#include "zoo/ZooPopUpSteps.hpp"

#include <utility>

#include "platform/facilities/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

using namespace platform;

namespace zoo {

namespace {

// Runs `load` on the scene switcher once the zoo loading cover has shut the screen, or at once
// without a cover.
void leaveBehindZooCover(std::function<void(QVSceneManager&)> load) {
    // The switcher is looked up when the load runs, not when the cover starts to shut.
    auto go = [load = std::move(load)] {
        QVSceneManager* switcher = QVSceneManager::Instance();
        if (!switcher) {
            LogLine("no scene switcher: the zoo cannot be left");
            return;
        }
        load(*switcher);
    };
    if (ZooUIManager* ui = ZooUIManager::Instance()) {
        ui->ZooLoadingShow(std::move(go));
        return;
    }
    go();
}

void hidePopUpBackground(const ObjectRef<GameObject>& background) {
    if (GameObject* root = background.get()) root->SetActive(false);
}

}  // namespace

void SailToZoo(std::function<int()> zooIndex) {
    leaveBehindZooCover([zooIndex = std::move(zooIndex)](QVSceneManager& switcher) {
        switcher.LoadZooSceneByZooIndex(zooIndex(), "home");
    });
}

void LeaveForMainScene() {
    leaveBehindZooCover([](QVSceneManager& switcher) { switcher.LoadMainScene(); });
}

int ZooLevelOf(int zooIndex) {
    // Element 0 of the record is the zoo level.
    const auto entry = ApplicationModel::ZooLevelDic.find(zooIndex);
    return entry == ApplicationModel::ZooLevelDic.end() ? 0 : entry->second[0];
}

Sequence ClosePopUp(ObjectRef<GameObject> background, bool hideFirst) {
    if (hideFirst) hidePopUpBackground(background);
    // `background` is a by-value parameter, so the sequence keeps its own reference across the
    // wait and finds null if the object was freed meanwhile.
    co_await Wait(kPopUpUnblockDelay);
    if (!hideFirst) hidePopUpBackground(background);
    if (ZooManager* driver = ZooManager::Instance()) driver->IsUping = false;
}

}  // namespace zoo
