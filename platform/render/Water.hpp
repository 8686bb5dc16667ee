#pragma once
// The water surface under the models: a plane of `size` world units in its object's x-z plane,
// with soft waves that move with game time.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace platform {

class Water : public Component {
public:
    Water();
    ~Water() override;

    glm::vec2 size{40.0f, 40.0f};        // local units along x and z
    // RGBA 0..1 as displayed (sRGB, no conversion).
    glm::vec4 deepColor{0.04f, 0.28f, 0.52f, 1.0f};
    glm::vec4 shallowColor{0.22f, 0.62f, 0.82f, 1.0f};
    float waveHeight = 0.04f;            // world units

    static const std::vector<Water*>& All();

private:
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
