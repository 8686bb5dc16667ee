/*
 * Registers a builder with the scene manager, which runs it to fill the scene. The builder adds
 * the switcher and sound, then a camera, then a canvas that the loading overlay is built under.
 */
#include "scenes/PlaceholderGameScene.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "scenes/LoadingScreens.hpp"
#include "services/MainCameraAutoFix.hpp"
#include "services/QVSceneManager.hpp"
#include "services/SoundManager.hpp"

namespace scenes {
namespace {

using namespace platform;

void buildPlaceholder() {
    CreateSceneSwitcher();
    SoundManager::Install();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.45f, 0.74f, 0.97f, 1.0f};
    cameraObject->transform()->localPosition = {0.0f, 1.0f, 8.0f};
    // LookAt turns the camera from where it stands, so the position has to be set first. From (0,
    // 1, 8) it looks slightly down, about 7 degrees.
    cameraObject->transform()->LookAt({0.0f, 0.0f, 0.0f});
    cameraObject->AddComponent<MainCameraAutoFix>();

    GameObject* canvasObject = GameObject::Create("Canvas");
    // The same number as kUiLayer, the layer that interface elements are put on.
    canvasObject->SetLayer(5);
    canvasObject->AddComponent<Canvas>();
    CreateLoadingOverlay(canvasObject->transform());
}

}  // namespace

void RegisterPlaceholderGameScene() {
    SceneManager::RegisterScene(QVSceneManager::MainSceneName, [](Scene&) { buildPlaceholder(); });
}

}  // namespace scenes
