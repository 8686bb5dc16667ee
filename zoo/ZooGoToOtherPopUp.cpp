/*
 * Shows which of an area's six zoos are built and starts the trip to the next area once all are.
 * Show refreshes through init before the root becomes visible, and init decides isCanGo, which
 * OnNextSceneClick relies on. While the popup is open the driver's IsUping is set; Close clears
 * it. A departure closes the popup first, then records it, blocks further starts and hands the
 * landing zoo to the sailing step.
 */
#include "zoo/ZooGoToOtherPopUp.hpp"

#include <string>

#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/ButtonScaleAni.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPopUpSteps.hpp"

using namespace platform;

namespace {

constexpr int kTripPopUpSlots = 6;

}  // namespace

void ZooGoToOtherPopUp::init() {
    isBuiltLst.assign(kTripPopUpSlots, false);
    int built = 0;
    for (int i = 0; i < kTripPopUpSlots; ++i) {
        // Zoos are numbered across areas, six to each: slot 2 of area 1 is zoo 8. Any level above
        // 0 counts as built.
        isBuiltLst[i] = zoo::ZooLevelOf(kTripPopUpSlots * thisSceneIndex + i) > 0;
        if (isBuiltLst[i]) ++built;
    }
    // Slots missing from the scene are skipped here, but their zoos still count towards the total
    // above.
    for (int i = 0; i < kTripPopUpSlots && size_t(i) < aniamlsParent.size(); ++i) {
        GameObject* slot = aniamlsParent[size_t(i)].get();
        if (!slot) continue;
        const bool isBuilt = isBuiltLst[i];
        if (GameObject* back = slot->GetChildObject(0))
            if (auto* image = back->GetComponent<Image>()) image->sprite = isBuilt ? greenBg : grayBg;
        if (GameObject* tick = slot->GetChildObject(2)) tick->SetActive(isBuilt);
        if (GameObject* animal = slot->GetChildObject(1))
            if (auto* image = animal->GetComponent<Image>()) {
                const auto& pictures = isBuilt ? greenAnimalLst : grayAnimalLst;
                // A picture list shorter than six leaves the slot's current picture in place; the
                // tint is still applied.
                if (size_t(i) < pictures.size()) image->sprite = pictures[size_t(i)];
                // The grey pictures are shown washed out: an animal whose park is still to build.
                image->color = isBuilt ? glm::vec4(1.0f) : grayAnimalTint;
            }
    }
    if (Text* count = collectText.get()) count->text = std::to_string(built) + "/" + std::to_string(kTripPopUpSlots);
    // Decided afresh on each refresh, so a zoo built since the last opening is taken into account.
    isCanGo = built == kTripPopUpSlots;

    GameObject* go = btnGroup.size() > 0 ? btnGroup[0].get() : nullptr;
    GameObject* locked = btnGroup.size() > 1 ? btnGroup[1].get() : nullptr;
    GameObject* highlight = go ? go->GetChildObject(0) : nullptr;
    ButtonScaleAni* attention = go ? go->GetComponent<ButtonScaleAni>() : nullptr;
    Text* message = headText.get();
    if (isCanGo) {
        if (message) message->text = I18n::Instance().__("ru", "Great! Let's go to the next island, rescue more animals!", {});
        if (highlight) highlight->SetActive(true);
        // The go button breathes only while it can be used; the else branch stops it, in case an
        // earlier refresh started it.
        if (attention) attention->Init();
        if (locked) locked->SetActive(false);
    } else {
        if (message) message->text = I18n::Instance().__("ru", "Build 6 animal's park, we will go to the next island!", {});
        if (highlight) highlight->SetActive(false);
        if (attention) attention->Stop();
        if (locked) locked->SetActive(true);
    }
}

void ZooGoToOtherPopUp::Show() {
    init();
    if (ZooManager* driver = ZooManager::Instance()) driver->IsUping = true;
    if (GameObject* root = backGround.get()) root->SetActive(true);
}

void ZooGoToOtherPopUp::Close() {
    // The go button's breathing would run on behind a closed popup.
    if (GameObject* go = btnGroup.empty() ? nullptr : btnGroup[0].get())
        if (auto* attention = go->GetComponent<ButtonScaleAni>()) attention->Stop();
    if (GameObject* root = backGround.get()) root->SetActive(false);
    if (ZooManager* driver = ZooManager::Instance()) driver->IsUping = false;
}

bool ZooGoToOtherPopUp::IsOpen() const {
    GameObject* root = backGround.get();
    // A root under an inactive parent counts as closed too.
    return root && root->ActiveInHierarchy();
}

void ZooGoToOtherPopUp::OnBackBtnClick() {
    menus::PlayButtonClick();
    Close();
}

void ZooGoToOtherPopUp::OnNextSceneClick() {
    // isBtnClick is not cleared in this class, so a second tap does nothing, even after reopening.
    if (!isCanGo || isBtnClick) return;
    menus::PlayButtonClick();
    Close();
    // Stored and saved only on the first departure from this area; later trips leave the record
    // alone.
    if (ApplicationModel::IsFirstOut(thisSceneIndex)) {
        (*ApplicationModel::FirstOutLst)[size_t(thisSceneIndex)] = 1;
        ApplicationModel::SaveFirstOutLst();
    }
    isBtnClick = true;
    // The trip has started: the park takes taps again as the cover comes, and the boat, free now,
    // would sail a second time.
    if (ZooManager* driver = ZooManager::Instance())
        if (Chuan* boat = driver->chuan.get()) boat->isGoToNext = true;
    const int landing = calNextZooIndex();
    // The callback carries just the number, so it does not depend on this popup still existing
    // when it is called.
    zoo::SailToZoo([landing] { return landing; });
}

// First zoo of the next area: nextSceneIndex 1 gives zoo 6.
int ZooGoToOtherPopUp::calNextZooIndex() const { return kTripPopUpSlots * nextSceneIndex; }
