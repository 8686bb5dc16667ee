#pragma once
// The game's renderer, written once in the OpenGL ES 3 / WebGL2 subset so the desktop (GL 3.3
// core through libepoxy) and the browser (WebGL2) share it. It draws a DrawList: for each
// camera pass the balls as lit sphere impostors (culled, sorted front to back, a few
// instanced draws), meshes, the water, particles and world text; then the interface. A depth
// pass draws only its meshes' depth into its render target, and lit meshes may receive a shadow
// from such a picture (DrawList.hpp's depthOnly and ReceivedShadow).
//
// Colours are display values: RGBA 0..1 and picture bytes are in the screen's own encoding
// (sRGB) and reach the framebuffer as given, with no conversion to or from linear light; light,
// blending and texture filtering work on those values directly.
//
// Every call needs the GL context current on the calling thread. Sizes are in pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/FontLibrary.hpp"

namespace platform::gl {

struct RendererOptions {
    // The window's 3D scene (cameras drawing straight into the window, and the main camera
    // drawn in the interface with the canvases under it: background, water, balls, meshes,
    // particles) is drawn at most this many pixels and stretched over the window with a linear
    // filter; the rest of the interface is always drawn at the window's full size. The default
    // keeps phone-sized windows (540 x 960 and smaller) at full size and draws 1080 x 1920 at
    // half width and height. 0 draws at full size. On the software renderer the stretch costs
    // about what drawing the sky and water smaller saves; the gain is in the balls.
    int maxScenePixels = 540 * 960;
};

// The size in pixels the window's 3D scene is drawn at for a window of `width` x `height`
// pixels under `options`: the window's own size when it has at most maxScenePixels, else the
// window's proportions scaled down to fit them (never below 1 x 1).
glm::ivec2 SceneResolution(const RendererOptions& options, int width, int height);

// What the last Render call did (for tests and the benchmark).
struct FrameStats {
    int ballsSubmitted = 0;  // balls in the draw list
    int ballsDrawn = 0;      // balls left after culling
    int drawCalls = 0;
    int sceneWidth = 0, sceneHeight = 0;  // size the window's 3D scene was drawn at
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and buffers. False, with the reason in `error`, when the context lacks
    // what the renderer needs; nothing may be drawn then.
    bool Init(std::string* error, RendererOptions options = {});
    void SetOptions(RendererOptions options) { options_ = options; }
    const RendererOptions& Options() const { return options_; }

    // Draws one frame into the window's framebuffer of `width` x `height` pixels (and into
    // the render targets that passes name). The caller swaps buffers afterwards.
    void Render(const DrawList& list, int width, int height);
    const FrameStats& Stats() const { return stats_; }

    // A picture from RGBA8 pixels, top row first. `smooth` filters linearly.
    TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true);
    // A picture from encoded PNG or JPEG bytes; 0 when they do not decode.
    TextureId LoadTexture(const std::string& encoded, bool smooth = true);
    void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba);
    void DestroyTexture(TextureId texture);
    // Size of a picture in pixels (0, 0 when unknown).
    glm::ivec2 TextureSize(TextureId texture) const;

    // An offscreen target a camera can draw into (a render texture); its colour is also a
    // picture the interface can show (TargetTexture).
    TargetId CreateTarget(int width, int height, bool withDepth);
    void DestroyTarget(TargetId target);
    TextureId TargetTexture(TargetId target) const;

    // Reads back pixels as RGBA8, top row first: from the window (target 0, after Render and
    // before the swap) or a render target. x, y from the bottom-left corner.
    std::vector<uint8_t> ReadPixels(TargetId target, int x, int y, int width, int height) const;

    FontLibrary& Fonts() { return fonts_; }

private:
    struct Impl;
    RendererOptions options_;
    FrameStats stats_;
    FontLibrary fonts_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gl
