#pragma once
// A picture a camera draws into instead of the window (Camera::SetTargetTexture), and reading
// drawn pixels back: from a render texture or from the window (screenshots, the photo tool).
// The GPU side belongs to the renderer, which attaches itself when it starts; without one
// (headless) nothing is drawn and reads come back empty.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class RenderTexture {
public:
    // `width` x `height` pixels (at least 1 each); `depthBuffer` for cameras that need depth.
    RenderTexture(int width, int height, bool depthBuffer);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepthBuffer() const { return depth_; }

    // RGBA8 pixels of the rectangle at (x, y) from the bottom-left, top row first, as last drawn;
    // empty when nothing draws.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) const;
    // The same from the window's frame being drawn (call after the render step, e.g. at the
    // end of the frame).
    static std::vector<uint8_t> ReadScreenPixels(int x, int y, int width, int height);

    // The renderer's side: its handle for this texture (0 until it makes one) and the
    // function that reads pixels (target nullptr = the window). Set by the renderer only.
    uint32_t rendererHandle = 0;
    using PixelReader = std::function<std::vector<uint8_t>(const RenderTexture* target, int x, int y, int w, int h)>;
    static void SetPixelReader(PixelReader reader);
    // Called when a texture goes, so the renderer can free its side.
    using Releaser = std::function<void(uint32_t handle)>;
    static void SetReleaser(Releaser releaser);

private:
    int width_, height_;
    bool depth_;
};

}  // namespace platform
