#include "zoo/ZooUIManager.hpp"

#include "platform/frame/ProcessRecords.hpp"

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
    // ZOO-SCAFFOLD
    if (!liveZooUIManager()) liveZooUIManager() = this;  // the first live one claims Instance()
}

void ZooUIManager::OnDestroy() {
    // ZOO-SCAFFOLD
    if (liveZooUIManager() == this) liveZooUIManager() = nullptr;
}

void ZooUIManager::ChangePage(ZooPages, const std::string&) {
    // ZOO-SCAFFOLD
}

void ZooUIManager::ZooNeedAnimalShow() {
    // ZOO-SCAFFOLD
}

void ZooUIManager::ZooNeedLevelShow() {
    // ZOO-SCAFFOLD
}

void ZooUIManager::GetMoreMoneyShow(ZooUpPage*) {
    // ZOO-SCAFFOLD
}

void ZooUIManager::ZooGoToOtherShow() {
    // ZOO-SCAFFOLD
}

void ZooUIManager::FlyGuajiCoin(int, glm::vec3, std::function<void()>) {
    // ZOO-SCAFFOLD
}

void ZooUIManager::FlyCoin(int, std::function<void()>) {
    // ZOO-SCAFFOLD
}

void ZooUIManager::ZooLoadingShow(std::function<void()>) {
    // ZOO-SCAFFOLD
}

void ZooUIManager::ZooLoadingHide(std::function<void()>) {
    // ZOO-SCAFFOLD
}

bool ZooUIManager::OnBackKey() {
    // ZOO-SCAFFOLD
    return false;
}
