#pragma once
// The balls' base colours. Values are what the screen shows (sRGB, 0xRRGGBB), handed to the
// materials unconverted. Five palettes give colour ids 1 to 4 of a stage; boss stages play
// palette 3 with the four difficult colours as ids 5 to 8. Every pair within a palette, and
// within the eight colours of a boss level, stays far enough apart for colour-blind players
// too; tests/level holds the values to that rule, so change them only with the test passing.
#include <array>
#include <cstdint>

#include <glm/vec4.hpp>

namespace level {

struct BallPalettes {
    static constexpr int PaletteCount = 5;
    static constexpr int ColorsPerPalette = 4;
    static constexpr int BossPalette = 3;  // the palette of every boss stage

    // Palette number 0..4, colours for ids 1..4 in order.
    static const std::array<std::array<uint32_t, ColorsPerPalette>, PaletteCount> Palettes;
    // Colour ids 5..8 of boss stages, beside palette `BossPalette`.
    static const std::array<uint32_t, ColorsPerPalette> DifficultColors;

    // 0xRRGGBB as the opaque RGBA 0..1 a material takes.
    static glm::vec4 ToColor(uint32_t rgb);
};

}  // namespace level
