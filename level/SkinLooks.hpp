#pragma once
// The nine skins the shot ball can wear: each skin's look (gloss, pattern, trim or facets over
// the ball colour it is painted in), the colour its own model shows until a slot is painted,
// how its ball faces the viewer, its model and its picture. Skin 0, the classic ball, is the
// plain ball of the level and is owned from the start.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/render/Material.hpp"
#include "platform/scene/Templates.hpp"
#include "progress/ApplicationModel.hpp"

namespace level {

struct SkinLook {
    const char* name;                        // for logs and file names
    uint32_t modelColor;                     // 0xRRGGBB (sRGB): the model's own colour, and its picture's
    glm::vec3 pose;                          // the ball's local Euler angles in degrees: how it faces the viewer
    std::optional<platform::BallLook> look;  // none: the plain ball
};

constexpr int SkinCount = ApplicationModel::SkinCount;  // the owned list is checked against the same count

// The skins by skin id.
const std::array<SkinLook, SkinCount>& SkinLooks();

// `colour` dressed in `look`: a new material of the colour's colour and light wearing the look;
// `colour` itself when there is no look (the plain skin costs nothing) or no colour.
std::shared_ptr<platform::Material> DressBallMaterial(const std::shared_ptr<platform::Material>& colour,
                                                      const std::optional<platform::BallLook>& look);

// The material skin `skinId` paints a ball of `colour` with (the shot ball, the colour bar's
// balls); `colour` itself for the plain skin or an id that is no skin.
std::shared_ptr<platform::Material> SkinMaterial(int skinId, const std::shared_ptr<platform::Material>& colour);

// Skin `skinId`'s model: a holder whose first child is the ball (radius 0.5 local units, turned
// by the skin's pose, in the skin's own colour and look). The plain skin's for an unknown id.
platform::TemplateFactory SkinModel(int skinId);

// The resource path of skin `skinId`'s picture, "Skins/skin_<id>" (a 256 x 256 PNG).
std::string SkinPicturePath(int skinId);

}  // namespace level
