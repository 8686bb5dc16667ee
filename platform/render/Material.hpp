#pragma once
// What a surface looks like: a colour, whether light shades it, and the shader names that
// replacement drawing selects by. Plain data shared by pointer among renderers; changing a
// field shows from the next frame on.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {

class Material {
public:
    std::string name;
    glm::vec4 color{1.0f};               // RGBA 0..1 as displayed (sRGB, no conversion); alpha below 1 draws blended
    bool lit = true;                     // false: the colour as it is, no light
    std::string shader = "Standard";     // the renderer's shader name
    std::string renderType = "Opaque";   // the tag a camera's replacement shader looks for

    // A lit material of one colour.
    static std::shared_ptr<Material> Create(const std::string& name, glm::vec4 color);
};

}  // namespace platform
