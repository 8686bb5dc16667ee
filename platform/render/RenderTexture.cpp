/*
 * Passes pixel reads and the release of textures to two functions shared by all render textures,
 * which the renderer installs. Until a reader is set, reads return an empty list.
 */
#include "platform/render/RenderTexture.hpp"

#include <algorithm>

namespace platform {
namespace {

RenderTexture::PixelReader& reader() {
    static RenderTexture::PixelReader r;
    return r;
}

RenderTexture::Releaser& releaser() {
    static RenderTexture::Releaser r;
    return r;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool depthBuffer)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depthBuffer) {}

RenderTexture::~RenderTexture() {
    // A zero handle means the renderer made nothing for this texture, so there is nothing to free.
    if (rendererHandle != 0 && releaser()) releaser()(rendererHandle);
}

std::vector<uint8_t> RenderTexture::ReadPixels(int x, int y, int width, int height) const {
    if (!reader() || width <= 0 || height <= 0) return {};
    return reader()(this, x, y, width, height);
}

std::vector<uint8_t> RenderTexture::ReadScreenPixels(int x, int y, int width, int height) {
    if (!reader() || width <= 0 || height <= 0) return {};
    // The null target tells the shared reader to use the window.
    return reader()(nullptr, x, y, width, height);
}

void RenderTexture::SetPixelReader(PixelReader r) { reader() = std::move(r); }

void RenderTexture::SetReleaser(Releaser r) { releaser() = std::move(r); }

}  // namespace platform
