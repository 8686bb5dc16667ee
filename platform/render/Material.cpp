/*
 * Makes a named material of one colour, leaving every other field at its default.
 */
#include "platform/render/Material.hpp"

namespace platform {

std::shared_ptr<Material> Material::Create(const std::string& name, glm::vec4 color) {
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    return material;
}

}  // namespace platform
