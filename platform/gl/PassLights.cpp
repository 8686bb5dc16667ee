/*
 * Turns a pass's lights into shader uniforms.
 */
#include "platform/gl/PassLights.hpp"

#include <algorithm>

namespace platform::gl {

std::string ExtraLightsDefine() { return "#define EXTRA_LIGHTS " + std::to_string(kMaxExtraLights) + "\n"; }

glm::vec3 TowardsLight(const glm::mat3& toSpace, glm::vec3 travel) {
    glm::vec3 towards = toSpace * -travel;
    // The fallback is world up, turned like any other direction.
    float length = glm::length(towards);
    return length > 1e-6f ? towards / length : toSpace * glm::vec3(0.0f, 1.0f, 0.0f);
}

void SetExtraLights(const CameraPass& pass, const glm::mat3& toSpace, GLint count, GLint directions, GLint colours) {
    // The clamp keeps the loop inside the fixed arrays below, whatever count the pass carries.
    int n = std::clamp(pass.extraLightCount, 0, kMaxExtraLights);
    glm::vec3 towards[kMaxExtraLights];
    glm::vec3 colour[kMaxExtraLights];
    for (int i = 0; i < n; ++i) {
        towards[i] = TowardsLight(toSpace, pass.extraLights[size_t(i)].direction);
        colour[i] = pass.extraLights[size_t(i)].colour;
    }
    // The count is sent even when it is zero, so the shader ignores directions and colours left
    // from an earlier pass.
    glUniform1i(count, n);
    if (n > 0) {
        glUniform3fv(directions, n, &towards[0][0]);
        glUniform3fv(colours, n, &colour[0][0]);
    }
}

}  // namespace platform::gl
