/*
 * Checks the pixel data's size, drops alpha unless it is to be kept, and lets stb_image_write
 * encode the file.
 */
#include "platform/sdl/PngFile.hpp"

#include <stb/stb_image_write.h>

namespace platform::sdl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool keepAlpha) {
    // A 2 x 3 picture must have exactly 24 bytes; size_t keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
    if (keepAlpha) return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace platform::sdl
