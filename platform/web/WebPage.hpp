#pragma once
// The browser back end, beside the desktop's sdl::DesktopWindow: the page's address, its
// facilities (localStorage store, the packaged content, the system clock, console analytics,
// Web Audio sound, vibration, the store front, the browser's language), the WebGL2 canvas and
// the shared renderer, the pointer from mouse and touch, the back key, and the frame loop (one
// engine frame per animation frame; never a blocking loop). It knows no game: the page's main
// (app/WebMain.cpp) starts the game on it.
//
// Test hooks. The page exports these C functions for the browser tests (tests/e2e/web/), called
// as Module.ccall(name, returnType, argTypes, args); the game's own hooks are app/WebTestHooks.cpp.
//   ballisle_frame_count() -> number               frames run so far
//   ballisle_screen_width() / _height() -> number  the engine's screen size, device pixels
//   ballisle_app_paused() -> number                1 while the engine is told the page is hidden
//   ballisle_pointer_held() -> number              1 while the engine sees the pointer pressed
//   ballisle_system_language() -> string           the browser's language as the game names it ("Russian")
//   ballisle_audio_state() -> string               "running", "suspended" or "none"
//   ballisle_sound_play(group)                     plays a sound group as the game would
//   ballisle_resource_size(path) -> number         bytes of a packaged resource ("Zoo/ZooLvData"),
//                                                  -1 when there is none
//   ballisle_store_get_int(key, default) -> number
//   ballisle_store_set_int(key, value)
//   ballisle_store_get_string(key, default) -> string
//   ballisle_store_set_string(key, value)
//   ballisle_store_has_key(key) -> number (1 or 0)
//   ballisle_store_delete_key(key)
//   ballisle_store_all() -> string                 every stored value as JSON: [[key, int or text], ...]
// Module.ballIsleReady turns true once the first frame has been drawn.
#include <memory>
#include <string>

#include "platform/web/PageOptions.hpp"

namespace platform {

class WebPage {
public:
    // Reads the page's address; each refused value is one console line ("page address: ...").
    // One page per module, and it lives as long as the module: the browser never unloads it.
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // What the address asked for.
    const PageOptions& Options() const { return options_; }

    // Installs the page's facilities into GetFacilities(); they belong to the page.
    void InstallFacilities();
    // Makes the WebGL2 context and the renderer, sets the engine's screen size and render
    // step. False when the browser cannot draw the game; the player is then told why.
    bool OpenCanvas();
    // Starts listening to the pointer, the page's visibility and the back key, and hands the
    // frame loop to the browser's animation frames; returns at once. After OpenCanvas.
    void Run();

    // One frame: the canvas follows the window, the pointer since the last frame is fed and
    // the engine ticks, by Options().fixedStep seconds when set, else by the time since the
    // last frame.
    void RunFrame();

    // Shows `text` to the player in the page's status line.
    static void ShowProblem(const std::string& text);

    struct State;  // the facilities, canvas, input and renderer

private:
    PageOptions options_;
    std::unique_ptr<State> state_;
};

}  // namespace platform
