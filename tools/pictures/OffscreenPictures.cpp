/*
 * Draws the live scene without a visible window and turns pixels into PNG files. OffscreenDrawer
 * needs a successful Init before either draw call, as both go through the objects it creates. Draw
 * returns one camera's view as a Picture, while RenderFrame leaves its result in the window to be
 * read separately. The free functions work on pixels in memory and need no GL context.
 */
#include "tools/pictures/OffscreenPictures.hpp"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/sdl/GlAttributes.hpp"

namespace tools {

OffscreenDrawer::OffscreenDrawer() = default;

OffscreenDrawer::~OffscreenDrawer() {
    // The scene drawer was built on the renderer, so it goes first, and both go before the context
    // their GL objects belong to. The null checks cover an Init that stopped partway.
    draw_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool OffscreenDrawer::Init(const char* name, std::string* error, int width, int height, bool fullScene) {
    width_ = width;
    height_ = height;
    // SDL picks its video driver inside SDL_Init, so this has to be set before it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // SDL applies GL attributes when the window is created; requested later, they would not reach
    // it.
    platform::sdl::RequestGameGlAttributes();
    window_ = SDL_CreateWindow(name, 0, 0, width, height, SDL_WINDOW_OPENGL);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    // A failed window leaves the context null too, so this one check covers both.
    if (!context_) {
        *error = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<platform::gl::Renderer>();
    platform::gl::RendererOptions options;
    if (fullScene) options.maxScenePixels = 0;
    if (!renderer_->Init(error, options)) return false;
    draw_ = std::make_unique<platform::gl::SceneDraw>(*renderer_);
    return true;
}

Picture OffscreenDrawer::Draw(platform::Camera* camera, int width, int height) {
    platform::RenderTexture target(width, height, true);
    camera->SetTargetTexture(&target, width, height);
    platform::gl::DrawList list;
    draw_->Collect(list, width_, height_);
    renderer_->Render(list, width_, height_);
    Picture picture{width, height, target.ReadPixels(0, 0, width, height)};
    // The target is a local, so the camera must let go of it before the return; it ends with no
    // target, whatever it had before.
    camera->SetTargetTexture(nullptr, 0, 0);
    return picture;
}

void OffscreenDrawer::RenderFrame() { draw_->RenderFrame(width_, height_); }

// The division drops remainders but no input is cropped: a width of 10 with n = 4 gives 2 pixels,
// each averaging 5 columns.
Picture ShrinkPicture(const Picture& in, int n) { return ResizePicture(in, in.width / n, in.height / n); }

Picture ResizePicture(const Picture& in, int width, int height) {
    Picture out{width, height, {}};
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    const double sx = double(in.width) / width, sy = double(in.height) / height;
    // The share of input pixel i that the span [from, to) of input coordinates covers.
    auto overlap = [](int i, double from, double to) { return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i))); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Spans may start and end inside input pixels. From 900 to 256 the step is 3.515625,
            // so output pixel 1 covers 3.515625 to 7.03125: 0.484375 of pixel 3, all of 4 to 6 and
            // 0.03125 of pixel 7.
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            double rgb[3] = {0, 0, 0}, alpha = 0, area = 0;
            for (int iy = int(y0); iy < int(std::ceil(y1)) && iy < in.height; ++iy)
                for (int ix = int(x0); ix < int(std::ceil(x1)) && ix < in.width; ++ix) {
                    const double w = overlap(ix, x0, x1) * overlap(iy, y0, y1);
                    const uint8_t* p = &in.rgba[(size_t(iy) * size_t(in.width) + size_t(ix)) * 4];
                    const double a = w * p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
                    alpha += a;
                    area += w;
                }
            uint8_t* q = &out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // Dividing by the summed alpha undoes the weighting. Half opaque white and half clear
            // gives 255 for colour and 128 for alpha, not a grey edge; a fully clear area gives 0
            // without dividing by zero.
            for (int c = 0; c < 3; ++c) q[c] = alpha > 0 ? uint8_t(std::lround(rgb[c] / alpha)) : 0;
            q[3] = area > 0 ? uint8_t(std::lround(alpha / area * 255.0)) : 0;
        }
    return out;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, const char* tool, bool withAlpha) {
    std::error_code ec;
    // An error here is not reported by itself; if the folder is unusable, the write below fails
    // and prints the message.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> rgb;
    if (!withAlpha) {
        rgb.reserve(picture.rgba.size() / 4 * 3);
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) rgb.insert(rgb.end(), picture.rgba.begin() + long(i), picture.rgba.begin() + long(i) + 3);
    }
    const int channels = withAlpha ? 4 : 3;
    const uint8_t* data = withAlpha ? picture.rgba.data() : rgb.data();
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, channels, data, picture.width * channels)) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

}  // namespace tools
