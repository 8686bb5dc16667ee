#include "level/BallPalettes.hpp"

namespace level {

// Each palette mixes light and dark colours, not only hues: lightness is what still tells two
// balls apart when a player cannot tell red from green, or blue from yellow.
const std::array<std::array<uint32_t, BallPalettes::ColorsPerPalette>, BallPalettes::PaletteCount>
    BallPalettes::Palettes = {{
        {0xff5a5f, 0x2e86de, 0xffd23f, 0x5b2a86},  // coral, blue, sunflower, plum
        {0xff8c42, 0x1b998b, 0xf9f871, 0x7b2cbf},  // tangerine, teal, lemon, violet
        {0xe63973, 0x00b4d8, 0xb8e04a, 0x3d348b},  // raspberry, sky, lime, indigo
        {0xe63946, 0x1d6fd8, 0xffc93c, 0x2ec4b6},  // red, royal blue, gold, turquoise
        {0xff70a6, 0x3a86ff, 0xffbe0b, 0x2d6a4f},  // pink, azure, amber, forest
    }};

// Boss levels hold eight colours at once, so these sit between palette 3's in lightness.
const std::array<uint32_t, BallPalettes::ColorsPerPalette> BallPalettes::DifficultColors = {
    0xc6e19b, 0xc59af9, 0xb9007e, 0xe48700,  // pale lime, lilac, magenta, orange
};

glm::vec4 BallPalettes::ToColor(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1.0f};
}

}  // namespace level
