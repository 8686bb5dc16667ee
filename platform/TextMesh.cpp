/*
 * Builds the text's runs afresh from the current fields on each call, so nothing needs
 * invalidating.
 */
#include "platform/TextMesh.hpp"

namespace platform {

TextStyle TextMesh::BaseStyle() const {
    TextStyle s;
    s.fontName = fontName;
    s.fontSize = fontSize;
    s.color = color;
    return s;
}

std::vector<TextRun> TextMesh::Runs() const { return MakeTextRuns(text, BaseStyle(), richText); }

}  // namespace platform
