/*
 * Opens and closes the popup for an enclosure whose animal is still missing; both buttons close
 * it, and the play button then leaves for the main scene.
 */
#include "zoo/ZooNeedAnimalPopUp.hpp"

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "services/I18n.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPopUpSteps.hpp"

using namespace platform;

void ZooNeedAnimalPopUp::Show() {
    if (Text* message = needLevelText.get()) message->text = I18n::Instance().__("ru", "animal not rescued", {});
    if (Text* label = btnText.get()) label->text = I18n::Instance().__("ru", "rescue", {});
    // Activated last, so the popup appears with its texts in place.
    if (GameObject* root = background.get()) root->SetActive(true);
}

void ZooNeedAnimalPopUp::Close() { StartSequence(zoo::ClosePopUp(background, true)); }

bool ZooNeedAnimalPopUp::IsOpen() const {
    GameObject* root = background.get();
    // Tested through the hierarchy, so a popup under a hidden parent counts as closed.
    return root && root->ActiveInHierarchy();
}

void ZooNeedAnimalPopUp::OnBackButtonClick() {
    menus::PlayButtonClick();
    Close();
}

void ZooNeedAnimalPopUp::OnPlayGameButtonClick() {
    menus::PlayButtonClick();
    Close();
    zoo::LeaveForMainScene();
}
