#include "platform/gl/ParticlePass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/facilities/Log.hpp"

namespace platform::gl {
namespace {

// Vertex ids 0 to 3 give the corners (-1, -1), (1, -1), (-1, 1), (1, 1). The offset is added in
// camera space, which keeps the quad facing the viewer.
const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;  // camera-space centre, diameter
layout(location = 1) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vCorner;
flat out vec4 vColour;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vCorner = corner;
    vColour = aColour;
    vec3 p = aCentreSize.xyz + vec3(corner * aCentreSize.w * 0.5, 0.0);
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vCorner;
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    float d = length(vCorner);
    if (d > 1.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.55, 1.0, d)));
}
)";

}  // namespace

ParticlePass::~ParticlePass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticlePass::Init(std::string*) { return true; }

// Built at the first frame with particles to draw (the home page has none), so the driver keeps
// no copy of the program until an effect plays. A program that cannot be built draws nothing.
bool ParticlePass::ensureProgram() {
    if (tried_) return ready_;
    tried_ = true;
    std::string error;
    ready_ = program_.Build(kParticleVertex, kParticleFragment, &error);
    if (!ready_) {
        platform::LogLine("renderer: particles are not drawn, their program failed: " + error);
        return false;
    }
    projection_ = program_.Uniform("uProjection");
    CreateVec4ColourInstances(vao_, buffer_, sizeof(GpuParticle), offsetof(GpuParticle, rgba));
    return true;
}

int ParticlePass::Draw(const CameraPass& pass) {
    staging_.clear();
    for (const ParticleInstance& p : pass.particles) {
        if (p.colour.a <= 0.0f || p.size <= 0.0f) continue;
        glm::vec3 c = glm::vec3(pass.view * glm::vec4(p.position, 1.0f));
        GpuParticle g{{c.x, c.y, c.z}, p.size, {ColourByte(p.colour.r), ColourByte(p.colour.g), ColourByte(p.colour.b), ColourByte(p.colour.a)}};
        staging_.push_back(g);
    }
    if (staging_.empty() || !ensureProgram()) return 0;
    // Far ones first so the blend of overlapping dots comes out the same every frame.
    std::sort(staging_.begin(), staging_.end(), [](const GpuParticle& a, const GpuParticle& b) { return a.centre[2] < b.centre[2]; });
    program_.Use();
    glUniformMatrix4fv(projection_, 1, GL_FALSE, &pass.projection[0][0]);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    StreamBufferData(GL_ARRAY_BUFFER, capacity_, staging_.data(), staging_.size() * sizeof(GpuParticle));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(staging_.size()));
    glBindVertexArray(0);
    return int(staging_.size());
}

}  // namespace platform::gl
