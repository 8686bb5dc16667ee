/*
 * Turns laid-out glyphs into rectangles inside 8-bit coverage textures, so later draws sample them
 * instead of rasterising again. Find and FindHalo look up face, character, pixel size and halo
 * radius; on a miss they rasterise through the font library, and store copies the bitmap to the
 * spot that place reserves. Empty results are kept too, so a glyph without ink or room is not
 * tried again.
 */
#include "platform/gl/GlyphAtlas.hpp"

#include <algorithm>
#include <cmath>

namespace platform::gl {

GlyphAtlas::GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& page : pages_) glDeleteTextures(1, &page.texture);
}

// Packs bitmaps left to right on shelves, the tallest one setting its shelf's height, and looks at
// the last page alone. When that page has no room, a new one is added and the second attempt
// succeeds there, since the first check has already refused sizes an empty page cannot hold (1023
// pixels a side is the limit).
bool GlyphAtlas::place(int width, int height, int& pageIndex, int& x, int& y) {
    const int pad = 1;  // keeps linear filtering from bleeding between neighbours
    if (width + pad > kPageSize || height + pad > kPageSize) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& page = pages_.back();
            if (page.cursorX + width + pad > kPageSize) {  // next shelf
                page.shelfY += page.shelfHeight;
                page.shelfHeight = 0;
                page.cursorX = 0;
            }
            if (page.shelfY + height + pad <= kPageSize) {
                pageIndex = int(pages_.size() - 1);
                x = page.cursorX;
                y = page.shelfY;
                page.cursorX += width + pad;
                page.shelfHeight = std::max(page.shelfHeight, height + pad);
                return true;
            }
        }
        Page page;
        glGenTextures(1, &page.texture);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        // Linear filtering also samples the gaps between bitmaps, so they have to start as zero
        // coverage.
        std::vector<uint8_t> zero(size_t(kPageSize) * kPageSize, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(page);
    }
    return false;
}

GlyphAtlas::Entry GlyphAtlas::store(const uint8_t* pixels, int width, int height) {
    Entry entry;
    int page, x, y;
    if (!place(width, height, page, x, y)) return entry;
    // Rows go in top first, so v grows downwards in the page: flip in the uv rect.
    glBindTexture(GL_TEXTURE_2D, pages_[size_t(page)].texture);
    // Rows come tightly packed; with GL's default alignment of 4, a 13-pixel row would be read as
    // 16 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    float s = 1.0f / float(kPageSize);
    entry.texture = pages_[size_t(page)].texture;
    // A 10 by 12 bitmap at (20, 30) gets v0 = 42/1024 for its bottom row and v1 = 30/1024 for its
    // top.
    entry.uv = {float(x) * s, float(y + height) * s, float(x + width) * s, float(y) * s};
    entry.empty = false;
    entry.size = {width, height};
    return entry;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const PlacedGlyph& glyph) {
    auto key = std::make_tuple(glyph.face, glyph.codepoint, glyph.pixelSize, 0);
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second;
    Entry entry;
    int width = 0, height = 0;
    if (fonts_.Rasterize(glyph.face, glyph.codepoint, glyph.pixelSize, scratch_, width, height))
        entry = store(scratch_.data(), width, height);
    return entries_.emplace(key, entry).first->second;
}

const GlyphAtlas::Entry& GlyphAtlas::FindHalo(const PlacedGlyph& glyph, int radius) {
    if (radius <= 0) return Find(glyph);
    auto key = std::make_tuple(glyph.face, glyph.codepoint, glyph.pixelSize, radius);
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second;
    Entry entry;
    int width = 0, height = 0;
    if (fonts_.Rasterize(glyph.face, glyph.codepoint, glyph.pixelSize, scratch_, width, height) && width > 0 &&
        height > 0) {
        // Each pixel takes the strongest ink within the radius, fading over the last pixel so
        // the halo's edge is as smooth as a stroke's.
        const int w = width + 2 * radius, h = height + 2 * radius;
        spread_.assign(size_t(w) * size_t(h), 0);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                // For radius 2, ink 1 pixel away counts in full, 2 pixels away by half, and a
                // diagonal (2, 2) step, 2.83 away, not at all.
                const float reach = std::clamp(float(radius) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                if (reach <= 0.0f) continue;
                for (int y = 0; y < height; ++y) {
                    const uint8_t* from = scratch_.data() + size_t(y) * size_t(width);
                    uint8_t* to = spread_.data() + size_t(y + radius + dy) * size_t(w) + size_t(radius + dx);
                    for (int x = 0; x < width; ++x)
                        to[x] = std::max(to[x], uint8_t(float(from[x]) * reach + 0.5f));
                }
            }
        // With radius 2 a 10 by 12 bitmap becomes 14 by 16, and grow is 2/10 and 2/12 of the
        // glyph's size.
        entry = store(spread_.data(), w, h);
        entry.grow = {float(radius) / float(width), float(radius) / float(height)};
    }
    return entries_.emplace(key, entry).first->second;
}

}  // namespace platform::gl
