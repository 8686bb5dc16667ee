#include "zoo/ZooManager.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/ProcessRecords.hpp"

namespace {

ZooManager*& liveZooManager() {
    static ZooManager* instance = nullptr;
    return instance;
}

// The engine's reset frees the zoo driver's object, and its OnDestroy lets go; this covers a
// reset that finds the object already gone.
[[maybe_unused]] const bool resetRegisteredZooManager =
    platform::ProcessRecords::RegisterReset("zoo driver", [] { liveZooManager() = nullptr; });

}  // namespace

ZooManager* ZooManager::Instance() { return liveZooManager(); }

// The camera line and the glide are plain functions of their inputs: tests call them without a
// scene.
glm::vec3 ZooManager::calculZooCameraPos(float x) {
    const float c = std::min(std::max(x, -1.0f), 42.0f);
    return {c, 0.5f * c, -c};
}

glm::vec3 ZooManager::posZooToCamera(glm::vec3 mvPos) { return calculZooCameraPos(-mvPos.z * sqrt2 * 0.5f); }

float ZooManager::GlideFactor(float dt) { return std::exp(-2.0f * dt); }

void ZooManager::Awake() {
    // ZOO-SCAFFOLD
    if (!liveZooManager()) liveZooManager() = this;  // the first live one claims Instance()
}

void ZooManager::Start() {
    // ZOO-SCAFFOLD
}

void ZooManager::Update() {
    // ZOO-SCAFFOLD
}

void ZooManager::OnDestroy() {
    // ZOO-SCAFFOLD
    if (liveZooManager() == this) liveZooManager() = nullptr;
}

void ZooManager::InitAllZoo() {
    // ZOO-SCAFFOLD
}

void ZooManager::ShowAllZoo() {
    // ZOO-SCAFFOLD
}

void ZooManager::InitCameraPos() {
    // ZOO-SCAFFOLD
}

Zoo* ZooManager::GetZooByIndex(int) {
    // ZOO-SCAFFOLD
    return {};
}

Zoo* ZooManager::GetCurrentZoo() {
    // ZOO-SCAFFOLD
    return {};
}

int ZooManager::GetMaxZooCount() {
    // ZOO-SCAFFOLD
    return 0;
}

Zoo* ZooManager::GetEarlyZoo() {
    // ZOO-SCAFFOLD
    return {};
}

std::shared_ptr<platform::Sprite> ZooManager::GetZooUpAnimalByZooIndex(int) const {
    // ZOO-SCAFFOLD
    return {};
}

void ZooManager::ReSetZoo(int) {
    // ZOO-SCAFFOLD
}

void ZooManager::RefreshAllUpGrade() {
    // ZOO-SCAFFOLD
}

void ZooManager::RefreshAllFlyButton() {
    // ZOO-SCAFFOLD
}

void ZooManager::FreshChuanCollect() {
    // ZOO-SCAFFOLD
}

void ZooManager::HideAllZoo() {
    // ZOO-SCAFFOLD
}

bool ZooManager::IsZooLstCanCollect() {
    // ZOO-SCAFFOLD
    return false;
}

bool ZooManager::IsZooLstCanBuy() {
    // ZOO-SCAFFOLD
    return false;
}

bool ZooManager::IsZooLstCanVideo() {
    // ZOO-SCAFFOLD
    return false;
}

void ZooManager::zooCheckInput() {
    // ZOO-SCAFFOLD
}

void ZooManager::zooCameraMove() {
    // ZOO-SCAFFOLD
}

void ZooManager::zooCameraMoveUp() {
    // ZOO-SCAFFOLD
}

void ZooManager::ZooApproach() {
    // ZOO-SCAFFOLD
}

void ZooManager::ReturnZooCamera() {
    // ZOO-SCAFFOLD
}

void ZooManager::ZooMoveNotApproach() {
    // ZOO-SCAFFOLD
}

bool ZooManager::checkUp() {
    // ZOO-SCAFFOLD
    return false;
}

bool ZooManager::checkGuaJi(bool) {
    // ZOO-SCAFFOLD
    return false;
}

bool ZooManager::checkChuan() {
    // ZOO-SCAFFOLD
    return false;
}

bool ZooManager::ifPointOnSomeBtn() {
    // ZOO-SCAFFOLD
    return false;
}

void ZooManager::ZooNeedAnimal() {
    // ZOO-SCAFFOLD
}

void ZooManager::ZooNeedLevel() {
    // ZOO-SCAFFOLD
}

void ZooManager::PlayZooLevelUpEff(platform::GameObject*, int) {
    // ZOO-SCAFFOLD
}

void ZooManager::PlayAnimalLevelUpEff(platform::GameObject*, glm::vec3) {
    // ZOO-SCAFFOLD
}

void ZooManager::PlayPaiziEff(platform::GameObject*, glm::vec3) {
    // ZOO-SCAFFOLD
}

void ZooManager::ShowTapHand() {
    // ZOO-SCAFFOLD
}

void ZooManager::HideTapHand() {
    // ZOO-SCAFFOLD
}
