#pragma once
// Fonts for interface and world text: TrueType faces read through a font source, chosen by the
// rich-text font tag, laid out into glyph boxes. No GL here; GlyphAtlas rasterises into textures.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/DrawList.hpp"

namespace platform::gl {

// The bytes of one font file, kept for as long as its face is used: a read-only mapping of the
// file on the desktop (only the pages the glyphs touch are loaded, and they stay the file's),
// or a string read into memory (the browser's packaged files).
class FontBytes {
public:
    FontBytes(std::string bytes);  // NOLINT: a read file is a font's bytes as it stands
    // Maps `path` read-only; nothing when it cannot be opened, is empty or cannot be mapped.
    static std::optional<FontBytes> Map(const std::string& path);

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    FontBytes() = default;
    std::shared_ptr<const void> owner_;
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

// Returns the bytes of a font file by its file name ("DejaVuSans.ttf", "wqy-microhei.ttc"),
// or nothing when the file is not there. The desktop maps the system's font folders' files;
// the browser points this at packaged files.
using FontSource = std::function<std::optional<FontBytes>(const std::string& fileName)>;

// The desktop source: the Debian font packages' folders under /usr/share/fonts/truetype.
FontSource SystemFontSource();

// One glyph placed by a layout. Boxes are in the layout's units, y up.
struct PlacedGlyph {
    int face = 0;
    uint32_t codepoint = 0;
    int pixelSize = 0;        // the raster size the atlas keeps it at
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec4 colour{1.0f};
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};     // width of the widest line and height of all lines, layout units
    int lineCount = 0;
};

class FontLibrary {
public:
    explicit FontLibrary(FontSource source = SystemFontSource());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Replaces where font files come from; faces already read stay.
    void SetSource(FontSource source);
    // Lays out `text` in its box. `unitsToPixels` maps layout units to raster pixels
    // (1 for interface text in pixels). Glyphs missing from a run's face come from the others.
    TextLayout Layout(const TextDraw& text, float unitsToPixels = 1.0f);
    // The face a rich-text font tag selects: Chinese tags ("zh...") the CJK face, the rest the
    // Latin-Cyrillic face (its bold cut when `bold`). -1 when no face file could be read.
    int FaceForTag(const std::string& tag, bool bold = false);
    // Writes the 8-bit coverage of one glyph into `out` (width x height, top row first), the
    // size GlyphBox reports. False when the face cannot draw it.
    bool Rasterize(int face, uint32_t codepoint, int pixelSize, std::vector<uint8_t>& out, int& width, int& height);
    // The bitmap box of a glyph relative to its pen position, pixels, y down (stb convention).
    void GlyphBox(int face, uint32_t codepoint, int pixelSize, int& x0, int& y0, int& x1, int& y1);

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

private:
    struct Face;
    int loadFace(int slot);
    bool hasGlyph(int face, uint32_t codepoint);
    int faceFor(int preferred, uint32_t codepoint);

    FontSource source_;
    std::vector<std::unique_ptr<Face>> faces_;  // slot order: Latin-Cyrillic, CJK, Latin-Cyrillic bold
};

}  // namespace platform::gl
