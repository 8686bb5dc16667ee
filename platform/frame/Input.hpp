#pragma once
#include <glm/vec2.hpp>

namespace platform {

// The one pointer (left mouse button or first touch; multi-touch off). Positions are screen
// pixels with the origin at the bottom-left, y up. Edges (down, up) are for one frame.
class Input {
public:
    // Button 0 went down this frame. Other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    // Button 0 is held this frame.
    static bool GetMouseButton(int button);
    // Button 0 went up this frame.
    static bool GetMouseButtonUp(int button);
    // Where the pointer is this frame, in pixels.
    static glm::vec2 mousePosition();
    // The press held this frame, or released this frame, began on the interface: its first
    // frame's position lay on a raycast target of a canvas (platform/ui/UIRaycast; a button or
    // a card's panel alike), asked before that frame's first Update. It stays so until the
    // press ends, wherever the pointer moves; false while no press is held or released.
    // Behaviours that take presses on the world (turning, tapping balls) skip these.
    static bool PressBeganOnInterface();
    // Always false: the game reads one pointer only.
    static bool multiTouchEnabled() { return false; }

    // The back end states the pointer for the next frame (pressed or not, where). Fed once per
    // frame before Engine::Tick; the frame compares it with the last frame's to find the edges.
    // The last call before a frame wins, so a back end that gets a press and release between
    // two frames plays them out over two frames.
    static void FeedPointer(bool down, glm::vec2 position);
};

}  // namespace platform
