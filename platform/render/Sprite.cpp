/*
 * Makes sprites from a resource path or from painted pixels, and reads a PNG's size from its first
 * 24 bytes without decoding the picture. Load joins the two: it fetches the bytes, has ReadPngSize
 * check them, and keeps just the path and size in the sprite.
 */
#include "platform/render/Sprite.hpp"

#include "platform/facilities/Resources.hpp"

namespace platform {

std::shared_ptr<Sprite> Sprite::FromResource(const std::string& path, glm::ivec2 size) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->size = glm::max(size, glm::ivec2(0));
    return s;
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The signs are checked before the casts, since a negative int would turn into a huge size_t.
    // A 2 x 3 picture needs 2 * 3 * 4 = 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->size = {width, height};
    s->pixels = std::move(rgba);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const ResourceLoader& resources, const std::string& path, std::string* problem) {
    auto bytes = resources.LoadBytes(path);
    int w = 0, h = 0;
    if (bytes && ReadPngSize(*bytes, w, h)) return FromResource(path, {w, h});
    if (problem)
        *problem = !bytes ? MissingContent() : DamagedContent(bytes->empty() ? "empty file" : "not a PNG picture");
    return nullptr;
}

bool ReadPngSize(const std::string& bytes, int& width, int& height) {
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != signature[i]) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Big-endian: bytes 0, 0, 1, 2 give 258. The cast keeps bytes above 127 from
        // sign-extending over the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    std::uint32_t w = be32(16), h = be32(20);
    // The format allows up to 2^31 - 1; anything past what a texture can hold is a damaged file.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    // The outputs are written only once every check has passed.
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace platform
