/*
 * Assembles full-screen cards from scene objects: a root that survives scene changes, with a
 * canvas, an event system and a backdrop, and the labels and buttons placed on it. Label and
 * RoundButton both start from Element, which supplies the layer and the rect they go on to size
 * and place. No card is remembered here, so a caller keeps the returned pointers it needs.
 */
#include "menus/kit/OverlayCard.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "services/LocalizationController.hpp"

namespace menus {

using namespace platform;

namespace {
constexpr int kUiLayer = 5;
}

GameObject* CreateRoot(const std::string& name, int sortingOrder, glm::vec4 backdrop) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(kUiLayer);
    root->DontDestroyOnLoad();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Its own: the scene's may go with a scene change while the card stays.
    root->AddComponent<EventSystem>();

    GameObject* back = Element("Backdrop", root->transform());
    back->GetComponent<RectTransform>()->StretchToParent();
    Image* dark = back->AddComponent<Image>();
    dark->color = backdrop;
    // A button without a handler: the tap stops here instead of reaching the game underneath.
    Button* blocker = back->AddComponent<Button>();
    // Pressing the backdrop must not tint it, so both states share one colour.
    blocker->pressedColor = blocker->normalColor;
    return root;
}

GameObject* Element(const std::string& name, Transform* parent) {
    GameObject* element = GameObject::Create(name, parent);
    element->SetLayer(kUiLayer);
    element->AddComponent<RectTransform>();
    return element;
}

Text* Label(const std::string& name, Transform* parent, float fontSize, glm::vec2 position, glm::vec2 size) {
    GameObject* element = Element(name, parent);
    RectTransform* rect = element->GetComponent<RectTransform>();
    // With both anchors on the parent's centre, the position is an offset from that centre and the
    // size does not stretch with the parent.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    Text* text = element->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->alignment = TextAnchor::MiddleCenter;
    // The text lets taps through; otherwise a button's own label, which covers it completely,
    // would take them.
    text->raycastTarget = false;
    return text;
}

Button* RoundButton(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size,
                    glm::vec4 colour, const std::string& label, float fontSize) {
    GameObject* element = Element(name, parent);
    RectTransform* rect = element->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    Image* image = element->AddComponent<Image>();
    image->shape = ImageShape::RoundedRect;
    // The radius follows the height, so a button 100 units high gets corners of 36, short of a
    // full half circle.
    image->cornerRadius = size.y * 0.36f;
    image->color = colour;
    Button* button = element->AddComponent<Button>();
    button->targetGraphic = image;
    Label("Label", element->transform(), fontSize, {0.0f, 0.0f}, size)->text = label;
    return button;
}

std::string Translated(const std::string& key, const std::vector<I18nArg>& args) {
    I18n& i18n = I18n::Instance();
    std::string text = i18n.__(key, args);
    // The tag goes in front so that it applies to the whole text.
    return LocalizationController::FontTagFor(i18n.GetLocale()) + text;
}

}  // namespace menus
