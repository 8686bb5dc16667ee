/*
 * Builds one flat grid on the GPU and draws it once per water surface, leaving the waves, lighting
 * and colour to the vertex shader. Init must succeed before Draw: it links the program, looks up
 * the uniforms and uploads the grid, which is never changed afterwards. Draw then sets the camera
 * and light values once per pass and the placement, time, wave height and colours per surface, so
 * any number of surfaces share the same vertices.
 */
#include "platform/gl/WaterPass.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/gl/PassLights.hpp"

namespace platform::gl {
namespace {

// Triangles cost the software renderer more than pixels: 56 x 56 cells, packed closer near the
// middle of the plane (under the models, near the camera) than at its far edges.
constexpr int kCells = 48;

// Blends a linear and a squared term, so spacing is 0.3 times even at the centre and 1.7 times at
// the edge. For t = 0.25, a is 0.5, w is 0.15 + 0.175 = 0.325 and the result 0.1625; t = 0.5 still
// gives 0.5, so the plane keeps its full size.
float warp(float t) {  // -0.5..0.5 to -0.5..0.5, dense in the middle
    float a = std::fabs(2.0f * t);
    float w = 0.3f * a + 0.7f * a * a;
    return t < 0.0f ? -0.5f * w : 0.5f * w;
}

// The three wave weights add up to 1, so a vertex never moves further than uHeight from the plane.
// The same weights applied to the slopes give the exact gradient, from which the normal follows;
// change one set and the other must match. Facing is 1 when looking straight down on the surface,
// which gives the deep colour and alpha, and falls to 0 at grazing angles, which gives the shallow
// ones.
const char* kWaterVertex = R"(
layout(location = 0) in vec2 aGrid;   // -0.5..0.5 in the plane
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform float uTime;
uniform float uHeight;
uniform vec3 uEye;
uniform vec4 uDeep;
uniform vec4 uShallow;
uniform vec3 uLight;                  // world, towards the main light
uniform vec3 uLightColour;
uniform int uExtraCount;
uniform vec3 uExtraLight[EXTRA_LIGHTS];   // world, towards each extra light
uniform vec3 uExtraColour[EXTRA_LIGHTS];
out vec4 vColour;
// A wave across the plane in world units; `slope` is its gradient per unit height.
float wave(vec2 p, vec2 dir, float freq, float speed, out vec2 slope) {
    float phase = dot(p, dir) * freq + uTime * speed;
    slope = dir * freq * cos(phase);
    return sin(phase);
}
void main() {
    vec4 world = uModel * vec4(aGrid.x, 0.0, aGrid.y, 1.0);
    vec2 p = world.xz;
    vec2 s1, s2, s3;
    float h = wave(p, vec2(0.8, 0.6), 0.9, 1.1, s1) * 0.5
            + wave(p, vec2(-0.5, 0.87), 1.7, 1.6, s2) * 0.3
            + wave(p, vec2(0.2, -0.98), 2.1, 2.3, s3) * 0.2;
    vec2 slope = (s1 * 0.5 + s2 * 0.3 + s3 * 0.2) * uHeight;
    world.y += h * uHeight;
    // Shaded per vertex: the grid is fine enough for soft waves, and the software renderer
    // then spends almost nothing per pixel on the large surface.
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(uEye - world.xyz);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    // The water's own colours are what the main light shows of them.
    vec3 colour = mix(uShallow.rgb, uDeep.rgb, facing) * uLightColour;
    colour += vec3(0.25, 0.3, 0.35) * pow(1.0 - facing, 4.0);   // sky seen at grazing angles
    vec3 halfway = normalize(uLight + toEye);
    colour += uLightColour * (pow(max(dot(n, halfway), 0.0), 60.0) * 0.5);  // glints on the sun's path
    for (int i = 0; i < EXTRA_LIGHTS; ++i) {                    // and on each other light's
        if (i >= uExtraCount) break;
        colour += uExtraColour[i] * (pow(max(dot(n, normalize(uExtraLight[i] + toEye)), 0.0), 60.0) * 0.5);
    }
    vColour = vec4(colour, mix(uShallow.a, uDeep.a, facing));
    gl_Position = uViewProjection * world;
}
)";

const char* kWaterFragment = R"(
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

}  // namespace

