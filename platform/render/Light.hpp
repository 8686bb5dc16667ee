#pragma once
// A directional light on its object, like the sun: it shines along the object's Forward() axis
// (the local -z axis turned into world space, the way a camera looks), so turning the object
// aims it, and where the object stands does not matter.
//
// What a camera's view is lit with: the first-made active main light that shines on any layer
// the camera sees gives the direction, colour, highlight and ambient level; every other active
// light that does (a later main light too) adds its diffuse light, up to kMaxLights in all, the
// first-made first. With no such main light the renderer's default sun stands in for it, so a
// scene without lights looks as it always has, and additional lights still add.
//
// A surface of colour c whose side faces n shows
//     c * (ambient * main + (1 - ambient) * sum over the lights of light * max(n . -direction, 0))
// plus the main light's highlight, where each light is color * intensity.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/Layers.hpp"

namespace platform {

class Light : public Component {
public:
    // The most lights one camera's view is lit by: the main light and three more.
    static constexpr int kMaxLights = 4;

    Light();
    ~Light() override;

    glm::vec3 color{1.0f};           // RGB 0..1
    float intensity = 1.0f;          // multiplies color; 0 or below gives no light
    bool isMainLight = false;        // the scene's sun: gives the highlight and the ambient level
    float ambient = 0.38f;           // main light only: the share of its light every surface gets
                                     // whichever way it faces, 0..1
    int cullingMask = Layers::Everything;  // layers it shines on: it lights the views of cameras
                                           // that see any of them (a whole view alike)

    // The way the light travels, in world space, unit length (the object's Forward()).
    glm::vec3 Direction() const;

    // Every light that exists, in the order they were made (the renderer reads it).
    static const std::vector<Light*>& All();
};

}  // namespace platform
