#include "platform/render/Light.hpp"

#include <algorithm>

#include "platform/scene/Transform.hpp"

namespace platform {
namespace {

// In the order made, as "the first main light" means; a scene holds a handful, so removal by
// search is cheap.
std::vector<Light*>& lights() {
    static std::vector<Light*> all;
    return all;
}

}  // namespace

Light::Light() { lights().push_back(this); }

Light::~Light() {
    auto& all = lights();
    all.erase(std::find(all.begin(), all.end(), this));
}

glm::vec3 Light::Direction() const { return transform()->Forward(); }

const std::vector<Light*>& Light::All() { return lights(); }

}  // namespace platform
