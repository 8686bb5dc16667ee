#pragma once
// Rich-text markup of screen and world-space texts, cut into runs the renderer draws one after
// another.
//
// Tags (names in any case; each opening tag lasts until its closing tag or the end of the text,
// and closing tags restore what was in force before, innermost first):
//   <font="NAME"> (also <font=NAME>, <font='NAME'>) ... </font>   the font asset the glyphs come from
//   <color=#rrggbb> or <color=#rrggbbaa> or <color=red> ... </color>
//   <size=N> (canvas units; also <size=+N>, <size=-N>, <size=N%>) ... </size>
//   <b> ... </b>, <i> ... </i>
// Anything else between '<' and '>' is shown as it stands, as is a tag whose value cannot be read.
// A closing tag with nothing open is dropped.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// How a stretch of text is drawn.
struct TextStyle {
    std::string fontName;
    float fontSize = 36.0f;            // canvas units (world units for world-space text)
    glm::vec4 color{1.0f};             // RGBA 0..1 as displayed (sRGB, no conversion)
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A stretch of text (UTF-8, tags removed) in one style.
struct TextRun {
    std::string text;
    TextStyle style;
};

// Cuts `text` into runs; the text outside any tag takes `base`. Neighbouring stretches in the same
// style form one run, empty stretches none; "\n" stays inside the runs.
std::vector<TextRun> ParseRichText(const std::string& text, const TextStyle& base);
// The text without markup, as the runs show it.
std::string StripRichText(const std::string& text);

}  // namespace platform
