#pragma once
// Glyph bitmaps kept in 8-bit textures, rasterised the first time a face, character and pixel
// size is drawn and kept for the renderer's lifetime (a few sizes per text style in practice).
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/FontLibrary.hpp"
#include "platform/gl/GlApi.hpp"

namespace platform::gl {

class GlyphAtlas {
public:
    struct Entry {
        GLuint texture = 0;
        glm::vec4 uv{0.0f};  // u0, v0 (bottom), u1, v1 (top)
        bool empty = true;   // spaces and glyphs without ink
        glm::ivec2 size{0};  // the bitmap, pixels
        // A halo's bitmap reaches this share of the glyph's own width and height further on
        // every side: its quad is the glyph's grown by that much.
        glm::vec2 grow{0.0f};
    };

    explicit GlyphAtlas(FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The atlas place of a laid-out glyph, rasterising it on first use.
    const Entry& Find(const PlacedGlyph& glyph);
    // The glyph's halo: its ink spread `radius` bitmap pixels round every stroke (soft-edged),
    // made on first use from the glyph's own bitmap. Radius 0 is the glyph itself.
    const Entry& FindHalo(const PlacedGlyph& glyph, int radius);
    // Pages in use (tests, diagnostics).
    size_t PageCount() const { return pages_.size(); }

    static constexpr int kPageSize = 1024;  // pixels

private:
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool place(int width, int height, int& page, int& x, int& y);
    // Puts `width` x `height` coverage (top row first) into a page; an empty entry when full.
    Entry store(const uint8_t* pixels, int width, int height);

    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::map<std::tuple<int, uint32_t, int, int>, Entry> entries_;  // face, character, size, halo radius
    std::vector<uint8_t> scratch_, spread_;
};

}  // namespace platform::gl
