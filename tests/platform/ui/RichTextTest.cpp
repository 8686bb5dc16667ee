#include <gtest/gtest.h>

#include "platform/ui/RichText.hpp"

namespace {

using platform::ParseRichText;
using platform::TextRun;
using platform::TextStyle;

// One expected run: its text, font and size (colour checked separately).
struct RunShape {
    std::string text;
    std::string font;
    float size;
};

struct MarkupCase {
    std::string input;
    std::vector<RunShape> runs;
};

TEST(RichText, FontTagsAndFriendsCutTheTextIntoRuns) {
    const MarkupCase cases[] = {
        {"plain", {{"plain", "Base", 40}}},
        {"", {}},
        // The Russian prefix of a translated label: the tag runs to the end.
        {"<font=\"ru_SDF\">Уровень 3", {{"Уровень 3", "ru_SDF", 40}}},
        {"a<font=zh_tw_SDF>b</font>c", {{"a", "Base", 40}, {"b", "zh_tw_SDF", 40}, {"c", "Base", 40}}},
        {"<font='x'><size=20>p</size>q</font>", {{"p", "x", 20}, {"q", "x", 40}}},
        {"<size=50%>h</size><size=+10>i</size><SIZE=-50>j", {{"h", "Base", 20}, {"i", "Base", 50}, {"j", "Base", 0}}},
        // Not markup, or markup with an unreadable value: shown as written.
        {"1 < 2 > 0", {{"1 < 2 > 0", "Base", 40}}},
        {"<font=\"open>x", {{"<font=\"open>x", "Base", 40}}},
        {"<size=big>x", {{"<size=big>x", "Base", 40}}},
        {"a<<b>c", {{"a<", "Base", 40}, {"c", "Base", 40}}},  // the second '<' opens <b>
        // Tags closed in another order restore only their own property; stray closers vanish.
        {"<font=A><size=10>x</font>y</size>z</b>", {{"x", "A", 10}, {"y", "Base", 10}, {"z", "Base", 40}}},
        // Neighbouring stretches in one style merge.
        {"ab<font=Base>cd</font>e", {{"abcde", "Base", 40}}},
    };
    TextStyle base;
    base.fontName = "Base";
    base.fontSize = 40;
    for (const MarkupCase& c : cases) {
        std::vector<TextRun> runs = ParseRichText(c.input, base);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input;
            EXPECT_EQ(runs[i].style.fontName, c.runs[i].font) << c.input;
            EXPECT_FLOAT_EQ(runs[i].style.fontSize, c.runs[i].size) << c.input;
        }
    }
}

TEST(RichText, ColoursBoldAndItalic) {
    TextStyle base;
    base.color = {0.5f, 0.5f, 0.5f, 1};
    auto runs = ParseRichText("<color=#FF000080>r<b>B</b></color><color=blue><i>i</i></color><color=#12345>x", base);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].style.color, glm::vec4(1, 0, 0, 128.0f / 255.0f));
    EXPECT_FALSE(runs[0].style.bold);
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[1].style.color, runs[0].style.color);
    EXPECT_EQ(runs[2].style.color, glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(runs[2].style.italic);
    EXPECT_EQ(runs[3].text, "<color=#12345>x");  // five digits is no colour
    EXPECT_EQ(runs[3].style.color, base.color);
    EXPECT_EQ(platform::StripRichText("<font=\"ru_SDF\">+5 <b>шаров</b>"), "+5 шаров");
}

}  // namespace
