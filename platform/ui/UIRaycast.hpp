#pragma once
// The interface ray cast: which graphic, and which button, lies under a screen point.
//
// Graphics are tried from the top of the drawing order down (Canvas.hpp): the topmost canvas
// first, within it the last drawn first. A graphic counts when it is a raycast target, enabled,
// on an active object, and the point lies on its rectangle and inside every mask above it. The
// button that takes the hit is the first enabled Button on the graphic's object or above it
// (up to its canvas); it may be non-interactable, and then it blocks the tap without acting.
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Button;
class Graphic;

struct UIRaycastResult {
    Graphic* target = nullptr;   // the topmost graphic hit, or nullptr
    Button* button = nullptr;    // the button that takes it, or nullptr
    explicit operator bool() const { return target != nullptr; }
};

// The topmost hit at screen pixel `screenPoint` (origin bottom-left).
UIRaycastResult UIRaycast(glm::vec2 screenPoint);
// Every graphic hit there, topmost first.
std::vector<Graphic*> UIRaycastAll(glm::vec2 screenPoint);
// Whether the point lies on any raycast target. A press's own answer, fixed at its start, is
// Input::PressBeganOnInterface.
bool IsPointerOverUI(glm::vec2 screenPoint);
// The button that takes a hit on `graphic` (see above), or nullptr.
Button* FindButtonFor(const Graphic* graphic);

}  // namespace platform
