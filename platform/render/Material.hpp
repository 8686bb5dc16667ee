#pragma once
// What a surface looks like: a colour and whether light shades it. Plain data shared by pointer
// among renderers; changing a field shows from the next frame on.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {

class Material {
public:
    std::string name;
    // RGBA 0..1 as displayed (sRGB, no conversion); alpha below 1 draws blended.
    glm::vec4 color{1.0f};
    bool lit = true;                     // meshes: false draws the colour as it is, no light
    // Names for replacement drawing (Camera::replacementShader). Nothing reads them yet: the
    // renderer shades meshes its own way (as `lit` says) and balls always lit.
    std::string shader = "Standard";
    std::string renderType = "Opaque";

    // A lit material of one colour.
    static std::shared_ptr<Material> Create(const std::string& name, glm::vec4 color);
};

}  // namespace platform
