/*
 * Keeps named floats in an unsorted list searched from the front; setting a name already there
 * overwrites it in place, so each name is held once.
 */
#include "platform/ui/ImageMaterial.hpp"

#include <algorithm>

namespace platform {

std::shared_ptr<ImageMaterial> ImageMaterial::Create(std::string name) {
    auto material = std::make_shared<ImageMaterial>();
    material->name = std::move(name);
    return material;
}

void ImageMaterial::SetFloat(const std::string& parameter, float value) {
    for (auto& [key, stored] : floats_)
        if (key == parameter) {
            stored = value;
            return;
        }
    floats_.emplace_back(parameter, value);
}

float ImageMaterial::GetFloat(const std::string& parameter, float fallback) const {
    for (const auto& [key, stored] : floats_)
        if (key == parameter) return stored;
    // A stored value can equal the fallback, so only HasFloat tells a missing parameter from a set
    // one.
    return fallback;
}

bool ImageMaterial::HasFloat(const std::string& parameter) const {
    return std::any_of(floats_.begin(), floats_.end(), [&](const auto& entry) { return entry.first == parameter; });
}

}  // namespace platform
