// The browser page packages fonts cut down to the content's characters. These tests hold the cut
// fonts (made by the same build step as the page's) against the content texts and the full
// system fonts: every content character must still draw, and translations must lay out and
// rasterise exactly as they do with the full fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <stb/stb_truetype.h>

#include "platform/gl/FontLibrary.hpp"

namespace glm {
// Glyph corners print as points in failure messages.
void PrintTo(const vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace glm

using namespace platform::gl;
namespace fs = std::filesystem;

namespace {

const std::string kPageFontDir = BALL_ISLE_PAGE_FONT_DIR;
// The names the font source asks for, as the page packages them under /fonts/.
const char* const kLatinName = "DejaVuSans.ttf";
const char* const kCjkName = "wqy-microhei.ttc";
const char* const kLatinBoldName = "DejaVuSans-Bold.ttf";

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string encodeUtf8(const std::vector<uint32_t>& codepoints) {
    std::string out;
    for (uint32_t c : codepoints) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Characters that are laid out at all: control characters never draw.
bool drawable(uint32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F); }

void collectStrings(const nlohmann::json& value, std::set<uint32_t>& out) {
    auto add = [&](const std::string& s) {
        for (uint32_t c : FontLibrary::DecodeUtf8(s)) out.insert(c);
    };
    if (value.is_string()) add(value.get<std::string>());
    for (auto it = value.begin(); value.is_structured() && it != value.end(); ++it) {
        if (value.is_object()) add(it.key());
        collectStrings(*it, out);
    }
}

struct ContentText {
    std::string file;  // relative to the content folder
    std::set<uint32_t> codepoints;
};

// Every UTF-8 text file under `root` with its characters (a JSON file's decoded strings too,
// as the game reads them), only C++ files when `codeOnly`. Files that are not valid UTF-8 are
// pictures. Names are relative to the folder above `root`.
std::vector<ContentText> textsUnder(const fs::path& root, bool codeOnly) {
    std::vector<ContentText> texts;
    if (!fs::is_directory(root)) return texts;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string extension = entry.path().extension().string();
        if (codeOnly && extension != ".cpp" && extension != ".hpp" && extension != ".h") continue;
        std::optional<std::string> bytes = readFile(entry.path().string());
        if (!bytes) continue;
        std::vector<uint32_t> decoded = FontLibrary::DecodeUtf8(*bytes);
        if (encodeUtf8(decoded) != *bytes) continue;  // not valid UTF-8
        ContentText text{fs::relative(entry.path(), root.parent_path()).generic_string(), {decoded.begin(), decoded.end()}};
        if (entry.path().extension() == ".json") {
            nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
            if (!json.is_discarded()) collectStrings(json, text.codepoints);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// One face read straight through stb_truetype, for glyph lookups.
struct Face {
    std::string bytes;
    stbtt_fontinfo info{};
    bool ok = false;

    explicit Face(const std::string& path) {
        std::optional<std::string> read = readFile(path);
        if (!read) return;
        bytes = std::move(*read);
        auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        int offset = stbtt_GetFontOffsetForIndex(data, 0);
        ok = offset >= 0 && stbtt_InitFont(&info, data, offset) != 0;
    }
    int glyph(uint32_t c) const { return stbtt_FindGlyphIndex(&info, int(c)); }
    int kern(uint32_t a, uint32_t b) const { return stbtt_GetGlyphKernAdvance(&info, glyph(a), glyph(b)); }
};

// A font source serving exactly the three files the page packages, by name, from `folder`
// (the page's cut fonts) or, when empty, the full system fonts.
FontSource sourceOf(const std::string& folder) {
    return [folder](const std::string& name) -> std::optional<std::string> {
        if (!folder.empty() && (name == kLatinName || name == kCjkName || name == kLatinBoldName))
            return readFile(folder + "/" + name);
        if (name == kLatinName) return readFile(BALL_ISLE_SYSTEM_FONT_LATIN);
        if (name == kCjkName) return readFile(BALL_ISLE_SYSTEM_FONT_CJK);
        if (name == kLatinBoldName) return readFile(BALL_ISLE_SYSTEM_FONT_LATIN_BOLD);
        return std::nullopt;
    };
}

std::string hex(uint32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
    return buffer;
}

class PackagedFont : public ::testing::Test {
protected:
    Face pageLatin{kPageFontDir + "/" + kLatinName};
    Face pageCjk{kPageFontDir + "/" + kCjkName};
    Face pageLatinBold{kPageFontDir + "/" + kLatinBoldName};
    Face systemLatin{BALL_ISLE_SYSTEM_FONT_LATIN};
    Face systemCjk{BALL_ISLE_SYSTEM_FONT_CJK};
    Face systemLatinBold{BALL_ISLE_SYSTEM_FONT_LATIN_BOLD};

    void SetUp() override {
        ASSERT_TRUE(pageLatin.ok && pageCjk.ok && pageLatinBold.ok) << "the page's fonts in " << kPageFontDir << " do not load";
        ASSERT_TRUE(systemLatin.ok && systemCjk.ok && systemLatinBold.ok) << "the system fonts do not load";
    }
};

TEST_F(PackagedFont, DrawsEveryCharacterOfEveryContentText) {
    std::vector<ContentText> texts = textsUnder(BALL_ISLE_CONTENT_DIR, false);
    // The translations are where the Chinese and Cyrillic come from: a walk that missed them
    // would check nothing that matters.
    std::set<std::string> files;
    for (const ContentText& text : texts) files.insert(text.file);
    for (const char* wanted : {"content/Locales/en.json", "content/Locales/ru.json", "content/Locales/zh-tw.json"})
        EXPECT_TRUE(files.count(wanted)) << wanted << " was not read as a content text";

    std::string missing;
    for (const ContentText& text : texts) {
        for (uint32_t c : text.codepoints) {
            if (!drawable(c)) continue;
            // The CJK face is the last resort of every text: it must draw everything.
            if (pageCjk.glyph(c) == 0) missing += "\n  " + text.file + ": " + hex(c) + " missing from " + kCjkName;
            // A character the full Latin face has must stay there, or its text changes face.
            if (systemLatin.glyph(c) != 0 && pageLatin.glyph(c) == 0)
                missing += "\n  " + text.file + ": " + hex(c) + " missing from " + kLatinName;
            if (systemLatinBold.glyph(c) != 0 && pageLatinBold.glyph(c) == 0)
                missing += "\n  " + text.file + ": " + hex(c) + " missing from " + kLatinBoldName;
        }
    }
    EXPECT_TRUE(missing.empty()) << "the page's fonts cannot draw:" << missing;
}

TEST_F(PackagedFont, DrawsTheCharactersOfTextsWrittenInCode) {
    // A few texts live in code (the ball demo's title). Code also holds comments, so a
    // character only has to stay where the full font has it.
    std::vector<ContentText> texts;
    std::stringstream folders(BALL_ISLE_PAGE_TEXT_CODE);
    for (std::string folder; std::getline(folders, folder, ',');) {
        std::vector<ContentText> more = textsUnder(fs::path(BALL_ISLE_SOURCE_DIR) / folder, true);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    ASSERT_FALSE(texts.empty()) << "no game code found under " << BALL_ISLE_SOURCE_DIR;
    std::string missing;
    for (const ContentText& text : texts) {
        for (uint32_t c : text.codepoints) {
            if (!drawable(c)) continue;
            if (systemCjk.glyph(c) != 0 && pageCjk.glyph(c) == 0)
                missing += "\n  " + text.file + ": " + hex(c) + " missing from " + kCjkName;
            if (systemLatin.glyph(c) != 0 && pageLatin.glyph(c) == 0)
                missing += "\n  " + text.file + ": " + hex(c) + " missing from " + kLatinName;
            if (systemLatinBold.glyph(c) != 0 && pageLatinBold.glyph(c) == 0)
                missing += "\n  " + text.file + ": " + hex(c) + " missing from " + kLatinBoldName;
        }
    }
    EXPECT_TRUE(missing.empty()) << "the page's fonts cannot draw:" << missing;
}

TEST_F(PackagedFont, KeepsTheFixedRangesWhereTheFullFontsHaveThem) {
    // Numbers, names and punctuation draw whatever the texts say.
    struct Range {
        const char* name;
        uint32_t first, last;
    };
    const Range ranges[] = {
        {"printable ASCII", 0x20, 0x7E},
        {"Latin-1", 0xA0, 0xFF},
        {"Latin Extended-A", 0x100, 0x17F},
        {"Cyrillic", 0x400, 0x4FF},
        {"general punctuation", 0x2000, 0x206F},
        {"CJK symbols and punctuation", 0x3000, 0x303F},
        {"full-width forms", 0xFF00, 0xFFEF},
        {"replacement character", 0xFFFD, 0xFFFD},
    };
    struct Pair {
        const char* name;
        const Face& system;
        const Face& page;
    };
    const Pair pairs[] = {
        {kLatinName, systemLatin, pageLatin}, {kCjkName, systemCjk, pageCjk}, {kLatinBoldName, systemLatinBold, pageLatinBold}};
    for (const Pair& pair : pairs) {
        for (const Range& range : ranges) {
            std::string missing;
            int kept = 0;
            for (uint32_t c = range.first; c <= range.last; ++c) {
                if (pair.system.glyph(c) == 0) continue;
                if (pair.page.glyph(c) == 0) missing += " " + hex(c);
                else ++kept;
            }
            EXPECT_TRUE(missing.empty()) << pair.name << ", " << range.name << " lacks" << missing;
            if (range.first == 0x20) {
                EXPECT_EQ(kept, 0x7E - 0x20 + 1) << pair.name << " lacks ASCII";
            }
        }
    }
}

TEST_F(PackagedFont, LaysOutAndDrawsTextsAsTheFullFontsDo) {
    // The comparison only shows kerning survived if the full Latin face kerns at all.
    ASSERT_NE(systemLatin.kern('A', 'V'), 0);
    // A character neither full font has draws the missing-glyph box, the same one.
    const uint32_t kUnassigned = 0x0378;
    ASSERT_EQ(systemLatin.glyph(kUnassigned), 0);
    ASSERT_EQ(systemCjk.glyph(kUnassigned), 0);

    struct Case {
        std::string name;
        std::string tag;
        std::vector<std::string> texts;
        bool bold = false;  // <b>: the Latin-Cyrillic bold face
    };
    auto translations = [](const std::string& locale) {
        std::vector<std::string> texts;
        std::optional<std::string> bytes = readFile(std::string(BALL_ISLE_CONTENT_DIR) + "/Locales/" + locale + ".json");
        if (!bytes) return texts;
        nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
        for (auto it = json.begin(); json.is_object() && it != json.end(); ++it)
            if (it->is_string()) texts.push_back(it->get<std::string>());
        return texts;
    };
    const Case cases[] = {
        {"English translations", "", translations("en")},
        {"Russian translations", "ru_SDF", translations("ru")},
        {"traditional Chinese translations", "zh_tw_SDF", translations("zh-tw")},
        {"numbers, kerning and punctuation", "",
         {"AVATAR Wave To Yes", "Level 12 \xE2\x80\x94 3,450 coins (98%)", "\xC2\xAB" "Caf\xC3\xA9\xC2\xBB \xE2\x80\xA6 \xC5\x81\xC3\xB3" "d\xC5\xBA"}},
        {"mixed scripts", "zh_tw_SDF", {"Lv.5 \xE5\x8B\x95\xE7\x89\xA9 \xD0\x96\xD0\xB8\xD1\x80\xD0\xB0\xD1\x84\xEF\xBC\x81\xE3\x80\x82"}},
        {"missing character", "", {"x\xCD\xB8y"}},
        {"bold English translations", "", translations("en"), true},
        {"bold Russian translations", "ru_SDF", translations("ru"), true},
    };

    FontLibrary full(sourceOf(""));
    FontLibrary page(sourceOf(kPageFontDir));
    std::set<std::pair<int, uint32_t>> rasterised;
    for (const Case& c : cases) {
        ASSERT_FALSE(c.texts.empty()) << c.name << ": no texts";
        for (const std::string& text : c.texts) {
            TextDraw draw;
            draw.runs = {{text, c.tag, 24.0f, glm::vec4(1), c.bold}};
            draw.boxMin = {0, 0};
            draw.boxMax = {300, 400};
            TextLayout expected = full.Layout(draw);
            TextLayout actual = page.Layout(draw);
            SCOPED_TRACE(c.name + ": \"" + text + "\"");
            ASSERT_FALSE(expected.glyphs.empty());
            // A bold case that fell back to the regular face would compare nothing new.
            if (c.bold) {
                EXPECT_NE(expected.glyphs.front().face, full.FaceForTag(c.tag, false));
            }
            EXPECT_EQ(actual.lineCount, expected.lineCount);
            EXPECT_EQ(actual.size, expected.size);
            ASSERT_EQ(actual.glyphs.size(), expected.glyphs.size());
            for (size_t i = 0; i < expected.glyphs.size(); ++i) {
                const PlacedGlyph& e = expected.glyphs[i];
                const PlacedGlyph& a = actual.glyphs[i];
                EXPECT_EQ(a.face, e.face) << hex(e.codepoint);
                EXPECT_EQ(a.codepoint, e.codepoint);
                EXPECT_EQ(a.min, e.min) << hex(e.codepoint);
                EXPECT_EQ(a.max, e.max) << hex(e.codepoint);
                if (!rasterised.insert({e.face, e.codepoint}).second) continue;
                std::vector<uint8_t> expectedPixels, actualPixels;
                int ew = 0, eh = 0, aw = 0, ah = 0;
                full.Rasterize(e.face, e.codepoint, e.pixelSize, expectedPixels, ew, eh);
                page.Rasterize(a.face, a.codepoint, a.pixelSize, actualPixels, aw, ah);
                EXPECT_EQ(aw, ew) << hex(e.codepoint);
                EXPECT_EQ(ah, eh) << hex(e.codepoint);
                EXPECT_TRUE(actualPixels == expectedPixels) << hex(e.codepoint) << " rasterises differently";
            }
        }
    }
}

}  // namespace
