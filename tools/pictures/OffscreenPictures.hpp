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
    // Opens the context and the renderer; false with the reason in `error`.
    bool Init(const char* name, std::string* error);
    // Draws the live scene through `camera` into a `width` x `height` target and reads it back.
    Picture Draw(platform::Camera* camera, int width, int height);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<platform::gl::Renderer> renderer_;
    std::unique_ptr<platform::gl::SceneDraw> draw_;
};

// Averages `n` x `n` blocks, weighting colour by coverage so edges against a clear background
// do not darken: smooth edges without multisampling.
Picture ShrinkPicture(const Picture& in, int n);

// Writes `picture` as PNG (making the folder), printing the path; false, saying so as
// `tool`, when it cannot.
bool WritePng(const std::filesystem::path& file, const Picture& picture, const char* tool);

}  // namespace tools
