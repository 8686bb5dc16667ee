/*
 * Keeps two views of the pointer: the queued state, which decides what Press, Release and Cancel
 * may add, and current_, which holds what frames have been given so far.
 */
#include "platform/backend/PointerQueue.hpp"

namespace platform {

void PointerQueue::push(Kind kind, glm::vec2 position) {
    // Runs of moves collapse into their last one, so a long drag between two frames costs one entry.
    if (kind == Kind::Move && !pending_.empty() && pending_.back().kind == Kind::Move)
        pending_.back().position = position;
    else
        pending_.push_back({kind, position});
    queuedPosition_ = position;
    if (kind == Kind::Press) queuedDown_ = true;
    if (kind == Kind::Release) queuedDown_ = false;
}

void PointerQueue::Press(glm::vec2 position) {
    if (queuedDown_) push(Kind::Release, queuedPosition_);
    push(Kind::Press, position);
}

void PointerQueue::Move(glm::vec2 position) { push(Kind::Move, position); }

void PointerQueue::Release(glm::vec2 position) {
    if (!queuedDown_) return;
    push(Kind::Release, position);
}

void PointerQueue::Cancel() {
    if (queuedDown_) push(Kind::Release, queuedPosition_);
}

PointerQueue::Sample PointerQueue::TakeFrame() {
    while (!pending_.empty()) {
        Event event = pending_.front();
        pending_.pop_front();
        current_.position = event.position;
        // Moves are absorbed until a press or release ends the frame. Press, Move, Release queued
        // together give down at the press position, then up at the release position on the next
        // call.
        if (event.kind == Kind::Move) continue;
        current_.down = event.kind == Kind::Press;
        break;
    }
    return current_;
}

}  // namespace platform
