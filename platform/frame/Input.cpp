#include "platform/frame/Input.hpp"

#include "platform/frame/EngineInternal.hpp"

namespace platform {

bool Input::GetMouseButtonDown(int button) { return button == 0 && EngineState::Get().pointerWentDown; }
bool Input::GetMouseButton(int button) { return button == 0 && EngineState::Get().pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && EngineState::Get().pointerWentUp; }
glm::vec2 Input::mousePosition() { return EngineState::Get().pointerPosition; }

void Input::FeedPointer(bool down, glm::vec2 position) {
    EngineState& e = EngineState::Get();
    e.fedDown = down;
    e.fedPosition = position;
}

}  // namespace platform
