/*
 * Checks how FontLibrary turns bytes into codepoints, picks a face for a tag, lays text out in a
 * box and copes with fonts it cannot use. The FontLayout tests share one default-built library per
 * test and the box helper, which keeps everything but text, width, alignment and tag fixed. Tests
 * about loading build further libraries from their own loader functions, which return a string,
 * mapped bytes or nothing.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/gl/FontLibrary.hpp"

using namespace platform::gl;

TEST(FontLibrary, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    // Valid sequences join their payload bits: E7 90 83 gives 0x7000 + 0x400 + 0x3 = 0x7403. In a
    // malformed sequence each bad byte yields its own 0xFFFD, and decoding resumes at the next
    // byte, so the "b" after a cut-off E7 survives. The last malformed cases would decode to '/'
    // in too many bytes, to the surrogate 0xD800 and to 0x110000, just past the Unicode range. The
    // split literal "\xE7" "b" keeps the compiler from reading b as a third hex digit.
    const Case cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xD0\x96", {0x416}},
        {"three bytes", "\xE7\x90\x83", {0x7403}},
        {"four bytes", "\xF0\x9F\x8E\x88", {0x1F388}},
        {"lone continuation", "a\x80z", {'a', 0xFFFD, 'z'}},
        {"cut short at the end", "a\xE7\x90", {'a', 0xFFFD, 0xFFFD}},
        {"cut short before ascii", "\xE7" "b", {0xFFFD, 'b'}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond unicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FontLibrary::DecodeUtf8(c.text), c.codepoints) << c.name;
}

class FontLayout : public ::testing::Test {
protected:
    FontLibrary fonts;

    // One run of size 20 in a box 200 high with its lower left corner at the origin. The y axis
    // points up, so top-aligned text starts near y = 200.
    TextDraw box(const std::string& text, float width, TextAlignH h = TextAlignH::Left, const std::string& tag = "") {
        TextDraw draw;
        draw.runs = {{text, tag, 20.0f, glm::vec4(1)}};
        draw.boxMin = {0, 0};
        draw.boxMax = {width, 200};
        draw.alignH = h;
        draw.alignV = TextAlignV::Top;
        return draw;
    }
};

TEST_F(FontLayout, TagsChooseFacesThatCarryTheirScripts) {
    EXPECT_EQ(fonts.FaceForTag(""), 0);
    EXPECT_EQ(fonts.FaceForTag("ru_SDF"), 0);
    EXPECT_EQ(fonts.FaceForTag("zh_tw_SDF"), 1);
    EXPECT_EQ(fonts.FaceForTag("", true), 2);           // bold Latin-Cyrillic
    EXPECT_EQ(fonts.FaceForTag("zh_tw_SDF", true), 1);  // no bold Chinese face: the regular one
    // Chinese in a run without a Chinese tag still comes from the face that has it.
    TextLayout layout = fonts.Layout(box("A\xE7\x90\x83", 500));
    // Four bytes, but two codepoints and so two glyphs; the face is chosen per glyph, not per run.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].face, 0);
    EXPECT_EQ(layout.glyphs[1].face, 1);
}

TEST_F(FontLayout, AlignsLinesInTheBox) {
    TextLayout left = fonts.Layout(box("Shot", 400, TextAlignH::Left));
    TextLayout centre = fonts.Layout(box("Shot", 400, TextAlignH::Center));
    TextLayout right = fonts.Layout(box("Shot", 400, TextAlignH::Right));
    ASSERT_FALSE(left.glyphs.empty());
    float width = left.size.x;
    // The slack of 3 allows for the gap a font leaves between the pen position and the ink of the
    // first letter.
    EXPECT_NEAR(left.glyphs.front().min.x, 0.0f, 3.0f);
    // Subtracting the left-aligned position cancels that gap. For a text 40 wide, the centred one
    // must start 180 further right and the right-aligned one 360.
    EXPECT_NEAR(centre.glyphs.front().min.x - left.glyphs.front().min.x, (400 - width) / 2, 0.5f);
    EXPECT_NEAR(right.glyphs.front().min.x - left.glyphs.front().min.x, 400 - width, 0.5f);
    // Top alignment: the first line hangs from the box's top edge.
    EXPECT_LE(left.glyphs.front().max.y, 200.0f);
    // With text of size 20, the first line's ink has to reach into the top 20 units of the box.
    EXPECT_GT(left.glyphs.front().max.y, 180.0f);
}

TEST_F(FontLayout, WrapsAtWordsAndNewlines) {
    EXPECT_EQ(fonts.Layout(box("one two three four", 1000)).lineCount, 1);
    TextLayout narrow = fonts.Layout(box("one two three four", 70));
    EXPECT_GE(narrow.lineCount, 3);
    EXPECT_LE(narrow.size.x, 70.0f);
    EXPECT_EQ(fonts.Layout(box("one\ntwo", 1000)).lineCount, 2);
    // Chinese has no spaces: it breaks between characters.
    std::string chinese;
    for (int i = 0; i < 12; ++i) chinese += "\xE7\x90\x83";
    TextLayout wrapped = fonts.Layout(box(chinese, 100, TextAlignH::Left, "zh_tw_SDF"));
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, 100.0f);
    // A word longer than the box still shows, broken where it crosses.
    TextLayout longWord = fonts.Layout(box("abcdefghijklmnopqrstuvwxyz", 60));
    EXPECT_GE(longWord.lineCount, 2);
    // One glyph for each letter: breaking inside the word neither drops a letter nor adds a
    // hyphen.
    EXPECT_EQ(longWord.glyphs.size(), 26u);
}

TEST_F(FontLayout, EmptyTextAndMissingFontsDrawNothing) {
    EXPECT_TRUE(fonts.Layout(box("", 100)).glyphs.empty());
    // A loader that returns nothing means no file was found. The library must then answer -1 for
    // the face and lay out no glyphs.
    FontLibrary none([](const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(none.FaceForTag(""), -1);
    TextDraw draw;
    draw.runs = {{"abc", "", 20.0f, glm::vec4(1)}};
    EXPECT_TRUE(none.Layout(draw).glyphs.empty());
    // Here the loader succeeds but its bytes cannot be parsed as a font, which must end in the
    // same empty layout.
    FontLibrary broken([](const std::string&) { return std::optional<std::string>("not a font"); });
    EXPECT_TRUE(broken.Layout(draw).glyphs.empty());
}

// The desktop maps its font files: a mapped face must draw exactly what the same file read into
// memory draws, and a file that is there but empty is no font rather than a missing one.
TEST_F(FontLayout, MappedFilesDrawAsReadOnesAndEmptyFilesAreNoFont) {
    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::optional<FontBytes> mapped = FontBytes::Map(latin);
    ASSERT_TRUE(mapped.has_value());
    std::ifstream in(latin, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    // Has to stop the test on a mismatch, because the byte comparison below reads mapped->size()
    // bytes from both buffers.
    ASSERT_EQ(mapped->size(), read.str().size());
    EXPECT_EQ(std::memcmp(mapped->data(), read.str().data(), mapped->size()), 0);

    // Both loaders ignore the name they are asked for, so every face in either library comes from
    // this one file and only the way of loading differs.
    FontLibrary fromMap([&](const std::string&) { return FontBytes::Map(latin); });
    FontLibrary fromRead([&](const std::string&) { return std::optional<std::string>(read.str()); });
    TextLayout a = fromMap.Layout(box("Ball Isle, 12 %", 500)), b = fromRead.Layout(box("Ball Isle, 12 %", 500));
    // The loop below indexes both layouts with one counter, so their sizes must agree first. The
    // check after it keeps two empty layouts from passing without comparing anything.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    ASSERT_FALSE(a.glyphs.empty());
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
        EXPECT_EQ(a.glyphs[i].codepoint, b.glyphs[i].codepoint);
        EXPECT_EQ(a.glyphs[i].min, b.glyphs[i].min);
        EXPECT_EQ(a.glyphs[i].max, b.glyphs[i].max);
    }
    std::vector<uint8_t> coverage;
    int width = 0, height = 0;
    EXPECT_TRUE(fromMap.Rasterize(0, 'B', 40, coverage, width, height));
    EXPECT_GT(width * height, 0);

    EXPECT_FALSE(FontBytes::Map("/no/such/folder/DejaVuSans.ttf").has_value());
    EXPECT_FALSE(FontBytes::Map("/usr/share/fonts/truetype").has_value());  // a folder is no file
    const std::string empty = testing::TempDir() + "empty-font.ttf";
    std::ofstream(empty).close();
    std::optional<FontBytes> none = FontBytes::Map(empty);
    // An empty file yields a value of size 0, which sets it apart from the missing file and the
    // folder above, where there is no value at all.
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->size(), 0u);
    FontLibrary emptyFace([&](const std::string&) { return FontBytes::Map(empty); });
    EXPECT_EQ(emptyFace.FaceForTag(""), -1);
    std::remove(empty.c_str());
}
