/*
 * Renders the live scene into a texture, reads it back, averages it down and saves it as PNG. Init
 * must succeed before Draw, which uses the renderer and scene drawer made there. For smooth edges
 * a caller draws at n times the final size, then passes the picture through ShrinkPicture to
 * WritePng.
 */
#include "tools/pictures/OffscreenPictures.hpp"

#include <SDL.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/sdl/GlAttributes.hpp"

namespace tools {

OffscreenDrawer::OffscreenDrawer() = default;

// Runs in reverse of Init: draw_ was built on *renderer_, and both go before the GL context they
// were made on.
OffscreenDrawer::~OffscreenDrawer() {
    draw_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool OffscreenDrawer::Init(const char* name, std::string* error) {
    // SDL picks its video driver inside SDL_Init, so this has to come first; the 1 overrides a
    // value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    platform::sdl::RequestGameGlAttributes();
    window_ = SDL_CreateWindow(name, 0, 0, 64, 64, SDL_WINDOW_OPENGL);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        *error = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<platform::gl::Renderer>();
    if (!renderer_->Init(error)) return false;
    draw_ = std::make_unique<platform::gl::SceneDraw>(*renderer_);
    return true;
}

Picture OffscreenDrawer::Draw(platform::Camera* camera, int width, int height) {
    platform::RenderTexture target(width, height, true);
    camera->SetTargetTexture(&target, width, height);
    platform::gl::DrawList list;
    draw_->Collect(list, 64, 64);
    renderer_->Render(list, 64, 64);
    Picture picture{width, height, target.ReadPixels(0, 0, width, height)};
    // target is a local, so the camera must let go of it before the return or be left with a
    // dangling pointer.
    camera->SetTargetTexture(nullptr, 0, 0);
    return picture;
}

// With n = 2, one opaque pixel of red 200 and three clear ones give red 200 / 1 = 200 and alpha
// 0.25 * 255, rounded to 64. Leftover columns and rows beyond a multiple of n are dropped; n must
// be at least 1.
Picture ShrinkPicture(const Picture& in, int n) {
    Picture out{in.width / n, in.height / n, {}};
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float rgb[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx) {
                    const uint8_t* p = &in.rgba[(size_t(n * y + dy) * size_t(in.width) + size_t(n * x + dx)) * 4];
                    float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
                    alpha += a;
                }
            uint8_t* q = &out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) q[c] = alpha > 0 ? uint8_t(std::lround(rgb[c] / alpha)) : 0;
            q[3] = uint8_t(std::lround(alpha / float(n * n) * 255.0f));
        }
    return out;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, const char* tool) {
    // ec goes unread because a folder that could not be made shows up as a failed write below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

}  // namespace tools
