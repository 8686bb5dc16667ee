#pragma once
// A camera: how the world is seen, and how screen points turn into rays for tap picking.
//
// Space is right-handed with +y up; a camera looks along its object's -z axis, with +y up on
// screen. Its scale is ignored. Screen points are pixels with the origin at the bottom-left, y up,
// on the camera's target: the window (platform/frame/Screen.hpp) or a render texture.
// Projections are the GL ones (clip z from -1 at the near plane to +1 at the far plane).
//
// Cameras of every scene are known to the engine while they exist; Camera::main() and
// AllCameras() only consider those whose object is active and that are enabled.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/physics/Ray.hpp"

namespace platform {

class RenderTexture;  // the renderer's

enum class CameraClearFlags {
    Skybox,      // the sky (the renderer's background), then depth
    SolidColor,  // backgroundColor, then depth
    Depth,       // depth only: draws over the cameras before it
    Nothing,
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees (perspective)
    float orthographicSize = 5.0f;   // half the view height, world units (orthographic)
    float nearClipPlane = 0.3f;      // world units in front of the camera
    float farClipPlane = 1000.0f;
    int cullingMask = Layers::Everything;  // layers drawn (bit n = layer n)
    float depth = 0.0f;              // drawing order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // RGBA 0..1 as displayed (sRGB, no conversion)
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as fractions of the target
    // The "main" tag: Camera::main() prefers it. Drawn in the interface, the main camera shows
    // the world behind it: it and the canvases under it are the window's 3D scene, which the
    // renderer may draw smaller on large windows and stretch over them.
    bool isMainCamera = false;
    // Draws this window camera inside the interface instead of before it: after every canvas
    // whose sortingOrder is at most `interfaceOrder` and before the others, at the window's full
    // size, so 3D models (balls shown in the interface) sit over one canvas and under the next.
    // Its clear flags work as usual: Depth keeps the interface drawn so far beneath it. Ignored
    // for a camera that draws into a render texture.
    bool drawInInterface = false;
    int interfaceOrder = 0;
    // Replacement drawing (platform/render/Shader.hpp): when `replacementShader` names a shader,
    // this camera draws its meshes with that shader instead of each material's: with
    // `replacementTag` "RenderType" only the meshes whose material's renderType equals the
    // shader's, with no tag every mesh. A Depth shader draws meshes only (a depth picture for
    // shadows). Empty, or a name no shader has: drawn as usual.
    std::string replacementShader;
    std::string replacementTag;

    // Draws into `texture` of `width` x `height` pixels instead of the window (nullptr: the
    // window). The texture belongs to the renderer and must outlive this camera's use of it.
    void SetTargetTexture(RenderTexture* texture, int width, int height);
    RenderTexture* TargetTexture() const { return targetTexture_; }
    // The target's size in pixels (the window's when there is no texture).
    glm::ivec2 TargetSize() const;

    // Width over height of the viewport, or the value set by SetAspect.
    float Aspect() const;
    void SetAspect(float aspect);
    // Back to following the viewport.
    void ResetAspect();
    // The viewport in target pixels: x, y (bottom-left corner), width, height.
    glm::vec4 PixelRect() const;

    // World to camera space (the camera's own position and rotation, without scale).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // A world point to target pixels (x, y) and its distance in front of the camera (z, world
    // units; negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // Target pixels (x, y) at `screen.z` world units in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // A world point to viewport fractions (0..1 across the viewport) and distance in front.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    // The ray through target pixel `screen`: from the near plane, away from the camera
    // (orthographic: parallel to the view direction). Unit direction.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // The camera marked isMainCamera, else the first made; only active, enabled cameras count.
    // nullptr when there is none.
    static Camera* main();
    // Active, enabled cameras in drawing order (depth, then the order they were made).
    static std::vector<Camera*> AllCameras();

private:
    RenderTexture* targetTexture_ = nullptr;
    glm::ivec2 targetSize_{0};
    float aspectOverride_ = 0.0f;  // 0: follow the viewport
};

}  // namespace platform
