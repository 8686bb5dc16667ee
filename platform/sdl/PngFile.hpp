#pragma once
// Pictures to PNG files (screenshots, the photo tool).
#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// Writes `rgba` (width x height RGBA8, top row first) to `path`; false when it cannot.
// `keepAlpha` false writes RGB, as screenshots have no transparency.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool keepAlpha = false);

}  // namespace platform::sdl
