#pragma once
// The desktop's one pointer, from mouse and touch events to one state per frame. The engine
// sees the pointer once a frame, so a press and a release that arrive between two frames
// (a quick click) are played out over two frames instead of cancelling out.
#include <deque>

#include <glm/vec2.hpp>

namespace platform::sdl {

class PointerQueue {
public:
    // A press, move or release, in engine pixels (origin bottom-left).
    void Push(bool down, glm::vec2 position);
    // The state for the next frame: every queued change up to the second press-or-release
    // edge, which waits for the frame after.
    struct State {
        bool down = false;
        glm::vec2 position{0.0f};
    };
    State NextFrame();
    bool Empty() const { return pending_.empty(); }

private:
    std::deque<State> pending_;
    State current_;
};

}  // namespace platform::sdl
