/*
 * Loads font faces on demand, lays rich text out as positioned glyph quads inside a box, and
 * rasterises single glyphs with stb_truetype. Font bytes come from a FontSource by file name, and
 * loadFace parses them into a slot the first time that slot is wanted. Layout picks a face for
 * each run and then each character, breaks lines, and places glyphs; a placed glyph carries the
 * face, codepoint and pixel size that Rasterize takes to make its picture. Slots and glyph lookups
 * are filled lazily without a lock, so calls on one library must not overlap.
 */
#include "platform/gl/FontLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stb/stb_truetype.h>

#include "platform/facilities/Log.hpp"
namespace platform::gl {
namespace {

// The two faces the game's texts need: Latin and Cyrillic, and Chinese (which also carries
// Latin and Cyrillic, so it is the fallback of last resort).
struct FaceFile {
    const char* file;
    // Which font inside the file, as a .ttc collection can hold several.
    int index;
};
// The order matters: the slot constants below index this table, and faces_ has one entry for each
// row.
const FaceFile kFaceFiles[] = {{"DejaVuSans.ttf", 0}, {"wqy-microhei.ttc", 0}, {"DejaVuSans-Bold.ttf", 0}};
constexpr int kLatinFace = 0;
constexpr int kChineseFace = 1;
constexpr int kLatinBoldFace = 2;
constexpr int kMaxPixelSize = 160;  // bigger glyphs are drawn scaled up from this raster

// Also decides which trailing characters a line's width leaves out. A no-break space (0xA0) is not
// listed, so it holds its neighbours together.
bool isBreakAfter(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Ideographs and kana may break on either side, as Chinese text has no spaces.
bool isIdeograph(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

// One slot of faces_. `info` points into the memory of `bytes`, so the bytes must live as long as
// the face is used.
struct FontLibrary::Face {
    std::optional<FontBytes> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
    // Set by the first load attempt, successful or not, so that a missing file is looked up and
    // logged once, not for every character.
    bool tried = false;
    std::map<uint32_t, int> glyphIndex;  // codepoint -> glyph (0 = missing)
};

FontBytes::FontBytes(std::string bytes) {
    // The string moves to its final place on the heap before data_ is taken: a short string keeps
    // its characters inside the object, so moving it later would leave the pointer behind.
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    data_ = reinterpret_cast<const unsigned char*>(owned->data());
    size_ = owned->size();
    owner_ = std::move(owned);
}

std::optional<FontBytes> FontBytes::Map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Opening a directory for reading succeeds too, so the file type is checked before mapping.
    const bool file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    void* mapped = MAP_FAILED;
    if (file && info.st_size > 0) mapped = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    // mmap refuses a length of zero, so an empty file is answered here with empty bytes. The
    // caller then sees a file that was found, which loadFace reports as unusable, not as missing.
    if (file && info.st_size == 0) return FontBytes(std::string());  // there, but no font
    if (mapped == MAP_FAILED) return std::nullopt;
    FontBytes bytes;
    const size_t size = size_t(info.st_size);
    // munmap needs the length as well as the address, so the deleter carries it; the mapping goes
    // when the last owner does.
    bytes.owner_ = std::shared_ptr<const void>(mapped, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
    bytes.data_ = static_cast<const unsigned char*>(mapped);
    bytes.size_ = size;
    return bytes;
}

FontSource SystemFontSource() {
    return [](const std::string& fileName) -> std::optional<FontBytes> {
        const char* folders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/wqy/",
                                 "/usr/share/fonts/truetype/"};
        // The first folder that yields the file wins, even when the file there turns out to be
        // empty.
        for (const char* folder : folders)
            if (std::optional<FontBytes> bytes = FontBytes::Map(std::string(folder) + fileName)) return bytes;
        return std::nullopt;
    };
}

FontLibrary::FontLibrary(FontSource source) : source_(std::move(source)) {
    for (size_t i = 0; i < std::size(kFaceFiles); ++i) faces_.push_back(std::make_unique<Face>());
}

// Defaulted here, where Face is a complete type, because unique_ptr must see the whole type to
// delete it.
FontLibrary::~FontLibrary() = default;

// Faces already loaded stay as they are, with the old source's bytes; only the failed ones are
// tried again at their next use.
void FontLibrary::SetSource(FontSource source) {
    source_ = std::move(source);
    for (auto& face : faces_)
        if (!face->ok) face->tried = false;  // a new source may have what the old one lacked
}

// Returns `slot` when its face is ready and -1 when it is not. A slot's `info` may be read only
// after this has succeeded for it.
int FontLibrary::loadFace(int slot) {
    Face& face = *faces_[size_t(slot)];
    if (face.tried) return face.ok ? slot : -1;
    face.tried = true;
    face.bytes = source_ ? source_(kFaceFiles[slot].file) : std::nullopt;
    if (!face.bytes) {
        platform::LogLine(std::string("fonts: ") + kFaceFiles[slot].file + " not found; its texts use another face");
        return -1;
    }
    const unsigned char* data = face.bytes->data();
    // Looking up the offset reads the data, so empty bytes skip it and take the -1 that marks a
    // bad font.
    int offset = face.bytes->size() > 0 ? stbtt_GetFontOffsetForIndex(data, kFaceFiles[slot].index) : -1;
    face.ok = offset >= 0 && stbtt_InitFont(&face.info, data, offset) != 0;
    if (!face.ok) platform::LogLine(std::string("fonts: ") + kFaceFiles[slot].file + " is not a usable font");
    return face.ok ? slot : -1;
}

// "zh_tw_SDF" gives the Chinese face and "ru_SDF" the Latin one. Bold changes only the Latin
// choice, and falls back to the regular face when the bold file cannot be loaded. The result is -1
// only when no face loads at all.
int FontLibrary::FaceForTag(const std::string& tag, bool bold) {
    std::string lower = tag;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    int preferred = lower.rfind("zh", 0) == 0 || lower.find("chinese") != std::string::npos ? kChineseFace : kLatinFace;
    if (bold && preferred == kLatinFace && loadFace(kLatinBoldFace) >= 0) return kLatinBoldFace;
    if (loadFace(preferred) >= 0) return preferred;
    for (int slot = 0; slot < int(faces_.size()); ++slot)
        if (loadFace(slot) >= 0) return slot;
    return -1;
}

bool FontLibrary::hasGlyph(int face, uint32_t codepoint) {
    if (face < 0 || loadFace(face) < 0) return false;
    Face& f = *faces_[size_t(face)];
    auto found = f.glyphIndex.find(codepoint);
    // Misses are stored too, as glyph 0, so each codepoint is searched for once per face.
    if (found == f.glyphIndex.end())
        found = f.glyphIndex.emplace(codepoint, stbtt_FindGlyphIndex(&f.info, int(codepoint))).first;
    return found->second != 0;
}

// Other faces are tried in slot order, so a character the bold face lacks is looked for in the
// regular Latin face before the Chinese one.
int FontLibrary::faceFor(int preferred, uint32_t codepoint) {
    if (hasGlyph(preferred, codepoint)) return preferred;
    for (int slot = 0; slot < int(faces_.size()); ++slot)
        if (slot != preferred && hasGlyph(slot, codepoint)) return slot;
    return preferred;  // draws the face's missing-glyph box
}

// The box is in raster pixels relative to the pen on the baseline, with y growing downwards: the
// part above the baseline has negative y. It stays all zero when the face cannot be loaded.
void FontLibrary::GlyphBox(int face, uint32_t codepoint, int pixelSize, int& x0, int& y0, int& x1, int& y1) {
    x0 = y0 = x1 = y1 = 0;
    if (face < 0 || loadFace(face) < 0) return;
    Face& f = *faces_[size_t(face)];
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize));
    stbtt_GetCodepointBitmapBox(&f.info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
}

bool FontLibrary::Rasterize(int face, uint32_t codepoint, int pixelSize, std::vector<uint8_t>& out, int& width,
                            int& height) {
    int x0, y0, x1, y1;
    GlyphBox(face, codepoint, pixelSize, x0, y0, x1, y1);
    width = x1 - x0;
    height = y1 - y0;
    // A space has an empty box, and so has a face that did not load; `out` is then left untouched.
    // Past this point the face is known to be loaded.
    if (width <= 0 || height <= 0) return false;
    Face& f = *faces_[size_t(face)];
    // Must be the scale GlyphBox used, or the glyph would not fit the bitmap sized from its box.
    // Each pixel gets one byte of coverage, top row first.
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize));
    out.assign(size_t(width) * size_t(height), 0);
    stbtt_MakeCodepointBitmap(&f.info, out.data(), width, height, width, scale, scale, int(codepoint));
    return true;
}

