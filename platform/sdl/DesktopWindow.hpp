#pragma once
// The desktop back end: an SDL2 window in portrait proportions with a GL 3.3 core context
// (through libepoxy) that the shared renderer draws into; the left mouse button and the first
// finger as the game's one pointer; pause and resume when the window is minimised or loses
// focus; Escape for the back action (platform/BackAction; the window closes when nothing takes
// it); screenshots on request and on F12. Without a display it draws offscreen (SDL's offscreen
// driver), which is how tests and benchmarks run it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/facilities/DateTime.hpp"
#include "platform/gl/Renderer.hpp"

namespace platform::sdl {

struct DesktopOptions {
    int width = 540;             // window size in pixels
    int height = 960;
    bool fullscreen = false;
    std::string title = "Ball Isle";
    // Pictures to write: the frame drawn at frame `first` (from 1) goes to `second`.
    std::vector<std::pair<int, std::string>> screenshots;
    // Close after this many frames (none: until the player closes the window).
    std::optional<int> frames;
    // With screenshots asked for and no frame count: close once the last is written.
    bool exitAfterScreenshots = true;
    // The renderer's options; the defaults hold the 3D resolution rule the browser page draws
    // with too (phone sizes at full size, larger windows' 3D scene smaller and stretched).
    gl::RendererOptions renderer;
    // When set, called before every frame with the pointer the window read; it may replace it
    // (a scripted player). Runs before the frame's Engine::Tick.
    std::function<void(bool& down, glm::vec2& position)> scriptPointer;
    // When set, called after every frame; returning false closes the window after it.
    std::function<bool()> keepRunning;
};

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window (offscreen when there is no display), the GL context and the renderer,
    // sets the engine's screen size and render step. False, with the reason in `error`, when
    // any of them cannot be had.
    bool Open(const DesktopOptions& options, std::string* error);
    // Whether it draws offscreen (no display); then frames advance by 1/60 s each.
    bool IsOffscreen() const { return offscreen_; }

    // Runs engine frames until the window is closed, the back action quits, or the frame
    // count is reached. `clock` (may be null) moves with real time, for a set device clock.
    // Returns 0, or 1 when a screenshot could not be written.
    int Run(ManualClock* clock = nullptr);
    // Ends Run after the frame that is running.
    void RequestQuit() { quit_ = true; }

    // Writes the frame being drawn (from the render step on) to a PNG file.
    bool SaveScreenshot(const std::string& path);

    gl::Renderer& Renderer() { return *renderer_; }

private:
    void pumpEvents();
    void handleResize();
    void setPaused(bool paused);
    void renderStep();
    glm::vec2 toEnginePixels(float windowX, float windowY) const;

    DesktopOptions options_;
    void* window_ = nullptr;    // SDL_Window
    void* context_ = nullptr;   // SDL_GLContext
    bool offscreen_ = false;
    bool paceFrames_ = false;  // no vsync to wait for: sleep out the rest of each 1/60 s
    bool quit_ = false;
    bool paused_ = false;
    bool minimised_ = false;
    bool screenshotOnF12_ = false;
    bool screenshotFailed_ = false;
    int frame_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    long long activeFinger_ = -1;
    std::unique_ptr<gl::Renderer> renderer_;
    struct Frame;
    std::unique_ptr<Frame> state_;
};

}  // namespace platform::sdl
