/*
 * Runs one enclosure from its two stored levels: GetZooStatus loads them with the next price, and
 * freshZooSprite redraws model, sign, animals, markers and idle display from them. After an
 * upgrade, ZooLevelUp and AnimalLevelUp animate levels that are already in the fields. The setters
 * write field, record and analytics together and save at once. Callbacks that can outlast a call
 * are held in check by killing the object's tweens or stopping the sequence before a new one
 * starts.
 */
#include "zoo/Zoo.hpp"

#include <algorithm>

#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/SoundManager.hpp"
#include "zoo/AnimalMove.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/ZooManager.hpp"

using namespace platform;

namespace {

// The animal level at which every slot is filled; a stored level above it is lowered to it.
constexpr int kTopAnimalLevel = 5;
// The upgrade marker rests at its place on the enclosure (above the fence, where the tap box
// behind it takes the tap) and bobs this far above it.
constexpr glm::vec3 kMarkerRest{0.0f};
constexpr float kMarkerBob = 0.2f;

}  // namespace

void Zoo::SetZooLevel(int value) {
    zooLevel = value;
    ApplicationModel::GetZooLevelByIndex(zooIndex)[0] = value;
    EventLogManager::Instance().SetZooLevelProperty(zooIndex, value);
    ApplicationModel::SaveZooLevelDic();
}

void Zoo::SetAnimalLevel(int value) {
    animalLevel = value;
    ApplicationModel::GetZooLevelByIndex(zooIndex)[1] = value;
    EventLogManager::Instance().SetAnimalLevelProperty(zooIndex, value);
    ApplicationModel::SaveZooLevelDic();
}

int Zoo::topLevel() const { return ApplicationModel::GetMaxLevel(zooIndex, 0); }

// A row holds the price of leaving its level: at zoo level 2, row 2 gives the cost of reaching
// level 3. An index outside the table or an empty row gives kNoPrice.
int Zoo::priceOfLevel(int level) const {
    if (zooIndex < 0 || zooIndex >= int(ApplicationModel::ZooLvDataLst.size())) return kNoPrice;
    const std::vector<std::vector<int>>& levels = ApplicationModel::ZooLvDataLst[std::size_t(zooIndex)].zooLv;
    if (level < 0 || level >= int(levels.size()) || levels[std::size_t(level)].empty()) return kNoPrice;
    return levels[std::size_t(level)][0];
}

void Zoo::GetZooStatus() {
    const std::array<int, 2> stored = ApplicationModel::GetZooLevelByIndex(zooIndex);
    SetZooLevel(stored[0]);
    SetAnimalLevel(stored[1]);
    // A stored 7 is first taken over as it is, then replaced by 5 through the setter, so the
    // record and analytics are lowered as well as the field.
    if (animalLevel > kTopAnimalLevel) SetAnimalLevel(kTopAnimalLevel);
    CurrentCost = priceOfLevel(zooLevel);
}

void Zoo::showLevelModel(int level) {
    GameObject* holder = spriteGo.get();
    if (!holder || spriteLst.empty()) return;
    // With four looks, level 9 shows entry 3 and a negative level shows entry 0.
    level = std::clamp(level, 0, int(spriteLst.size()) - 1);
    // Reset even when the model is kept, because ZooLevelUp takes this holder down to scale 0 for
    // its pop-in.
    holder->transform()->localScale = glm::vec3(1.0f);
    // The child count is checked too, so a level whose model is absent is built again.
    if (level == shownLevel_ && holder->transform()->ChildCount() > 0) return;
    for (int i = 0; i < holder->transform()->ChildCount(); ++i) GameObject::Destroy(holder->transform()->GetChild(i)->GetGameObject());
    shownLevel_ = level;
    if (const TemplateFactory& look = spriteLst[std::size_t(level)]) platform::Instantiate(look, holder->transform());
}

void Zoo::freshZooSprite() {
    showLevelModel(zooLevel);
    // Zoos below CurrentAnimalIndex are collected: with an index of 3, zoos 0 to 2 have their sign
    // and animals.
    const bool collected = zooIndex < ApplicationModel::CurrentAnimalIndex;
    if (GameObject* board = paizi.get()) {
        // A sign still popping in keeps its scale; a hidden one is ready at full size.
        if (!collected) board->transform()->localScale = glm::vec3(1.0f);
        board->SetActive(collected);
    }
    if (collected) initAnimals();
    RefreshUpGrade();
    guajiInit();
}

void Zoo::InitZoo(int index) {
    zooIndex = index;
    InitZoo();
}

void Zoo::InitZoo() {
    GetZooStatus();
    freshZooSprite();
}

