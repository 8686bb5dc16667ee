/*
 * Packs glyph bitmaps into square single-channel texture pages and hands back where each one sits.
 * Find answers from its map when it can; otherwise the font library rasterises into a shared
 * scratch buffer, place reserves a spot and the pixels are uploaded there. Entries are never
 * removed, so their references and texture names hold as long as the atlas does.
 */
#include "platform/gl/GlyphAtlas.hpp"

#include <algorithm>

namespace platform::gl {

GlyphAtlas::GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& page : pages_) glDeleteTextures(1, &page.texture);
}

bool GlyphAtlas::place(int width, int height, int& pageIndex, int& x, int& y) {
    const int pad = 1;  // keeps linear filtering from bleeding between neighbours
    // With the padding, 1023 pixels is the longest side that still fits a fresh page.
    if (width + pad > kPageSize || height + pad > kPageSize) return false;
    // Only the newest page is tried. When it is full the first pass adds an empty one, where the
    // second pass must succeed.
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

const GlyphAtlas::Entry& GlyphAtlas::Find(const PlacedGlyph& glyph) {
    auto key = std::make_tuple(glyph.face, glyph.codepoint, glyph.pixelSize);
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second;
    Entry entry;
    int width = 0, height = 0;
    if (fonts_.Rasterize(glyph.face, glyph.codepoint, glyph.pixelSize, scratch_, width, height)) {
        int page, x, y;
        if (place(width, height, page, x, y)) {
            // Rows go in top first, so v grows downwards in the page: flip in the uv rect.
            glBindTexture(GL_TEXTURE_2D, pages_[size_t(page)].texture);
            // Rows are tightly packed bytes; the default alignment of 4 would misread widths that
            // are not multiples of 4.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
            float s = 1.0f / float(kPageSize);
            entry.texture = pages_[size_t(page)].texture;
            // A 10 by 20 glyph at (100, 200) gets v0 = 220/1024 and v1 = 200/1024.
            entry.uv = {float(x) * s, float(y + height) * s, float(x + width) * s, float(y) * s};
            entry.empty = false;
        }
    }
    // Failures are stored too, as empty entries, so they are not rasterised again.
    return entries_.emplace(key, entry).first->second;
}

}  // namespace platform::gl
