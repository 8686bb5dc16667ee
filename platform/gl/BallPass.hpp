#pragma once
// Balls as impostors: one triangle in front of each ball, shaded per pixel as the sphere seen
// along the ray to its centre, with the triangle's own depth (never gl_FragDepth, which would turn off early depth
// rejection). Balls are culled on the CPU (outside the view, behind a convex shell, eye inside),
// sorted front to back and drawn in one instanced draw; translucent balls after, back to front.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace platform::gl {

// One ball ready for the GPU: camera-space centre and radius, colour as bytes.
struct VisibleBall {
    glm::vec4 sphere;   // camera space
    uint8_t rgba[4];
};

// Culls and orders the balls of a pass; plain CPU work, so tests call it without GL.
// `solid` gets opaque balls front to back, `clear` translucent ones back to front.
void CollectVisibleBalls(const CameraPass& pass, std::vector<VisibleBall>& solid, std::vector<VisibleBall>& clear);

class BallPass {
public:
    BallPass() = default;
    ~BallPass();
    BallPass(const BallPass&) = delete;
    BallPass& operator=(const BallPass&) = delete;

    bool Init(std::string* error);
    // Culls and sorts this pass's balls (call once per pass, before the draws).
    void Prepare(const CameraPass& pass);
    // Draws the opaque balls prepared last; returns how many.
    int DrawSolid(const CameraPass& pass);
    // Draws the translucent balls prepared last (blending on, depth writes off).
    int DrawClear(const CameraPass& pass);
    // The opaque balls prepared last, in drawing order.
    const std::vector<VisibleBall>& Solid() const { return solid_; }

private:
    int draw(const CameraPass& pass, const std::vector<VisibleBall>& balls);

    ShaderProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    GLint projection_ = -1, ortho_ = -1, light_ = -1, lightColour_ = -1, ambient_ = -1;
    std::vector<VisibleBall> solid_, clear_;
};

}  // namespace platform::gl