void Zoo::RefreshUpGrade() {
    // A zoo past the current one gets no upgrade marker, and its build marker is left as it
    // stands.
    if (zooIndex > ApplicationModel::CurrentZooIndex) {
        hideUpdateNow();
        return;
    }
    // Level 0 is excluded because an unbuilt zoo is offered through the build marker below
    // instead.
    if (zooLevel > 0 && zooLevel < topLevel() && IsCoinCanBuy())
        updateShow();
    else
        hideUpdateNow();
    if (GameObject* build = addGo.get()) build->SetActive(zooLevel == 0 && zooIndex == ApplicationModel::CurrentZooIndex);
}

void Zoo::RefreshFlyButton() {
    RefreshUpGrade();
    guajiInit();
}

void Zoo::guajiInit() {
    if (Guaji* display = guaji.get()) display->Init(zooIndex, zooLevel, animalLevel);
}

void Zoo::guajiHide() {
    if (Guaji* display = guaji.get()) display->Hide();
}

void Zoo::CloseUpDateAndGuaji() {
    updateHide();
    guajiHide();
    if (ZooManager* manager = ZooManager::Instance()) manager->HideTapHand();
}

void Zoo::onUpGradeButtonClick() {
    ZooManager* manager = ZooManager::Instance();
    if (!manager) return;
    manager->CurrentZoo = this;
    manager->ZooApproach();
}

// Expects the new level in zooLevel already. The model is swapped first and then popped in: 0 to
// 0.9 in 0.4 s with an overshoot, then to 1 in 0.1 s, with the effect starting between the two
// steps. A zoo outside the level table just shows look 0.
void Zoo::ZooLevelUp() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayZooLevelUp();
    const bool inTable = zooIndex < int(ApplicationModel::ZooLvDataLst.size());
    if (inTable && zooLevel > 0) {
        showLevelModel(zooLevel);
        if (GameObject* holder = spriteGo.get()) {
            Transform* look = holder->transform();
            // Ends a pop-in still running from an earlier rise, which would otherwise fight over
            // the same scale.
            KillTweens(holder);
            look->localScale = glm::vec3(0.0f);
            ObjectRef<Zoo> self(this);
            DOScale(look, 0.9f, 0.4f).SetEase(Ease::OutBack).OnComplete([self, look] {
                // The zoo may be gone when the tween ends, so it is looked up again here.
                Zoo* zoo = self.get();
                if (!zoo) return;
                DOScale(look, 1.0f, 0.1f).SetEase(Ease::InOutSine);
                if (ZooManager* manager = ZooManager::Instance()) manager->PlayZooLevelUpEff(zoo->gameObject(), zoo->zooLevel);
            });
        }
    } else if (!inTable) {
        showLevelModel(0);
    }
    if (zooLevel != 0)
        if (GameObject* build = addGo.get()) build->SetActive(false);
    // At the top the price is 0, so the next IsCoinCanBuy reads the status afresh.
    CurrentCost = zooLevel < topLevel() ? priceOfLevel(zooLevel) : 0;
}

// Level 1 fills no slot and level 5 fills four, if that many exist. Level 0 gives -1, which the
// loops over slots treat as none.
int Zoo::filledSlots() const { return std::min(int(currentAnimalMove.size()), animalLevel - 1); }

void Zoo::AnimalLevelUp() {
    if (animalLevel < 2) return;
    const int n = filledSlots();
    for (int i = 0; i < n; ++i) {
        // The slot needs its animal and speed before DoAction. Slots filled earlier are set up and
        // started again along with the new one.
        initAnimalMove(i);
        if (AnimalMove* slot = currentAnimalMove[std::size_t(i)].get()) slot->DoAction();
    }
    // The effect marks the newest slot where its animal stands: every slot sits on its path's
    // origin once filled, so the slot's own place would be the same for all four.
    if (n > 0)
        if (AnimalMove* last = currentAnimalMove[std::size_t(n - 1)].get())
            if (ZooManager* manager = ZooManager::Instance()) {
                GameObject* animal = last->currentAniaml.get();
                const glm::vec3 at = animal ? animal->transform()->Position() : last->transform()->Position();
                // The effect takes a place relative to this enclosure, so the world position is
                // converted.
                manager->PlayAnimalLevelUpEff(gameObject(), transform()->InverseTransformPoint(at));
            }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAnimalLevelUp();
}

void Zoo::initAnimals() {
    const int n = filledSlots();
    for (int i = 0; i < n; ++i) initAnimalMove(i);
}

