/*
 * Counts living texts in the constructor and destructor, and builds the runs afresh from the
 * current fields at each call, so edits need no notice.
 */
#include "platform/render/TextMesh.hpp"

namespace platform {
namespace {
int liveTextMeshes = 0;
}  // namespace

TextMesh::TextMesh() { ++liveTextMeshes; }
TextMesh::~TextMesh() { --liveTextMeshes; }
int TextMesh::LiveCount() { return liveTextMeshes; }

TextStyle TextMesh::BaseStyle() const {
    TextStyle s;
    s.fontName = fontName;
    s.fontSize = fontSize;
    s.color = color;
    return s;
}

std::vector<TextRun> TextMesh::Runs() const { return MakeTextRuns(text, BaseStyle(), richText); }

}  // namespace platform
