#pragma once
// An interface text: a string (with rich-text markup when `richText`, see RichText.hpp) laid out
// by the renderer inside the element's rectangle.
#include <string>
#include <vector>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/RichText.hpp"

namespace platform {

// The font used when no tag names one.
inline constexpr const char* kDefaultFontName = "Default";

// Where lines sit in their rectangle (texts) or around their position (world-space texts).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    std::string fontName = kDefaultFontName;
    float fontSize = 36.0f;              // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wordWrap = true;                // break lines at the rectangle's width
    // A halo round the strokes, so words stay readable over a 3D scene of any colour behind
    // them: `outlineWidth` canvas units wide in `outlineColor`; none when 0.
    glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 0.0f};
    float outlineWidth = 0.0f;

    // The style of text outside any tag: font, size and colour of this text.
    TextStyle BaseStyle() const;
    // The runs to draw: the markup parsed when `richText`, else the whole text in the base style.
    // Parsed again only when the text or the base style changed.
    const std::vector<TextRun>& Runs() const;

private:
    mutable std::string parsedText_;
    mutable TextStyle parsedStyle_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
};

// Runs of `text` in `base`, parsed when `rich` (shared by screen and world-space texts).
std::vector<TextRun> MakeTextRuns(const std::string& text, const TextStyle& base, bool rich);

}  // namespace platform
