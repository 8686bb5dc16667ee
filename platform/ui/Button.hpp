#pragma once
// A button: runs `onClick` when a tap presses and releases on it (through the EventSystem) or
// when clicked by code. It is hit through any raycast-target graphic on its object or below it.
// A button that is not interactable still takes the tap (nothing behind it gets it) but does
// nothing; its target graphic is dimmed then, and while pressed.
#include <functional>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;
    ObjectRef<Graphic> targetGraphic;    // tinted to show the button's state; may be empty
    // Tints that multiply the target graphic's colour in each state (RGBA 0..1).
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Whether a tap would run the handler: interactable, enabled, object active in the hierarchy.
    bool IsInteractable() const;
    // Runs onClick (before returning) when IsInteractable; returns whether it ran.
    bool Click();
    // Held down by the pointer (set by the EventSystem).
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }
    // The tint for the target graphic now: disabled, pressed or normal colour.
    glm::vec4 CurrentTint() const;

private:
    bool pressed_ = false;
};

}  // namespace platform
