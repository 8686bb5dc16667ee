#pragma once
// What the game benchmarks share: the real game started as the headless runner starts it (the
// app's start-up with a data folder of its own, the recorders for sound, haptics and the store
// front, the start-up scene that loads "MainScene", simulated frames), with the window's
// renderer drawing each frame into an offscreen GL context on two cores of the software
// renderer.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "bench/Measure.hpp"
#include "app/Startup.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/headless/RecordingHaptics.hpp"
#include "platform/headless/RecordingSound.hpp"
#include "platform/headless/RecordingStoreFront.hpp"

namespace platform {
class GameObject;
class KeyValueStore;
}  // namespace platform

namespace bench {

// An offscreen SDL window with a GL 3.3 core context (SDL_VIDEODRIVER=offscreen) and the game's
// renderer and scene walker on it, as the desktop window makes them.
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Opens a `width` x `height` window and its renderer with `options` (the window's own
    // defaults unless given). False, with the reason in `error`, when any of them fails.
    bool Open(int width, int height, std::string* error, platform::gl::RendererOptions options = {});
    int Width() const { return width_; }
    int Height() const { return height_; }
    platform::gl::Renderer& Renderer() { return *renderer_; }
    platform::gl::SceneDraw& Draw() { return *draw_; }
    // Shows the frame drawn, as the window does after each engine frame.
    void Swap();

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<platform::gl::Renderer> renderer_;
    std::unique_ptr<platform::gl::SceneDraw> draw_;
};

// The resident memory of a bare GL window: a child process that opens a `width` x `height`
// offscreen window with the game's GL context (nothing of the game's renderer), and shows
// `frames` frames, each cleared with one plain triangle drawn (so the software driver's shader
// compiler is in, as in any window that draws), then reads its /proc/self/status. The part of a
// game's memory above it is the game's own. Call before anything has started SDL or threads in
// this process.
struct WindowMemory {
    long rssKb = -1, anonKb = -1, fileKb = -1;
};
bool MeasureBareGlWindow(int width, int height, int frames, WindowMemory* memory, std::string* error);

// One run of the game, from the app's start-up to the end of the run, in a fresh data folder
// that is removed afterwards. `seedStore` (may be empty) writes into the progress store before
// the game opens it, as a returning player's record; `seed` seeds the random source (--seed).
class GameRun {
public:
    GameRun(int width, int height, const std::function<void(platform::KeyValueStore&)>& seedStore,
            uint32_t seed = 1);
    // The scene goes first (while the recorders are there), then the start-up's facilities, and
    // every process-wide record starts afresh, so a next run in the same process starts clean.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::string& Error() const { return error_; }
    // The run's data folder, ending in '/'.
    const std::string& DataDir() const { return dataDir_; }
    platform::HeadlessBackend& Backend() { return *backend_; }

    // One frame with the pointer as given (pixels, origin bottom-left).
    void Step(bool down, float x, float y);
    void Step();
    // Frames until `done` holds (checked before each frame); false when it still does not
    // after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Presses and releases at (x, y), one frame each, as a tap.
    void Tap(float x, float y);

private:
    std::string error_;
    std::string dataDir_;
    app::Options options_;
    std::unique_ptr<app::Startup> startup_;
    platform::RecordingSound sound_{platform::RecordingSound::Order::CountsOnly};
    platform::RecordingHaptics haptics_;
    platform::RecordingStoreFront storeFront_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    bool down_ = false;
    float x_ = 0.0f, y_ = 0.0f;
};

// Whether the page `index` (a MenuPages value) is current and done with its show motion.
bool OnPage(int index);
// The screen centre of a named button (or of the button of a named object's child) under `root`
// (null: the current page), when the pointer reaches it there.
bool ButtonCentre(const std::string& name, float& x, float& y, platform::GameObject* root = nullptr);

}  // namespace bench
