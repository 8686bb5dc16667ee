/*
 * Opens an SDL window with a GL context and runs the game loop in it. Open must succeed before
 * Run: it creates the window, context and renderer and registers renderStep as the engine's render
 * callback. Each pass of Run then handles events, takes one pointer sample, ticks the engine and
 * swaps buffers. Mouse and touch events both end up in one pointer queue, in drawable pixels
 * counted from the bottom-left. With no display the same loop runs offscreen at a fixed time step.
 */
#include "platform/sdl/DesktopWindow.hpp"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/frame/Engine.hpp"
#include "platform/frame/Input.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/backend/PointerQueue.hpp"
#include "platform/sdl/GlAttributes.hpp"

namespace platform::sdl {
namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

// Per-frame helpers: the pointer events pumpEvents gathers until Run takes them, and the scene
// drawer, which exists only after Open has a working renderer.
struct DesktopWindow::Frame {
    PointerQueue pointer;
    std::unique_ptr<gl::SceneDraw> draw;
};

DesktopWindow::DesktopWindow() : state_(std::make_unique<Frame>()) {}

// Takes down what Open made in reverse order. The render callback goes first because it captures
// this, and the drawer and renderer go while the GL context still exists. SDL is shut down only if
// a window was made, since Open has already done so itself when window creation failed.
DesktopWindow::~DesktopWindow() {
    Engine::SetRenderCallback(nullptr);
    state_->draw.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A failure after the window exists leaves window_ and context_ set for the destructor to release.
// `error` may be null.
bool DesktopWindow::Open(const DesktopOptions& options, std::string* error) {
    options_ = options;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!driver || !*driver) && !hasDisplay()) {
        // SDL reads this variable when video starts, so it has to be set before SDL_InitSubSystem.
        // A driver already chosen in the environment is left alone.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LogLine("no display: drawing offscreen. For a window on this machine run: xvfb-run -a ./play");
        driver = "offscreen";
    }
    offscreen_ = driver && std::string(driver) == "offscreen";
    // The game reads mouse and touch itself; SDL's stand-ins for each other would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // GL attributes take effect when SDL creates the window and context, so they are requested
    // before both.
    platform::sdl::RequestGameGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) *error = std::string("cannot make a GL 3.3 context: ") + SDL_GetError();
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(window, context);
    // No vsync offscreen (nothing to sync to). Where a window cannot sync (Xvfb), frames are
    // paced to 60 a second instead of spinning a core.
    if (offscreen_) SDL_GL_SetSwapInterval(0);
    else paceFrames_ = SDL_GL_SetSwapInterval(1) != 0;

    renderer_ = std::make_unique<gl::Renderer>();
    std::string why;
    if (!renderer_->Init(&why, options.renderer)) {
        if (error) *error = "the renderer cannot start: " + why;
        renderer_.reset();
        return false;
    }
    state_->draw = std::make_unique<gl::SceneDraw>(*renderer_);
    handleResize();
    Engine::SetRenderCallback([this] { renderStep(); });
    return true;
}

glm::vec2 DesktopWindow::toEnginePixels(float windowX, float windowY) const {
    // Window coordinates (origin top-left) to drawable pixels with the origin at the bottom-left.
    float sx = windowWidth_ > 0 ? float(drawableWidth_) / float(windowWidth_) : 1.0f;
    // In an 800 x 600 window with 1600 x 1200 drawable pixels, the point (100, 50) becomes (200,
    // 1100). The scale falls back to 1 while the window size is unknown.
    float sy = windowHeight_ > 0 ? float(drawableHeight_) / float(windowHeight_) : 1.0f;
    return {windowX * sx, float(drawableHeight_) - windowY * sy};
}

void DesktopWindow::handleResize() {
    auto* window = static_cast<SDL_Window*>(window_);
    SDL_GetWindowSize(window, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = windowWidth_;
        drawableHeight_ = windowHeight_;
    }
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

// Passes on only changes, so minimising followed by losing focus pauses the engine once.
void DesktopWindow::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Engine::SetApplicationPaused(paused);
}

void DesktopWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: handleResize(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // Being visible again ends the sleep in Run but not the pause; that waits
                        // for focus or a press.
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        minimised_ = false;
                        setPaused(false);
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so holding Escape counts as a single back action.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (!BackAction::Handle()) quit_ = true;
                } else if (e.key.keysym.sym == SDLK_F12) {
                    // Only noted here; renderStep takes the picture once the next frame is drawn.
                    screenshotOnF12_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Every press counts on its own, whatever SDL says about double clicks.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // A press also resumes a paused game, and the same press still reaches the pointer
                // queue.
                if (paused_ && e.type == SDL_MOUSEBUTTONDOWN) setPaused(false);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    state_->pointer.Press(toEnginePixels(float(e.button.x), float(e.button.y)));
                else
                    state_->pointer.Release(toEnginePixels(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                state_->pointer.Move(toEnginePixels(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                long long finger = (long long)e.tfinger.fingerId;
                // The first finger down owns the pointer until it lifts. A second finger already
                // resting on the screen does not take over then; it has to be lifted and put down
                // again.
                if (e.type == SDL_FINGERDOWN && activeFinger_ < 0) activeFinger_ = finger;
                if (finger != activeFinger_) break;  // only the first finger is the pointer
                bool down = e.type != SDL_FINGERUP;
                if (!down) activeFinger_ = -1;
                if (paused_ && e.type == SDL_FINGERDOWN) setPaused(false);
                // SDL gives touch positions as fractions of the window, so 0.5 in an 800 wide
                // window is first turned into 400 and then into drawable pixels.
                glm::vec2 at = toEnginePixels(e.tfinger.x * float(windowWidth_), e.tfinger.y * float(windowHeight_));
                if (e.type == SDL_FINGERDOWN)
                    state_->pointer.Press(at);
                else if (e.type == SDL_FINGERUP)
                    state_->pointer.Release(at);
                else
                    state_->pointer.Move(at);
                break;
            }
            default: break;
        }
    }
}

bool DesktopWindow::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    std::vector<uint8_t> pixels = renderer_->ReadPixels(0, 0, 0, drawableWidth_, drawableHeight_);
    bool ok = WritePng(path, drawableWidth_, drawableHeight_, pixels);
    LogLine((ok ? "screenshot: " : "screenshot: cannot write ") + path);
    return ok;
}

void DesktopWindow::renderStep() {
    // Screenshots read the picture after it is drawn and before Run swaps, because the back
    // buffer's content is undefined after a swap. A failed scheduled screenshot changes Run's exit
    // code, while a failed F12 one is only logged.
    state_->draw->RenderFrame(drawableWidth_, drawableHeight_);
    for (const auto& [frame, path] : options_.screenshots)
        if (frame == frame_ && !SaveScreenshot(path)) screenshotFailed_ = true;
    if (screenshotOnF12_) {
        screenshotOnF12_ = false;
        SaveScreenshot("ball-isle-" + std::to_string(frame_) + ".png");
    }
}

// Returns 1 when Open has not succeeded or a scheduled screenshot could not be written, otherwise
// 0.
int DesktopWindow::Run(ManualClock* clock) {
    if (!window_ || !renderer_) return 1;
    auto* window = static_cast<SDL_Window*>(window_);
    int lastScreenshot = 0;
    // With screenshots at frames 10 and 60 this becomes 60, the frame after which
    // exitAfterScreenshots may end the run. It stays 0 when none are scheduled.
    for (const auto& [frame, path] : options_.screenshots) lastScreenshot = std::max(lastScreenshot, frame);
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    quit_ = false;
    while (!quit_) {
        pumpEvents();
        if (quit_) break;
        if (minimised_) {
            // Nothing to show and the game is paused: sleep until something happens.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting the measurement keeps the time spent minimised out of the next delta.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // Offscreen, game time follows the frame count and not the machine's speed: 600 frames are
        // 10 seconds.
        float delta = offscreen_ ? 1.0f / 60.0f : float(double(now - last) / double(frequency));
        last = now;
        ++frame_;
        PointerQueue::Sample pointer = state_->pointer.TakeFrame();
        // The script sees the real sample and may overwrite it, so it must run before the pointer
        // is fed to Input, and Input must be fed before the tick that uses it.
        if (options_.scriptPointer) options_.scriptPointer(pointer.down, pointer.position);
        Input::FeedPointer(pointer.down, pointer.position);
        Engine::Tick(delta);
        if (clock) clock->Advance(delta);
        SDL_GL_SwapWindow(window);
        // Offscreen there is no real swap to hand the frame over: without a finish the software
        // renderer keeps every frame's queued draws and the memory grows by megabytes a second.
        if (offscreen_) glFinish();
        // Set in Open when SDL refuses a swap interval of 1. A frame that took 5 ms leaves 11.67
        // ms, which is cut to a delay of 11 whole milliseconds.
        if (paceFrames_) {
            double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
            if (spent < 1.0 / 60.0) SDL_Delay(Uint32((1.0 / 60.0 - spent) * 1000.0));
        }
        // Limits are checked after the frame has run, so a limit of 0 still runs one frame. When
        // `frames` is set, it decides the end and exitAfterScreenshots is ignored.
        if (options_.frames && frame_ >= *options_.frames) quit_ = true;
        if (options_.keepRunning && !options_.keepRunning()) quit_ = true;
        if (!options_.frames && options_.exitAfterScreenshots && lastScreenshot > 0 && frame_ >= lastScreenshot)
            quit_ = true;
    }
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace platform::sdl