std::vector<uint32_t> FontLibrary::DecodeUtf8(const std::string& text) {
    // Smallest codepoint that needs 0, 1, 2 or 3 continuation bytes; a smaller value is an
    // overlong form and is rejected.
    static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(text[k])); };
        uint32_t lead = byte(i);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        bool good = extra >= 0 && i + size_t(extra) < text.size();
        // Keeps the lead byte's payload bits: 0x1F for one continuation byte, 0x0F for two, 0x07
        // for three. For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
        uint32_t value = good ? lead & (extra == 0 ? 0x7Fu : 0x3Fu >> extra) : 0;
        for (int k = 1; good && k <= extra; ++k) {
            uint32_t next = byte(i + size_t(k));
            if ((next & 0xC0) != 0x80) good = false;
            else value = (value << 6) | (next & 0x3F);
        }
        // `good` is tested first because `extra` may be -1, which must not index kMinimum.
        // Surrogates are refused as well.
        if (!good || value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(value);
        i += size_t(extra) + 1;
    }
    return out;
}

// Works in layout units with y up; `unitsToPixels` only sets how finely glyphs are rastered. The
// result is empty when it is not positive or when no face can be loaded.
TextLayout FontLibrary::Layout(const TextDraw& text, float unitsToPixels) {
    TextLayout result;
    if (unitsToPixels <= 0.0f) return result;

    // One item per character, with its face, advance and vertical metrics in layout units.
    struct Item {
        uint32_t c;
        int face;
        int pixelSize;
        float unitScale;   // layout units per raster pixel
        float advance;
        float ascent, descent, gap;
        glm::vec4 colour;
        int glyph;
    };
    std::vector<Item> items;
    for (const TextRun& run : text.runs) {
        int preferred = FaceForTag(run.fontTag, run.bold);
        if (preferred < 0) return result;
        float wantedPixels = std::max(run.size * unitsToPixels, 1.0f);
        int pixelSize = std::min(int(std::lround(wantedPixels)), kMaxPixelSize);
        if (pixelSize < 1) pixelSize = 1;
        // Makes up for rounding and for the size cap. Size 32 at 10 pixels per unit wants 320
        // pixels, is rastered at 160, and gets 320 / 160 / 10 = 0.2 units per raster pixel: 160 *
        // 0.2 is 32 again.
        float unitScale = wantedPixels / float(pixelSize) / unitsToPixels;
        for (uint32_t c : DecodeUtf8(run.text)) {
            // Dropped so that "\r\n" counts as one line break.
            if (c == '\r') continue;
            Item item{c, preferred, pixelSize, unitScale, 0, 0, 0, 0, run.colour, 0};
            if (c != '\n') item.face = faceFor(preferred, c);
            Face& f = *faces_[size_t(item.face)];
            float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize));
            int ascent, descent, gap;
            // Newlines get these metrics too, because the first item, whatever it is, sets the
            // height of empty lines below.
            stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
            item.ascent = float(ascent) * scale * unitScale;
            item.descent = float(descent) * scale * unitScale;
            item.gap = float(gap) * scale * unitScale;
            if (c != '\n') {
                item.glyph = stbtt_FindGlyphIndex(&f.info, int(c));
                int advance, bearing;
                stbtt_GetGlyphHMetrics(&f.info, item.glyph, &advance, &bearing);
                item.advance = float(advance) * scale * unitScale;
            }
            items.push_back(item);
        }
    }

    // Break into lines: at newlines, and when wrapping, before the word that would cross the
    // box edge (a word longer than the box breaks where it crosses).
    float boxWidth = text.boxMax.x - text.boxMin.x;
    struct Line { size_t begin, end; float width; };
    std::vector<Line> lines;
    size_t lineBegin = 0;
    float x = 0.0f;
    size_t lastBreak = SIZE_MAX;  // index of the first item after a break opportunity
    auto kern = [&](size_t i) {
        if (i == 0 || i <= lineBegin) return 0.0f;
        const Item& a = items[i - 1];
        const Item& b = items[i];
        // Glyph numbers mean nothing outside their own face, so a pair from two faces gets no
        // kerning; nor does a pair of two sizes.
        if (a.face != b.face || a.pixelSize != b.pixelSize || a.c == '\n') return 0.0f;
        Face& f = *faces_[size_t(a.face)];
        float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(a.pixelSize));
        return float(stbtt_GetGlyphKernAdvance(&f.info, a.glyph, b.glyph)) * scale * a.unitScale;
    };
    auto widthOf = [&](size_t begin, size_t end) {
        float w = 0.0f;
        size_t last = end;
        while (last > begin && isBreakAfter(items[last - 1].c)) --last;  // trailing spaces do not count
        for (size_t i = begin; i < last; ++i) w += items[i].advance + (i > begin ? kern(i) : 0.0f);
        return w;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.c == '\n') {
            lines.push_back({lineBegin, i, widthOf(lineBegin, i)});
            lineBegin = i + 1;
            x = 0.0f;
            lastBreak = SIZE_MAX;
            continue;
        }
        // Not before a line's first item, as breaking there would leave an empty line.
        if (isIdeograph(item.c) && i > lineBegin) lastBreak = i;
        float step = item.advance + (i > lineBegin ? kern(i) : 0.0f);
        // Spaces may hang over the edge, and a line's first item stays even when wider than the
        // box, so every break moves forward. With advances of 10 and a box of 50, "ab cdefg"
        // overflows at "e": the line ends after the space with width 20, and "cd" starts the next
        // one at x = 20.
        if (text.wrap && boxWidth > 0.0f && i > lineBegin && x + step > boxWidth + 0.01f && !isBreakAfter(item.c)) {
            size_t breakAt = (lastBreak != SIZE_MAX && lastBreak > lineBegin) ? lastBreak : i;
            lines.push_back({lineBegin, breakAt, widthOf(lineBegin, breakAt)});
            lineBegin = breakAt;
            lastBreak = SIZE_MAX;
            x = 0.0f;
            // The characters between the break and the current one have moved to the new line, so
            // their width is added up afresh.
            for (size_t k = lineBegin; k < i; ++k) x += items[k].advance + (k > lineBegin ? kern(k) : 0.0f);
            step = item.advance + (i > lineBegin ? kern(i) : 0.0f);
        }
        x += step;
        if (isBreakAfter(item.c) || isIdeograph(item.c)) lastBreak = i + 1;
    }
    // Added even when nothing is left, so text ending in a newline has a last empty line and empty
    // text counts as one line.
    lines.push_back({lineBegin, items.size(), widthOf(lineBegin, items.size())});

    // Line heights from the tallest face on each line.
    std::vector<float> ascents(lines.size()), heights(lines.size());
    float total = 0.0f;
    float fallbackAscent = 0, fallbackHeight = 0;
    if (!items.empty()) {
        fallbackAscent = items[0].ascent;
        fallbackHeight = items[0].ascent - items[0].descent + items[0].gap;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        float ascent = 0, descent = 0, gap = 0;
        bool any = false;
        for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
            ascent = std::max(ascent, items[i].ascent);
            // Descents are negative, below the baseline, so the smallest is the deepest. Ascent
            // 30, descent -8 and gap 2 make a height of 40 before lineSpacing.
            descent = std::min(descent, items[i].descent);
            gap = std::max(gap, items[i].gap);
            any = true;
        }
        if (!any) {
            ascent = fallbackAscent;
            heights[l] = fallbackHeight * text.lineSpacing;
        } else {
            heights[l] = (ascent - descent + gap) * text.lineSpacing;
        }
        ascents[l] = ascent;
        total += heights[l];
        result.size.x = std::max(result.size.x, lines[l].width);
    }
    result.size.y = total;
    result.lineCount = int(lines.size());

    float top = text.boxMax.y;
    // Half the block goes above the box's middle: in a box from 0 to 100, a total of 40 starts at
    // 70 and ends at 30. Taller text spills over both edges.
    if (text.alignV == TextAlignV::Middle) top = (text.boxMin.y + text.boxMax.y) * 0.5f + total * 0.5f;
    else if (text.alignV == TextAlignV::Bottom) top = text.boxMin.y + total;

    for (size_t l = 0; l < lines.size(); ++l) {
        float baseline = top - ascents[l];
        top -= heights[l];
        float penX = text.boxMin.x;
        // The width leaves out trailing spaces, so they do not shift centred or right-aligned
        // lines.
        if (text.alignH == TextAlignH::Center) penX = (text.boxMin.x + text.boxMax.x - lines[l].width) * 0.5f;
        else if (text.alignH == TextAlignH::Right) penX = text.boxMax.x - lines[l].width;
        for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const Item& item = items[i];
            if (i > lines[l].begin) penX += kern(i);
            int x0, y0, x1, y1;
            Face& f = *faces_[size_t(item.face)];
            float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(item.pixelSize));
            stbtt_GetGlyphBitmapBox(&f.info, item.glyph, scale, scale, &x0, &y0, &x1, &y1);
            // Characters without ink, such as spaces, add no glyph but still move the pen.
            if (x1 > x0 && y1 > y0) {
                PlacedGlyph g;
                g.face = item.face;
                g.codepoint = item.c;
                g.pixelSize = item.pixelSize;
                // The raster's y runs down and the layout's runs up, so y1 gives the bottom edge.
                // With baseline 50, unitScale 1, y0 = -20 and y1 = 4, the glyph spans 46 to 70.
                g.min = {penX + float(x0) * item.unitScale, baseline - float(y1) * item.unitScale};
                g.max = {penX + float(x1) * item.unitScale, baseline - float(y0) * item.unitScale};
                g.colour = item.colour;
                result.glyphs.push_back(g);
            }
            penX += item.advance;
        }
    }
    return result;
}

}  // namespace platform::gl