WaterPass::~WaterPass() {
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool WaterPass::Init(std::string* error) {
    // The define text goes in front because the body sizes its light arrays and its loop with
    // EXTRA_LIGHTS.
    static const std::string vertex = ExtraLightsDefine() + kWaterVertex;
    if (!program_.Build(vertex.c_str(), kWaterFragment, error)) return false;
    mvp_ = program_.Uniform("uViewProjection");
    model_ = program_.Uniform("uModel");
    eye_ = program_.Uniform("uEye");
    time_ = program_.Uniform("uTime");
    height_ = program_.Uniform("uHeight");
    deep_ = program_.Uniform("uDeep");
    shallow_ = program_.Uniform("uShallow");
    light_ = program_.Uniform("uLight");
    lightColour_ = program_.Uniform("uLightColour");
    extraCount_ = program_.Uniform("uExtraCount");
    extraLight_ = program_.Uniform("uExtraLight");
    extraColour_ = program_.Uniform("uExtraColour");
    std::vector<float> grid;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) grid.insert(grid.end(), {warp(float(x) / kCells - 0.5f), warp(float(z) / kCells - 0.5f)});
    std::vector<uint32_t> indices;
    const uint32_t row = kCells + 1;
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Corners of one cell: a and b on this row, c and d on the next. With 49 vertices in a
            // row, the first cell is 0, 1, 49, 50 and yields triangles 0, 49, 1 and 1, 49, 50,
            // both counter-clockwise seen from above.
            uint32_t a = uint32_t(z * row + x), b = a + 1, c = a + row, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it must be bound here and released before the
    // index buffer is; Draw then binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    indexCount_ = GLsizei(indices.size());
    glBindVertexArray(0);
    return true;
}

int WaterPass::Draw(const CameraPass& pass) {
    if (pass.water.empty()) return 0;
    program_.Use();
    // The last column of the inverse view matrix is the camera's position in the world.
    glm::vec3 eye = glm::vec3(glm::inverse(pass.view)[3]);
    // The shader does its lighting in world space, so the light helpers get an identity matrix
    // here.
    const glm::mat3 world(1.0f);
    glm::vec3 light = TowardsLight(world, pass.lightDirection);
    glUniform3fv(eye_, 1, &eye[0]);
    glUniform3fv(light_, 1, &light[0]);
    glUniform3fv(lightColour_, 1, &pass.lightColour[0]);
    SetExtraLights(pass, world, extraCount_, extraLight_, extraColour_);
    glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(vao_);
    // The water is the last solid thing drawn and nothing behind it comes later: leaving its
    // depth unwritten saves a third of its cost on the software renderer. (Particles and
    // translucent things are drawn over it.)
    glDepthMask(GL_FALSE);
    int calls = 0;
    for (const WaterDraw& water : pass.water) {
        glUniformMatrix4fv(model_, 1, GL_FALSE, &water.model[0][0]);
        glUniform1f(time_, water.timeSeconds);
        glUniform1f(height_, water.waveHeight);
        glUniform4fv(deep_, 1, &water.deepColour[0]);
        glUniform4fv(shallow_, 1, &water.shallowColour[0]);
        // Each vertex mixes the two alphas, so either one below 1 can make the surface
        // translucent: deep 1.0 and shallow 0.6 give 0.8 at half facing. Blending is switched per
        // surface and ends up off, so an opaque surface after a translucent one is drawn without
        // it.
        bool blended = water.deepColour.a < 1.0f || water.shallowColour.a < 1.0f;
        if (blended) glEnable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        if (blended) glDisable(GL_BLEND);
        ++calls;
    }
    // The mask also governs glClear, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform::gl