void Zoo::initAnimalMove(int indexPos) {
    if (indexPos < 0 || indexPos >= int(currentAnimalMove.size())) return;
    AnimalMove* slot = currentAnimalMove[std::size_t(indexPos)].get();
    if (!slot) return;
    Transform* at = slot->transform();
    GameObject* animal = nullptr;
    // An animal already in the slot is reused, so repeated redraws do not pile up copies. Without
    // a child or a template, the slot is initialised with a null animal.
    if (at->ChildCount() > 0)
        animal = at->GetChild(0)->GetGameObject();
    else if (animalGo)
        animal = platform::Instantiate(animalGo, at);
    if (animal) animal->SetActive(true);
    // A slot with no entry in animalSpeed gets 0, which means its animal idles.
    const float speed = indexPos < int(animalSpeed.size()) ? animalSpeed[std::size_t(indexPos)] : 0.0f;
    slot->InitAnimalMove(animal, speed);
}

void Zoo::AnimalsMoveing() {
    // A lone slot stands still until an animal upgrade starts it.
    if (currentAnimalMove.size() < 2) return;
    for (const ObjectRef<AnimalMove>& slot : currentAnimalMove)
        if (AnimalMove* move = slot.get()) move->DoAction();
}

bool Zoo::IsCoinCanCollect() {
    Guaji* display = guaji.get();
    return display && display->IsCanCollect();
}

bool Zoo::IsCoinCanBuy() {
    // A cost of 0 marks the status as out of date. The reread also refreshes zooLevel, so it has
    // to precede the comparison below.
    if (CurrentCost == 0) GetZooStatus();
    // The level decides, not the price: the no-price values are within a rich player's reach.
    return zooLevel < topLevel() && ApplicationModel::CurrentCoin >= CurrentCost;
}

void Zoo::PaiziShow() {
    GameObject* board = paizi.get();
    if (!board) return;
    // Scaled to 0 before activation, so the board does not appear at full size while it waits for
    // the cover.
    board->transform()->localScale = glm::vec3(0.0f);
    board->SetActive(true);
    // A pop-in still waiting is dropped, so calling this twice plays it once.
    StopSequence(paiziSequence_);
    paiziSequence_ = StartSequence(paiziPopIn());
    // An enclosure not yet in the scene cannot wait: its board just stands.
    if (!paiziSequence_) board->transform()->localScale = glm::vec3(1.0f);
}

Sequence Zoo::paiziPopIn() {
    while (ZooManager::Instance() && ZooManager::Instance()->IsZooLoadHiding) co_await NextFrame();
    // Looked up after the wait, since the board may have gone in the frames between. The effect
    // below starts together with the scaling, not after it.
    GameObject* board = paizi.get();
    if (!board) co_return;
    DOScale(board->transform(), 1.0f, 0.5f).SetEase(Ease::OutElastic);
    if (ZooManager* manager = ZooManager::Instance())
        manager->PlayPaiziEff(gameObject(), transform()->InverseTransformPoint(board->transform()->Position()));
}

void Zoo::updateShow() {
    GameObject* marker = updateGo.get();
    // RefreshUpGrade can call this repeatedly; the flag keeps a marker that is already up from
    // popping in again.
    if (!marker || updateShown_) return;
    updateShown_ = true;
    Transform* at = marker->transform();
    // A shrink begun by updateHide may still be running, and its completion would deactivate the
    // marker just shown.
    KillTweens(marker);
    at->localScale = glm::vec3(0.0f);
    at->localPosition = kMarkerRest;
    if (GameObject* label = marker->GetChildObject(0))
        if (TextMesh* text = label->GetComponent<TextMesh>()) text->sortingOrder = 1000;
    marker->SetActive(true);
    const float bobTo = kMarkerRest.y + kMarkerBob;
    // The bob starts once the marker is at full size and swings between height 0 and 0.2 without
    // end, so hiding must kill it.
    DOScale(at, 1.0f, 0.3f).OnComplete([at, bobTo] { DOLocalMoveY(at, bobTo, 0.5f).SetLoops(-1, LoopType::Yoyo); });
}

void Zoo::updateHide() {
    GameObject* marker = updateGo.get();
    if (!marker) return;
    // Cleared at the start of the shrink, not its end, so updateShow can bring the marker back
    // during those 0.3 s.
    updateShown_ = false;
    Transform* at = marker->transform();
    KillTweens(marker);
    at->localScale = glm::vec3(1.0f);
    ObjectRef<GameObject> ref(marker);
    DOScale(at, 0.0f, 0.3f).OnComplete([ref] {
        if (GameObject* gone = ref.get()) gone->SetActive(false);
    });
}

// Hides without the shrink, for refreshes; killing the tweens also stops the endless bob and any
// shrink under way.
void Zoo::hideUpdateNow() {
    GameObject* marker = updateGo.get();
    if (!marker) return;
    updateShown_ = false;
    KillTweens(marker);
    marker->SetActive(false);
}
