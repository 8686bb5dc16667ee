#pragma once
#include <deque>
#include <glm/vec2.hpp>

namespace platform {

// Turns a back end's pointer events (the desktop window's mouse and first finger, the browser
// page's mouse and touch), which arrive at any moment, into the one pointer the engine reads
// once per frame. A press and a release that land within one frame are played out over two
// frames, so a quick tap is never lost and the press is seen where it happened. Positions are
// the engine's screen pixels (the window's or the canvas's), origin bottom-left.
class PointerQueue {
public:
    struct Sample {
        bool down = false;
        glm::vec2 position{0.0f, 0.0f};
    };

    // The finger touched or the button went down at `position`. A press while already down
    // (its release was lost outside the page) ends the old press first.
    void Press(glm::vec2 position);
    // The pointer moved, pressed or not.
    void Move(glm::vec2 position);
    // The finger lifted or the button went up; ignored when not pressed.
    void Release(glm::vec2 position);
    // Lifts a press still held (the touch was cancelled, the page lost focus) where it last was.
    void Cancel();

    // The pointer for the next frame: every waiting move up to and including at most one press
    // or release. Later events wait for the following frames.
    Sample TakeFrame();
    // Whether events are still waiting for later frames.
    bool HasPending() const { return !pending_.empty(); }

private:
    enum class Kind { Move, Press, Release };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };
    void push(Kind kind, glm::vec2 position);

    std::deque<Event> pending_;
    Sample current_;
    bool queuedDown_ = false;       // the pointer's state once every waiting event is played
    glm::vec2 queuedPosition_{0.0f, 0.0f};
};

}  // namespace platform
