#pragma once
// What the picture-making tools share: the live scene drawn offscreen by the game's own
// renderer, read back, averaged down for smooth edges and written as PNG.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Camera;
namespace gl {
class Renderer;
class SceneDraw;
}  // namespace gl
}  // namespace platform

struct SDL_Window;

namespace tools {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first, straight alpha
};

// An offscreen GL context (SDL's offscreen driver) with the game's renderer on it.
class OffscreenDrawer {
public:
    OffscreenDrawer();
    ~OffscreenDrawer();  // frees the GL side while its context is still there
    // Opens the context with a window of `width` x `height` pixels and the renderer; false with
    // the reason in `error`. `fullScene` draws the window's 3D scene at the window's own size
    // however large it is (a picture tool wants every pixel, not the game's stretched scene).
    bool Init(const char* name, std::string* error, int width = 64, int height = 64, bool fullScene = false);
    // Draws the live scene through `camera` into a `width` x `height` target and reads it back.
    Picture Draw(platform::Camera* camera, int width, int height);
    // Draws the live scene into the window, as the game's render step does (every camera, then
    // the interface); RenderTexture::ReadScreenPixels then reads it, until the next draw.
    void RenderFrame();

private:
    SDL_Window* window_ = nullptr;
    int width_ = 64, height_ = 64;
    void* context_ = nullptr;
    std::unique_ptr<platform::gl::Renderer> renderer_;
    std::unique_ptr<platform::gl::SceneDraw> draw_;
};

// Averages `n` x `n` blocks, weighting colour by coverage so edges against a clear background
// do not darken: smooth edges without multisampling.
Picture ShrinkPicture(const Picture& in, int n);
// The same averaging to any smaller size: each output pixel is the coverage-weighted mean of the
// input area it covers, partly covered input pixels counting by their share.
Picture ResizePicture(const Picture& in, int width, int height);

// Writes `picture` as PNG (making the folder), printing the path; false, saying so as
// `tool`, when it cannot. Without `withAlpha` only the colour is written (an RGB file).
bool WritePng(const std::filesystem::path& file, const Picture& picture, const char* tool, bool withAlpha = true);

}  // namespace tools
