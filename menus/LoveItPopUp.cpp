/*
 * Shows a yes-or-no question by switching its background on and off, which is also its only open
 * state. Either answer closes it, and "yes" may lead on to the rate popup through the UIManager.
 */
#include "menus/LoveItPopUp.hpp"

#include "menus/kit/ButtonClickSound.hpp"
#include "menus/UIManager.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

void LoveItPopUp::Show() {
    ApplicationModel::CouldShowRate = false;
    for (GameObject* button : {not_.get(), yes.get()}) {
        if (!button) continue;
        KillTweens(button);
        // Shrunk before the background appears, so the buttons do not flash at full size and "yes"
        // stays unseen during its delay.
        button->transform()->localScale = glm::vec3(0.0f);
    }
    if (GameObject* root = background.get()) root->SetActive(true);
    if (GameObject* no = not_.get()) DOScale(no->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
    if (GameObject* love = yes.get()) DOScale(love->transform(), 1.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::OutBack);
}

void LoveItPopUp::Close() {
    if (GameObject* root = background.get()) root->SetActive(false);
}

bool LoveItPopUp::IsOpen() const {
    GameObject* root = background.get();
    // An inactive parent also counts as closed.
    return root && root->ActiveInHierarchy();
}

void LoveItPopUp::OnBackButtonClick() {
    menus::PlayButtonClick();
    Close();
}

void LoveItPopUp::OnLoveButtonClick() {
    menus::PlayButtonClick();
    Close();
    StoreFront* store = GetFacilities().storeFront;
    // The question is closed by now, so without a store "yes" simply ends like "no".
    if (!store || !store->CanRequestReview()) return;
    if (UIManager* ui = UIManager::Instance()) ui->RatePopUpShow();
}
