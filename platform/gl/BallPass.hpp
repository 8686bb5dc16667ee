#pragma once
// Balls as impostors: one triangle in front of each ball, shaded per pixel as the sphere seen
// along the ray to its centre, with the triangle's own depth (never gl_FragDepth, which would turn off early depth
// rejection). Balls are culled on the CPU (outside the view, behind a convex shell, eye inside),
// sorted front to back and drawn in one instanced draw; translucent balls after, back to front.
// Dressed balls (a material's ball look: the skins) go through a second program that draws
// their gloss, pattern, trim and facets; the plain balls' program and data stay as they are, so
// a level's thousands cost the same whether or not a dressed ball is on screen.
#include <array>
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

// One dressed ball ready for the GPU: the plain record's sphere and colour, its turn and look.
struct VisibleDressedBall {
    glm::vec4 sphere;      // camera space
    glm::vec4 turn;        // quaternion (x, y, z, w): the ball's own frame to camera space
    glm::vec4 shape;       // pattern kind, pattern count, pattern size, shininess
    glm::vec4 extra;       // trim half width, facets, gloss, rim strength
    uint8_t rgba[4];       // base colour
    uint8_t pattern[4];    // pattern colour and opacity
    uint8_t trim[4];       // trim colour and opacity
    uint8_t highlight[4];  // highlight colour (alpha unused)
    uint8_t rim[4];        // rim colour (alpha unused)
};

// Culls (outside the view, eye inside) and orders a pass's dressed balls: `solid` front to
// back, `clear` (translucent) back to front. Plain CPU work.
void CollectDressedBalls(const CameraPass& pass, std::vector<VisibleDressedBall>& solid,
                         std::vector<VisibleDressedBall>& clear);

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
    // Draws the opaque balls prepared last, plain then dressed; returns how many.
    int DrawSolid(const CameraPass& pass);
    // Draws the translucent balls prepared last (blending on, depth writes off), plain then dressed.
    int DrawClear(const CameraPass& pass);
    // Every opaque ball prepared last: the plain ones in drawing order, then the dressed ones'
    // spheres (where they reach decides where depth is cleared).
    const std::vector<VisibleBall>& Solid() const { return solid_; }

private:
    // A lit program's uniform locations (-1: not used by it).
    struct LightUniforms {
        GLint projection = -1, ortho = -1, light = -1, lightColour = -1, ambient = -1;
        GLint extraCount = -1, extraLight = -1, extraColour = -1;
        void Find(const ShaderProgram& program);
        void Set(const CameraPass& pass) const;
    };

    int draw(const CameraPass& pass, const VisibleBall* balls, size_t count);
    int drawDressed(const CameraPass& pass, const std::vector<VisibleDressedBall>& balls);

    // The plain balls' program for `lights` extra lights, built the first time a view has that
    // many (the software driver keeps megabytes for each program, and a scene uses one or two
    // counts); null when it cannot be built (said once in the log).
    const ShaderProgram* plainProgram(size_t lights);
    // The dressed balls' program, built the first time a skin is drawn; null when it cannot be.
    const ShaderProgram* dressedProgram();

    // The plain balls' program for each number of extra lights, 0 to kMaxExtraLights: a
    // level's thousands of balls pay per pixel for the lights that shine and no more.
    std::array<ShaderProgram, kMaxExtraLights + 1> programs_;
    std::array<LightUniforms, kMaxExtraLights + 1> uniforms_;
    enum class Build { NotYet, Built, Failed };
    std::array<Build, kMaxExtraLights + 1> programBuild_{};
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<VisibleBall> solid_, clear_;
    size_t plainSolid_ = 0;  // solid_ holds these plain balls first

    ShaderProgram dressed_;
    Build dressedBuild_ = Build::NotYet;
    GLuint dressedVao_ = 0, dressedBuffer_ = 0;
    size_t dressedCapacity_ = 0;
    LightUniforms dressedUniforms_;
    std::vector<VisibleDressedBall> dressedSolid_, dressedClear_;
};

}  // namespace platform::gl
