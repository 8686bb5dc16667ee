/*
 * Turns the browser's mouse, touch, visibility and focus events into presses, moves, releases and
 * cancels on one PointerQueue. Attach fills the Listener and hands its address to the callbacks,
 * which cast it back. The Listener's touchId and mouseDown record which device holds the pointer,
 * and a press from one is refused while the other holds it. Positions pass through the canvas
 * before they are queued, and hiding the page or losing focus cancels a held press.
 */
#include "platform/web/WebInput.hpp"

#include <emscripten/html5.h>

namespace platform {

// Kept on the heap behind listener_, so the address the browser's callbacks hold stays the same
// for the life of the WebInput.
struct WebInput::Listener {
    const WebCanvas* canvas = nullptr;
    PointerQueue* queue = nullptr;
    std::function<void(bool)> onPause;
    long touchId = -1;  // the finger that is the pointer; -1 while no finger is
    bool mouseDown = false;
};

namespace {

using Listener = WebInput::Listener;

constexpr const char* kCanvas = "#canvas";

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<Listener*>(data);
    glm::vec2 point = input.canvas->FromCssPoint(double(event->targetX), double(event->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0 || input.touchId >= 0) return EM_FALSE;
            input.mouseDown = true;
            input.queue->Press(point);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A release counts only when its press was taken here, so a button pressed elsewhere
            // and lifted over the canvas queues nothing.
            if (event->button != 0 || !input.mouseDown) return EM_FALSE;
            input.mouseDown = false;
            input.queue->Release(point);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (input.touchId >= 0) return EM_FALSE;
            // A release outside the window never arrives; the button state of the next move tells.
            if (input.mouseDown && (event->buttons & 1) == 0) {
                input.mouseDown = false;
                input.queue->Release(point);
            } else {
                input.queue->Move(point);
            }
            return EM_FALSE;
    }
    return EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& input = *static_cast<Listener*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that are down but did not change; without this check a
        // resting finger would be handled again for another finger's event.
        if (!touch.isChanged) continue;
        glm::vec2 point = input.canvas->FromCssPoint(double(touch.targetX), double(touch.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // Only a touchstart can claim the pointer. A second finger passed over here stays
            // ignored after the first lifts, until it touches anew.
            if (input.touchId >= 0 || input.mouseDown) continue;
            input.touchId = touch.identifier;
            input.queue->Press(point);
        } else if (touch.identifier == input.touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.queue->Move(point);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                input.touchId = -1;
                input.queue->Release(point);
            } else {  // cancelled: the finger did not lift here, so it is no tap
                input.touchId = -1;
                input.queue->Cancel();
            }
        }
    }
    return EM_TRUE;
}

// Clearing both holders makes the rest of the interrupted gesture harmless: a later mouse release
// finds mouseDown false, and a later touch event no longer matches touchId. The queue gets a
// cancel, not a release, so the interruption does not count as a tap.
void liftHeldPointer(Listener& input) {
    input.touchId = -1;
    input.mouseDown = false;
    input.queue->Cancel();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& input = *static_cast<Listener*>(data);
    // The press is dropped before onPause runs, so the pause handler never sees it still held.
    if (event->hidden) liftHeldPointer(input);
    if (input.onPause) input.onPause(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
    liftHeldPointer(*static_cast<Listener*>(data));
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput() : listener_(std::make_unique<Listener>()) {}

WebInput::~WebInput() {
    // Runs before listener_ is freed, so no callback is left with its address. It removes the
    // listeners set through Emscripten's HTML5 calls for the whole module, not just those of this
    // object.
    emscripten_html5_remove_all_event_listeners();
}

// The Listener is filled before the first callback is registered, because the mouse and touch
// callbacks use canvas and queue without a null check. Only onPause may be empty.
void WebInput::Attach(const WebCanvas* canvas, PointerQueue* queue, std::function<void(bool)> onPause) {
    listener_->canvas = canvas;
    listener_->queue = queue;
    listener_->onPause = std::move(onPause);
    Listener* data = listener_.get();
    emscripten_set_mousedown_callback(kCanvas, data, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, data, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, data, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, data, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, data, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, data, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, data, EM_TRUE, onTouch);
    emscripten_set_visibilitychange_callback(data, EM_FALSE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, onBlur);
}

}  // namespace platform
