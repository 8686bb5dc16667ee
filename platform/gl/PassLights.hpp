#pragma once
// A camera pass's lights as the shaders take them. A lit program is built with an
// EXTRA_LIGHTS define before its body (ExtraLightsDefine() for room for them all) and declares
//     uniform vec3 uExtraLight[EXTRA_LIGHTS]; uniform vec3 uExtraColour[EXTRA_LIGHTS];
// (directions towards each light, and colours times intensity, in the space the pass asks for)
// and, when it has room for more than it is given, uniform int uExtraCount (how many shine).
#include <string>

#include <glm/glm.hpp>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"

namespace platform::gl {

// "#define EXTRA_LIGHTS n\n" with n = kMaxExtraLights, to go before a shader body.
std::string ExtraLightsDefine();

// The direction towards a light that travels along `travel` (world), turned by `toSpace` (the
// view's rotation for camera space, identity for world space); unit length (straight down for
// a zero direction, rather than no light at all).
glm::vec3 TowardsLight(const glm::mat3& toSpace, glm::vec3 travel);

// Sets the pass's extra lights on the program in use, their directions turned by `toSpace`.
// A location of -1 (a program that does not use it) is skipped, as GL does.
void SetExtraLights(const CameraPass& pass, const glm::mat3& toSpace, GLint count, GLint directions, GLint colours);

}  // namespace platform::gl
