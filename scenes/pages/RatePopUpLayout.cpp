// The rate popup's layout: the question, five star cells with their glints, close and rate.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/RatePopUp.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Icons.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

// Builds the rate popup as one card under the background that popupRoot supplies, with a row of
// five star cells between the question and the rate button. A press on a star goes to the
// component together with the button that was hit, while close and rate have handlers of their
// own. The component receives the row as a whole, so the order of children inside a cell matters.
// The background is switched off last, which leaves the popup closed.
RatePopUp* BuildRatePopUp(Transform* canvas) {
    RatePopUp* popup = popupRoot<RatePopUp>("RatePopUp", canvas);
    GameObject* background = popup->background.get();
    GameObject* panel = card(background->transform(), {0.0f, 0.0f}, {900.0f, 860.0f});
    translatedLabel("Title", panel->transform(), "Rate us", 86.0f, {0.0f, 320.0f}, {700.0f, 120.0f});
    Text* question = translatedLabel("Question", panel->transform(), "How many stars would you give us?", 52.0f,
                                     {0.0f, 190.0f}, {780.0f, 140.0f});
    question->wordWrap = true;

    // Each cell shows the empty slot itself; child 0 the lit star over it, child 1 the glint at
    // its upper right, child 2 the press area over the whole cell.
    GameObject* stars = placedElement("StarParent", panel->transform(), {0.0f, 20.0f}, {820.0f, 170.0f});
    const std::shared_ptr<Sprite> slot = StarIcon(false), lit = StarIcon(true), sparkle = GlintIcon();
    for (int i = 0; i < 5; ++i) {
        // Centres run from -320 to 320 in steps of 160, so cells 150 wide stay 10 apart.
        GameObject* cell = placedElement("Star", stars->transform(), {float(i - 2) * 160.0f, 0.0f}, {150.0f, 150.0f});
        picture(cell, slot);
        picture(placedElement("Lit", cell->transform(), {0.0f, 0.0f}, {140.0f, 140.0f}), lit);
        GameObject* glint = placedElement("Glint", cell->transform(), {34.0f, 34.0f}, {80.0f, 80.0f});
        picture(glint, sparkle);
        glint->SetActive(false);
        GameObject* press = placedElement("Press", cell->transform(), {0.0f, 0.0f}, {150.0f, 150.0f});
        // Alpha zero keeps the press area invisible, yet it still takes the tap because
        // raycastTarget is set.
        Image* hit = fillShape(press, {1.0f, 1.0f, 1.0f, 0.0f});
        hit->raycastTarget = true;
        Button* button = press->AddComponent<Button>();
        button->targetGraphic = hit;
        // The five buttons share one handler, so each passes itself along to tell which star was
        // pressed. The popup is held by reference and checked at the press, so a popup that is
        // gone is skipped.
        button->onClick = [ref = ObjectRef<RatePopUp>(popup), pressed = ObjectRef<Button>(button)] {
            if (RatePopUp* live = ref.get()) live->OnStarButtonClick(pressed.get());
        };
    }
    popup->starParent = stars;

    popup->not_ = CloseButton(panel->transform(), {400.0f, 400.0f}, OnClick(popup, &RatePopUp::OnBackButtonClick))
                      ->gameObject();
    popup->yes = pillButton(
                     "Rate", panel->transform(), {0.0f, -250.0f}, {460.0f, 160.0f}, kDeepCoral, "Rate",
                     OnClick(popup, &RatePopUp::OnYesButtonClick), 64.0f)
                     ->gameObject();
    background->SetActive(false);
    return popup;
}

}  // namespace scenes
