#pragma once
// The plain way to draw balls, kept as the benchmark's yardstick: every ball an instance of an
// 80-triangle sphere mesh, in list order, no culling, same light as the game's impostors.
#include <string>
#include <vector>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace bench {

class MeshBalls {
public:
    MeshBalls() = default;
    ~MeshBalls();
    MeshBalls(const MeshBalls&) = delete;
    MeshBalls& operator=(const MeshBalls&) = delete;

    bool Init(std::string* error);
    // Draws every ball of the pass's groups into the bound framebuffer.
    void Draw(const platform::gl::CameraPass& pass);

private:
    platform::gl::ShaderProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
    GLsizei indexCount_ = 0;
    size_t capacity_ = 0;
    std::vector<float> staging_;
};

}  // namespace bench
