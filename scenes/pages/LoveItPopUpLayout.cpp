// The love-it popup's layout: the question over a heart, "not really" and "yes".
#include "scenes/pages/PageLayouts.hpp"

#include <cmath>

#include "menus/LoveItPopUp.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

namespace {

// A heart in the game's coral: a diamond whose two upper edges carry a disc each.
std::shared_ptr<Sprite> heart() {
    return paint(128, 128, [](float x, float y) {
        // Taking the absolute x mirrors the right half, so one lobe serves for both; adding 0.04
        // to y moves the whole shape down by that much.
        const glm::vec2 p(std::abs(x), y + 0.04f);
        // Multiplying by 0.7071, one over the square root of two, turns the sum into a true
        // distance from the slanted edge.
        const float diamond = (p.x + std::abs(p.y + 0.10f) - 0.62f) * 0.7071f;
        // The disc is centred on the middle of the diamond's upper right edge, which runs from (0,
        // 0.52) to (0.62, -0.10); its radius is about half that edge's length.
        const float lobe = glm::length(p - glm::vec2(0.31f, 0.21f)) - 0.44f;
        return inside(std::min(diamond, lobe), 0.04f);
    }, kCoral);
}

}  // namespace

LoveItPopUp* BuildLoveItPopUp(Transform* canvas) {
    LoveItPopUp* popup = popupRoot<LoveItPopUp>("LoveItPopUp", canvas);
    GameObject* background = popup->background.get();
    GameObject* panel = card(background->transform(), {0.0f, 0.0f}, {860.0f, 820.0f});
    picture(placedElement("Heart", panel->transform(), {0.0f, 200.0f}, {220.0f, 220.0f}), heart());
    Text* question = translatedLabel("Question", panel->transform(), "Do you like this game?", 72.0f, {0.0f, 0.0f},
                                     {780.0f, 180.0f});
    question->wordWrap = true;
    // The buttons span x -380 to -20 and 20 to 380, leaving a 40-unit gap between them.
    popup->not_ = pillButton(
                      "Not", panel->transform(), {-200.0f, -260.0f}, {360.0f, 150.0f}, kDeepBlue, "Not really",
                      OnClick(popup, &LoveItPopUp::OnBackButtonClick), 48.0f)
                      ->gameObject();
    popup->yes = pillButton(
                     "Yes", panel->transform(), {200.0f, -260.0f}, {360.0f, 150.0f}, kDeepCoral, "Yes",
                     OnClick(popup, &LoveItPopUp::OnLoveButtonClick), 60.0f)
                     ->gameObject();
    // Only the background is switched off; the card hangs under it and disappears with it.
    background->SetActive(false);
    return popup;
}

}  // namespace scenes
