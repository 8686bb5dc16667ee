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
    };

    explicit GlyphAtlas(FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The atlas place of a laid-out glyph, rasterising it on first use.
    const Entry& Find(const PlacedGlyph& glyph);
    // Pages in use (tests, diagnostics).
    size_t PageCount() const { return pages_.size(); }

    static constexpr int kPageSize = 1024;  // pixels

private:
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool place(int width, int height, int& page, int& x, int& y);

    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::map<std::tuple<int, uint32_t, int>, Entry> entries_;
    std::vector<uint8_t> scratch_;
};

}  // namespace platform::gl
