#include "platform/frame/Input.hpp"

#include "platform/frame/EngineInternal.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace platform {

bool Input::GetMouseButtonDown(int button) { return button == 0 && EngineState::Get().pointerWentDown; }
bool Input::GetMouseButton(int button) { return button == 0 && EngineState::Get().pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && EngineState::Get().pointerWentUp; }
glm::vec2 Input::mousePosition() { return EngineState::Get().pointerPosition; }
bool Input::PressBeganOnInterface() { return EngineState::Get().pressOnInterface; }

void Input::FeedPointer(bool down, glm::vec2 position) {
    EngineState& e = EngineState::Get();
    e.fedDown = down;
    e.fedPosition = position;
}

void EngineState::TakeFedPointer() {
    pointerWentDown = fedDown && !pointerDown;
    pointerWentUp = !fedDown && pointerDown;
    pointerDown = fedDown;
    pointerPosition = fedPosition;
    // Asked once, before any Update, so every behaviour sees the same answer whatever its
    // place in the frame, and a press that moves off a card stays the card's to its release.
    if (pointerWentDown)
        pressOnInterface = IsPointerOverUI(pointerPosition);
    else if (!pointerDown && !pointerWentUp)
        pressOnInterface = false;
}

}  // namespace platform
