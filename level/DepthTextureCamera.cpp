#include "level/DepthTextureCamera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Shader.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/Transform.hpp"

DepthTextureCamera::DepthTextureCamera() = default;
DepthTextureCamera::~DepthTextureCamera() = default;

glm::quat DepthTextureCamera::ViewRotation() { return platform::EulerToQuat({-37.2f, 46.109f, -90.489f}); }

void DepthTextureCamera::DefineShaders() {
    platform::ShaderInfo depth;
    depth.program = platform::BuiltInShader::Depth;
    platform::Shader::Define(kDepthShader, depth);
    platform::ShaderInfo shadowed;
    shadowed.shadowTexture = kDepthTexture;
    shadowed.shadowMatrix = kProjectionMatrix;
    // The blocky parts keep some of the sun in their shadows, so a dark coat does not go black,
    // and the edge spreads over a few hundredths of a unit: an arm's shadow on the body reads
    // as soft daylight, not a cut-out.
    shadowed.shadowStrength = 0.7f;
    shadowed.shadowSoftness = 4.0f;
    shadowed.shadowBias = 0.0015f;
    platform::Shader::Define(kShadowedShader, shadowed);
    // On the water the shadow lies softer and fainter: the waves scatter it.
    platform::ShaderInfo water = shadowed;
    water.shadowOnly = true;
    water.shadowStrength = 0.5f;
    water.shadowSoftness = 8.0f;
    platform::Shader::Define(kWaterShadowShader, water);
}

void DepthTextureCamera::Awake() {
    DefineShaders();
    // With a depth buffer, unlike a plain picture: the nearest surface must win where parts overlap.
    _rt = std::make_unique<platform::RenderTexture>(kTextureSize, kTextureSize, true);
    platform::GameObject* object = platform::GameObject::Create("DepthCamera", transform());
    platform::Camera* camera = object->AddComponent<platform::Camera>();
    camera->depth = 2.0f;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = {1.0f, 1.0f, 1.0f, 0.0f};
    camera->cullingMask = 1 << platform::Layers::AddLayer(kAnimalLayer);
    camera->SetAspect(1.0f);
    camera->orthographic = true;
    camera->orthographicSize = kOrthographicSize;
    camera->nearClipPlane = kNearPlane;
    camera->farClipPlane = kFarPlane;
    camera->SetTargetTexture(_rt.get(), kTextureSize, kTextureSize);
    camera->replacementShader = kDepthShader;
    camera->replacementTag = "RenderType";
    _camera = camera;
    sm = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
}

void DepthTextureCamera::OnEnable() { publish(); }

void DepthTextureCamera::Update() { publish(); }

void DepthTextureCamera::OnDisable() { withdraw(); }

void DepthTextureCamera::OnDestroy() {
    withdraw();
    if (_camera) _camera->SetTargetTexture(nullptr, 0, 0);
}

void DepthTextureCamera::publish() {
    platform::Camera* camera = _camera.get();
    if (!camera || !_rt) return;
    transform()->SetRotation(ViewRotation());
    // The graphics device's projection: GL draws into a texture the way it draws on screen.
    platform::Shader::SetGlobalMatrix(kProjectionMatrix, sm * camera->ProjectionMatrix() * camera->ViewMatrix());
    platform::Shader::SetGlobalTexture(kDepthTexture, _rt.get());
}

void DepthTextureCamera::withdraw() {
    if (_rt && platform::Shader::GetGlobalTexture(kDepthTexture) == _rt.get()) {
        platform::Shader::ClearGlobal(kDepthTexture);
        platform::Shader::ClearGlobal(kProjectionMatrix);
    }
}
