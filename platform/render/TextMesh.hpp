#pragma once
// A world-space text: drawn in its object's local x-y plane (+x right, +y up, read from the +z
// side), placed, turned and scaled by the object's transform and seen by the cameras whose culling
// mask holds the object's layer.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

class TextMesh : public Component {
public:
    TextMesh();
    ~TextMesh() override;

    // How many world-space texts exist: the renderer skips its walk for them when there are none.
    static int LiveCount();

    std::string text;
    std::string fontName = kDefaultFontName;
    float fontSize = 1.0f;               // line height, local units
    glm::vec4 color{1.0f};               // RGBA 0..1 as displayed (sRGB, no conversion)
    TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text block sits at the origin
    bool richText = true;
    int sortingOrder = 0;                // among world-space texts: higher draws later

    TextStyle BaseStyle() const;
    // The runs to draw (see Text::Runs).
    std::vector<TextRun> Runs() const;
};

}  // namespace platform
