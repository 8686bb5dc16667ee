#pragma once
#include <functional>
#include <memory>

#include "platform/backend/PointerQueue.hpp"
#include "platform/web/WebCanvas.hpp"

namespace platform {

// The browser's mouse and touch events on the canvas, cleaned into the one pointer: the left
// mouse button and the first finger down are the same pointer; further fingers are ignored until
// it lifts. Touch events are taken (default prevented), so the page never scrolls or zooms and
// the browser sends no mouse events after them. Also reports the page being hidden or shown.
class WebInput {
public:
    // Starts listening. `canvas` converts positions and `queue` receives the pointer; both must
    // outlive the input. `onPause(true)` runs when the page is hidden, `onPause(false)` when it is
    // shown again; a press still held when the page is hidden or loses focus is lifted.
    void Attach(const WebCanvas* canvas, PointerQueue* queue, std::function<void(bool paused)> onPause);

    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    struct Listener;  // what the browser's callbacks see

private:
    std::unique_ptr<Listener> listener_;
};

}  // namespace platform
