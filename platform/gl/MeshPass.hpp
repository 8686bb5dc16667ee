#pragma once
// Meshes with a coloured material and simple light: one directional light, ambient and a soft
// highlight. Geometry is uploaded once per mesh version and freed when the mesh is gone.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace platform::gl {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Nothing to fail here: the program is built when the first mesh is drawn.
    bool Init(std::string* error);
    // Draws the pass's opaque meshes (`translucent` false) or its translucent ones, blended,
    // far to near (`translucent` true). Returns the number of draw calls.
    int Draw(const CameraPass& pass, bool translucent);
    // Frees geometry whose meshes no longer exist; call once a frame.
    void Sweep();

private:
    struct Gpu {
        std::weak_ptr<const MeshData> owner;
        uint64_t version = ~uint64_t(0);
        GLuint vao = 0, vertices = 0, indices = 0, edges = 0;
        GLsizei indexCount = 0, edgeCount = 0;
    };
    Gpu* upload(const std::shared_ptr<const MeshData>& mesh, bool needEdges);
    void release(Gpu& gpu);
    void drawOne(const CameraPass& pass, const MeshInstance& instance);

    bool ensureProgram();

    ShaderProgram program_;
    bool tried_ = false, ready_ = false;
    GLint mvp_ = -1, modelView_ = -1, normalMatrix_ = -1, colour_ = -1, light_ = -1, lightColour_ = -1,
          ambient_ = -1, lit_ = -1, extraCount_ = -1, extraLight_ = -1, extraColour_ = -1;
    std::map<const MeshData*, Gpu> meshes_;
};

}  // namespace platform::gl
