#include "zoo/Chuan.hpp"

#include <algorithm>
#include <string>

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "zoo/ZooPopUpSteps.hpp"
#include "zoo/ZooUIManager.hpp"

using namespace platform;

namespace {

constexpr int kBoatAreaZoos = 6;
// Over every other world text of the park (sign boards, idle displays), so the counter and the
// marker never hide behind an enclosure's words.
constexpr int kBoatSignSortingOrder = 1000;

// The words of a sign: its first child's text, world-space or interface.
void setBoatSignWords(GameObject* sign, const std::string* words, int sortingOrder) {
    GameObject* holder = sign ? sign->GetChildObject(0) : nullptr;
    if (!holder) return;
    if (auto* mesh = holder->GetComponent<TextMesh>()) {
        if (words) mesh->text = *words;
        mesh->sortingOrder = sortingOrder;
    } else if (auto* text = holder->GetComponent<Text>()) {
        if (words) text->text = *words;
        text->sortingOrder = sortingOrder;
    }
}

}  // namespace

int Chuan::DestinationOf(int sceneIndex) {
    // Zoo i houses animal i: the animals make the areas.
    const int areas = std::max(1, int(ApplicationModel::AnimalIdLst.size()) / kBoatAreaZoos);
    return sceneIndex + 1 < areas ? sceneIndex + 1 : 0;
}

bool Chuan::IsGated() const {
    return thisSceneIndex < goToIndex && ApplicationModel::IsFirstOut(thisSceneIndex);
}

void Chuan::Init() {
    isGoToNext = false;
    GameObject* counter = jindu.get();
    GameObject* marker = newTrans.get();
    if (IsGated()) {
        FreshCollect();
        setBoatSignWords(counter, nullptr, kBoatSignSortingOrder);
        if (counter) counter->SetActive(true);
        if (marker) marker->SetActive(false);
    } else {
        if (counter) counter->SetActive(false);
        setBoatSignWords(marker, nullptr, kBoatSignSortingOrder);
        if (marker) marker->SetActive(true);
    }
}

void Chuan::FreshCollect() {
    int built = 0;
    for (int i = 0; i < kBoatAreaZoos; ++i)
        if (zoo::ZooLevelOf(kBoatAreaZoos * thisSceneIndex + i) > 0) ++built;
    const std::string words = std::to_string(built) + "/" + std::to_string(kBoatAreaZoos);
    setBoatSignWords(jindu.get(), &words, kBoatSignSortingOrder);
}

void Chuan::OnChuanClick() {
    if (isGoToNext) return;
    menus::PlayButtonClick();
    if (IsGated()) {
        if (ZooUIManager* ui = ZooUIManager::Instance()) ui->ZooGoToOtherShow();
        return;
    }
    gotoNext();
}

void Chuan::OnJinDuClick() { OnChuanClick(); }

void Chuan::gotoNext() {
    isGoToNext = true;
    ObjectRef<Chuan> self(this);
    const int firstZoo = kBoatAreaZoos * goToIndex;
    zoo::SailToZoo([self, firstZoo] {
        Chuan* boat = self.get();
        return boat ? boat->calZooIndex() : firstZoo;
    });
}

int Chuan::calZooIndex() {
    // The first that exists, asked in turn: the video query asks the video service only when
    // nothing is ready to collect or to buy.
    const int g = goToIndex;
    if (int zoo = ApplicationModel::IsZooLstCanCollectByScene(g); zoo >= 0) return zoo;
    if (int zoo = ApplicationModel::IsZooLstCanBuyByScene(g); zoo >= 0) return zoo;
    if (int zoo = ApplicationModel::IsZooLstCanVideoByScene(g); zoo >= 0) return zoo;
    return getGoToSceneMax();
}

int Chuan::getGoToSceneMax() {
    const int g = goToIndex;
    const int first = kBoatAreaZoos * g;
    for (int z = std::min(ApplicationModel::CurrentZooIndex, first + kBoatAreaZoos - 1); z >= std::max(0, first); --z)
        if (z < ApplicationModel::CurrentAnimalIndex && zoo::ZooLevelOf(z) > 0) return z;
    return first;
}
