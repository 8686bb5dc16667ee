#pragma once
// Turns the live scene objects (the loaded scene and the persistent root) into the renderer's
// draw list each frame: for every enabled camera in depth order, the balls, meshes, water,
// particle bursts and world texts on layers in its culling mask; then every canvas's images
// and texts in the interface's drawing order. It also owns the GPU side of sprites and render
// textures, and answers RenderTexture's pixel reads while it lives.
#include <cstdint>
#include <map>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/Renderer.hpp"

namespace platform {
class Camera;
class Mesh;
class Sprite;
class RenderTexture;
}  // namespace platform

namespace platform::gl {

class SceneDraw {
public:
    // `renderer` must be initialised and outlive this object.
    explicit SceneDraw(Renderer& renderer);
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    // Fills `list` from the scene as it is now, for a window of `width` x `height` pixels.
    void Collect(DrawList& list, int width, int height);
    // Collects and draws one frame into the window (the engine's render step calls this).
    void RenderFrame(int width, int height);

    // The sky colour cameras that clear to the sky use.
    glm::vec4 skyColour{0.62f, 0.82f, 0.96f, 1.0f};
    // Draws every collider's shape as green edges (for checking what taps can hit).
    bool showColliders = false;

private:
    std::shared_ptr<const MeshData> meshFor(const std::shared_ptr<Mesh>& mesh);
    TextureId textureFor(const std::shared_ptr<Sprite>& sprite);
    TargetId targetFor(RenderTexture* texture);
    // The shadow a mesh drawn with the shader `shaderName` receives from the global parameters
    // now set; none when the shader reads none or they are not set.
    ReceivedShadow receivedShadow(const std::string& shaderName);
    // The canvases' items into `out`; the passes of `inside` (by interface order) go in as Camera
    // commands after the last canvas of their order or below.
    void collectInterface(std::vector<UiItem>& out, const std::vector<std::pair<int, int>>& inside);
    void collectColliders(const Camera* camera, CameraPass& pass);
    void sweep();

    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        uint32_t revision = 0;
        std::shared_ptr<MeshData> data;
    };
    struct SpriteEntry {
        std::weak_ptr<Sprite> source;
        uint32_t revision = 0;
        TextureId texture = 0;
        bool failed = false;  // a resource that does not load is not asked for again every frame
    };

    Renderer& renderer_;
    DrawList list_;
    std::map<const Mesh*, MeshEntry> meshes_;
    std::map<const Sprite*, SpriteEntry> sprites_;
    std::vector<uint32_t> releasedTargets_;
    std::shared_ptr<MeshData> wireSphere_, wireBox_;
    std::map<std::pair<float, float>, std::shared_ptr<Mesh>> capsules_;
    int frames_ = 0;
};

}  // namespace platform::gl
