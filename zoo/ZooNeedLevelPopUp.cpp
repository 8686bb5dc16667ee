/*
 * Fills and opens the popup naming the star level the next enclosure needs; both buttons close it,
 * and the play button first has the zoo driver pick where to go.
 */
#include "zoo/ZooNeedLevelPopUp.hpp"

#include <string>

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPopUpSteps.hpp"

using namespace platform;

void ZooNeedLevelPopUp::Show() {
    // The popup opens only for the zoo to be built next, CurrentZooIndex: building it needs star
    // level CurrentZooIndex, which the player sees plus one.
    const int zoo = ApplicationModel::CurrentZooIndex;
    // CurrentZooIndex 4 is shown as 5.
    if (Text* level = currentStarLevelText.get()) level->text = std::to_string(zoo + 1);
    if (Image* image = animalImage.get()) {
        const auto& animals = ApplicationModel::AnimalIdLst;
        // An index outside the animal list clears the picture instead of reading past the end.
        image->sprite = zoo >= 0 && size_t(zoo) < animals.size() ? ApplicationModel::GetPhotoById(animals[size_t(zoo)], false)
                                                                 : nullptr;
        // Follows the assignment because the size comes from the new sprite.
        image->SetNativeSize();
    }
    if (GameObject* root = background.get()) root->SetActive(true);
}

void ZooNeedLevelPopUp::Close() { StartSequence(zoo::ClosePopUp(background, true)); }

bool ZooNeedLevelPopUp::IsOpen() const {
    GameObject* root = background.get();
    return root && root->ActiveInHierarchy();
}

void ZooNeedLevelPopUp::OnBackButtonClick() {
    menus::PlayButtonClick();
    Close();
}

void ZooNeedLevelPopUp::OnPlayGameButtonClick() {
    menus::PlayButtonClick();
    // Moves the camera within this area or loads an earlier one; without a driver the popup just
    // closes.
    if (ZooManager* driver = ZooManager::Instance()) driver->ZooMoveNotApproach();
    Close();
}
