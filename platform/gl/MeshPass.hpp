#pragma once
// Meshes with a coloured material and simple light: one directional light, ambient and a soft
// highlight. Geometry is uploaded once per mesh version and freed when the mesh is gone.
#include <functional>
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
    // Finds the GL texture of a renderer texture (a shadow's depth picture); 0 when unknown.
    using TextureLookup = std::function<GLuint(TextureId)>;

    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Nothing to fail here: each program is built when it is first needed.
    bool Init(std::string* error);
    void SetTextureLookup(TextureLookup lookup) { lookup_ = std::move(lookup); }
    // Draws the pass's opaque meshes (`translucent` false) or its translucent ones, blended,
    // far to near (`translucent` true); opaque lit meshes with a ReceivedShadow whose picture
    // exists are shaded with it, and shadow catchers (ReceivedShadow::only) are drawn with the
    // translucent ones. Returns the number of draw calls.
    int Draw(const CameraPass& pass, bool translucent);
    // Draws every mesh of a depth pass writing its depth (DrawList.hpp's depthOnly); returns
    // the number of draw calls.
    int DrawDepth(const CameraPass& pass);
    // Frees geometry whose meshes no longer exist; call once a frame.
    void Sweep();

private:
    struct Gpu {
        std::weak_ptr<const MeshData> owner;
        uint64_t version = ~uint64_t(0);
        GLuint vao = 0, vertices = 0, indices = 0, edges = 0;
        GLsizei indexCount = 0, edgeCount = 0;
    };
    enum class Kind { Plain, Shadowed, ShadowOnly, Depth };
    struct Program {
        ShaderProgram program;
        bool tried = false, ready = false;
        GLint mvp = -1, modelView = -1, normalMatrix = -1, colour = -1, light = -1, lightColour = -1, ambient = -1,
              lit = -1, extraCount = -1, extraLight = -1, extraColour = -1, shadowMatrix = -1, shadowMap = -1,
              shadowStrength = -1, shadowStep = -1, shadowBias = -1;
    };
    Gpu* upload(const std::shared_ptr<const MeshData>& mesh, bool needEdges);
    void release(Gpu& gpu);
    void drawOne(const Program& program, const CameraPass& pass, const MeshInstance& instance);
    bool receivesShadow(const MeshInstance& instance) const;
    Program* ensureProgram(Kind kind);

    Program programs_[4];
    TextureLookup lookup_;
    std::map<const MeshData*, Gpu> meshes_;
};

}  // namespace platform::gl
