#pragma once
// Particles as instanced camera-facing quads with a soft round edge, blended over the scene
// without writing depth.
#include <string>
#include <vector>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace platform::gl {

class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Nothing to fail here: the program is built when the first particles are drawn.
    bool Init(std::string* error);
    // Draws the pass's particles in one instanced draw; returns the number drawn.
    int Draw(const CameraPass& pass);

private:
    struct GpuParticle {
        float centre[3];
        float size;
        uint8_t rgba[4];
    };
    bool ensureProgram();

    ShaderProgram program_;
    bool tried_ = false, ready_ = false;
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    GLint projection_ = -1;
    std::vector<GpuParticle> staging_;
};

}  // namespace platform::gl
