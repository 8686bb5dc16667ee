#pragma once
// The real animal's shadows at the end of an animal stage. While its object is active, a camera
// of its own draws the depth of everything on the "game_animal" layer from one fixed direction
// (from above, to the right of and in front of the player) into a 1024 x 1024 picture every
// frame, and publishes that picture and the matrix that takes world points into it as global
// shader parameters. The animal's parts are drawn with kShadowedShader, which reads them: a part
// that another hides from that direction loses most of the sun's direct light, with soft edges.
//
// The object is meant to live under the animal's own light (GameModel::animalLightGo), so the
// depth picture is drawn only while the animal shows; it should stand some units back from the
// model along ViewRotation's view (its camera sees a 6 x 6 square up to kFarPlane away).
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Camera;
class RenderTexture;
}  // namespace platform

class DepthTextureCamera : public platform::Behaviour {
public:
    static constexpr const char* kAnimalLayer = "game_animal";
    static constexpr const char* kDepthShader = "quelt/DeapthTextureShader";
    static constexpr const char* kShadowedShader = "quelt/AnimalShadowed";
    // For a shadow catcher on the water under the animal: only the shadow is drawn there.
    static constexpr const char* kWaterShadowShader = "quelt/WaterShadow";
    static constexpr const char* kProjectionMatrix = "quelt_ProjectionMatrix";
    static constexpr const char* kDepthTexture = "quelt_DepthTexture";
    static constexpr int kTextureSize = 1024;   // pixels a side
    static constexpr float kOrthographicSize = 3.0f;  // half the view's height, world units
    static constexpr float kNearPlane = 0.3f;   // world units in front of the camera
    static constexpr float kFarPlane = 20.0f;   // near enough that 16 bits of depth stay fine

    DepthTextureCamera();
    ~DepthTextureCamera() override;

    // The world rotation the camera holds every frame: the layout's Euler angles (37.2, -46.109,
    // -90.489) turned into this engine's right-handed world (x and y negated).
    static glm::quat ViewRotation();
    // Defines the depth replacement shader, the animal's shadowed one and the water's catcher
    // (Shader.hpp).
    static void DefineShaders();

    // Makes the camera ("DepthCamera", a child) and its picture.
    void Awake() override;
    // Holds the rotation and publishes the picture and matrix, from the first frame it shows.
    void OnEnable() override;
    void Update() override;
    // Takes the globals back, so nothing reads a picture no longer drawn.
    void OnDisable() override;
    void OnDestroy() override;

    platform::ObjectRef<platform::Camera> _camera;
    std::unique_ptr<platform::RenderTexture> _rt;
    glm::mat4 sm{1.0f};  // clip space to picture coordinates: scale by 0.5, then move by 0.5

private:
    void publish();
    void withdraw();
};
