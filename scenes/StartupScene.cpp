/*
 * Registers a builder that sets up a camera and a canvas, lays the loading look on the canvas, and
 * hands that look's bar and text to a LoadingController, which sits on the look's own root object.
 */
#include "scenes/StartupScene.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/LoadingScreens.hpp"
#include "services/LoadingController.hpp"

namespace scenes {
namespace {

using namespace platform;

void buildStartup() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->isMainCamera = true;
    // Only the interface shows; the clear colour is the sky's, for the frame before it draws.
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Equal to kSkyTop in the shared palette; change them together.
    camera->backgroundColor = {0.45f, 0.74f, 0.97f, 1.0f};

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(5);
    canvasObject->AddComponent<Canvas>();
    LoadingScreenParts parts = BuildLoadingScreen(canvasObject->transform(), "Loading");
    LoadingController* controller = parts.root->AddComponent<LoadingController>();
    // The controller gets its bar and words only after AddComponent has returned, so nothing it
    // runs while being added can count on them.
    controller->slider = parts.slider;
    controller->text = parts.text;
}

}  // namespace

void RegisterStartupScene() { SceneManager::RegisterScene(kStartupSceneName, [](Scene&) { buildStartup(); }); }

}  // namespace scenes
