// The extra-shots toast's layout: one dark pill over the top of the model, with its words.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/ReviveAddBallPopUp.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

ReviveAddBallPopUp* BuildReviveAddBallPopUp(Transform* canvas) {
    // High on the screen, clear of the colour bar and of the model's middle where the next shot
    // goes; it takes no taps, so a shot through it still lands.
    GameObject* panel = placedElement("ReviveAddBallPopUp", canvas, {0.0f, 420.0f}, {680.0f, 170.0f});
    fillShape(panel, kInk);
    ReviveAddBallPopUp* toast = panel->AddComponent<ReviveAddBallPopUp>();
    toast->background = panel;
    toast->addText = codeLabel("AddText", panel->transform(), 76.0f, {0.0f, 0.0f}, {640.0f, 150.0f}, kWhite);
    toast->addText->wordWrap = false;
    panel->SetActive(false);
    return toast;
}

}  // namespace scenes
