/*
 * Queues pointer states and folds them into one per frame, repeating the last one when nothing new
 * has arrived.
 */
#include "platform/sdl/PointerQueue.hpp"

namespace platform::sdl {

void PointerQueue::Push(bool down, glm::vec2 position) { pending_.push_back({down, position}); }

PointerQueue::State PointerQueue::NextFrame() {
    bool changed = false;
    while (!pending_.empty()) {
        const State& next = pending_.front();
        if (next.down != current_.down) {
            if (changed) break;  // the second edge of this frame: next frame's
            changed = true;
        }
        // Copied before the pop, which destroys what `next` refers to.
        current_ = next;
        pending_.pop_front();
    }
    return current_;
}

}  // namespace platform::sdl
