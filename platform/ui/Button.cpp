#include "platform/ui/Button.hpp"

#include "platform/scene/GameObject.hpp"

namespace platform {

bool Button::IsInteractable() const { return interactable && IsActiveAndEnabled(); }

bool Button::Click() {
    if (!IsInteractable() || !onClick) return false;
    // Copy first: a handler may replace the button's own handler or destroy the page it is on.
    std::function<void()> handler = onClick;
    handler();
    return true;
}

glm::vec4 Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace platform
