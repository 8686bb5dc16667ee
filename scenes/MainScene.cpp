#include "scenes/MainScene.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/AttactBallAnimation.hpp"
#include "hud/GameNumController.hpp"
#include "hud/InGamePage.hpp"
#include "level/Ball.hpp"
#include "level/BallColor.hpp"
#include "level/BallPool.hpp"
#include "level/DepthTextureCamera.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/UIManager.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/Water.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"
#include "services/LoadingRunning.hpp"
#include "services/MainCameraAutoFix.hpp"
#include "services/QVSceneManager.hpp"
#include "services/SoundManager.hpp"

namespace scenes {
namespace {

using namespace platform;

constexpr int kRotationHolders = 3;
constexpr const char* kDefaultAnimalPath = "AnimalPrefabMine/default_model";

GameObject* createCanvas(const char* name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(kUiLayer);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}


// The full-screen background behind the model, one picture per stage kind (normal, boss,
// animal) for the page switcher's RefreshGameBg.
void buildBackgrounds(UIManager& ui) {
    GameObject* canvas = createCanvas("BackgroundCanvas", kBackgroundCanvasOrder);
    GameObject* bg = GameObject::Create("GameBg", canvas->transform());
    bg->SetLayer(kUiLayer);
    bg->AddComponent<RectTransform>()->StretchToParent();
    Image* image = bg->AddComponent<Image>();
    image->raycastTarget = false;
    ui.gameBg = image;
    ui.gameBgSpriteLst = {
        skyGradient({0.45f, 0.74f, 0.97f}, {0.86f, 0.95f, 0.99f}),  // normal: a clear day
        skyGradient({0.58f, 0.50f, 0.80f}, {0.99f, 0.76f, 0.64f}),  // boss: a dusky evening
        skyGradient({0.40f, 0.78f, 0.62f}, {0.96f, 0.93f, 0.72f}),  // animal: a warm meadow
    };
    ui.RefreshGameBg();
}

GameObject* buildGameCamera() {
    GameObject* object = GameObject::Create("GameCamera");
    Camera* camera = object->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200.0f;
    // Drawn right over the background canvas, keeping it: the sky shows behind the model.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->drawInInterface = true;
    camera->interfaceOrder = kBackgroundCanvasOrder;
    camera->cullingMask = Layers::Everything & ~(1 << InterfaceBallLayer());
    // The layout's camera at (0, 0.31, -5.97) looking along +z becomes, in this engine's
    // right-handed world, (0, 0.31, 5.97) looking along -z: the identity rotation.
    object->transform()->localPosition = {0.0f, kGameCameraHeight, kGameCameraDistance};
    object->AddComponent<MainCameraAutoFix>();
    return object;
}

// The scene's sun: high up to the right, in front of the model, and an ambient level that
// keeps the side away from it soft rather than dark.
GameObject* buildSceneLight() {
    GameObject* object = GameObject::Create("Directional Light");
    Light* light = object->AddComponent<Light>();
    light->isMainLight = true;
    light->color = glm::vec3(1.0f);
    light->intensity = 1.0f;
    light->ambient = 0.38f;
    object->transform()->localRotation = glm::quatLookAt(glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f)), glm::vec3(0, 1, 0));
    return object;
}

GameObject* buildWater() {
    GameObject* object = GameObject::Create("Water");
    object->transform()->localPosition = {0.0f, kWaterHeight, 0.0f};
    Water* water = object->AddComponent<Water>();
    water->size = {80.0f, 80.0f};
    return object;
}

// The win effect: a burst of sparkles over the model, shown by the end actions only.
GameObject* buildWinEffect() {
    GameObject* object = GameObject::Create("WinEff");
    object->transform()->localPosition = {0.0f, 0.6f, 0.0f};
    ParticleBurst* burst = object->AddComponent<ParticleBurst>();
    burst->count = 48;
    burst->speed = 2.4f;
    burst->lifetime = 1.2f;
    burst->size = 0.09f;
    burst->playOnEnable = true;
    object->SetActive(false);
    return object;
}

// The real animal's own light: a warm fill from the player's side, a little above and to the
// left, so the blocky model's faces towards the player, which the high sun only grazes, read
// bright and its dark colours (a monkey's browns, a panda's black) keep their shapes. It
// lights only the game camera's view: the interface's balls keep their look. Hidden until the
// animal is shown.
GameObject* buildAnimalLight(Transform* parent) {
    GameObject* object = GameObject::Create("AnimalLight", parent);
    Light* light = object->AddComponent<Light>();
    light->color = {1.0f, 0.95f, 0.86f};
    light->intensity = 0.6f;
    light->cullingMask = Layers::Everything & ~(1 << InterfaceBallLayer());
    object->transform()->localRotation = glm::quatLookAt(glm::normalize(glm::vec3(0.35f, -0.3f, -0.89f)), glm::vec3(0, 1, 0));
    // The animal's shadows come with its light: their depth picture is drawn only while it shows.
    // The camera stands back from the model along its fixed view, the model halfway between its
    // planes.
    GameObject* shadows = GameObject::Create("DepthTextureCamera", object->transform());
    const float back = 0.5f * (DepthTextureCamera::kNearPlane + DepthTextureCamera::kFarPlane);
    shadows->transform()->SetPosition(DepthTextureCamera::ViewRotation() * glm::vec3(0.0f, 0.0f, back));
    shadows->AddComponent<DepthTextureCamera>();
    // Where the animal's shadow falls on the water, just over the waves' crests: it shows the
    // animal standing over the sea rather than pasted on the sky.
    GameObject* catcher = GameObject::Create("AnimalShadowOnWater", object->transform());
    catcher->transform()->SetPosition({0.0f, kWaterHeight + 0.06f, 0.0f});
    catcher->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    MeshRenderer* water = catcher->AddComponent<MeshRenderer>();
    water->mesh = Mesh::CreatePlane(10.0f, 10.0f);
    water->material = Material::Create("AnimalShadowOnWater", {0.02f, 0.12f, 0.24f, 1.0f});
    water->material->shader = DepthTextureCamera::kWaterShadowShader;
    object->SetActive(false);
    return object;
}

}  // namespace

GameModel* CreateBallModel(int pooledAmount) {
    GameObject* root = GameObject::Create("GameModel");
    BallColor* colors = GameObject::Create("BallColor", root->transform())->AddComponent<BallColor>();
    level::SetUpBallColorMaterials(*colors);
    BallPool* pool = GameObject::Create("BallPool", root->transform())->AddComponent<BallPool>();
    pool->pooledObject = level::CreateBall;
    pool->pooledAmount = pooledAmount;
    for (int i = 0; i < kRotationHolders; ++i)
        pool->parentTransformLst.push_back(GameObject::Create("RotateWrap" + std::to_string(i), root->transform()));
    GameModel* model = root->AddComponent<GameModel>();
    model->AnimalRote = GameObject::Create("AnimalRote", root->transform());
    model->animalLightGo = buildAnimalLight(root->transform());
    model->defaultAnimalGo = [](Transform* parent) { return Templates::Instantiate(kDefaultAnimalPath, parent); };
    GameObject* colliderObject = GameObject::Create("ModelCollider", root->transform());
    colliderObject->SetLayer(Layers::AddLayer("ball"));
    model->currentCollider = colliderObject->AddComponent<MeshCollider>();
    return model;
}

MainSceneParts BuildMainScene() {
    MainSceneParts parts;
    CreateSceneSwitcher();
    SoundManager::Install();

    const bool firstEntry = !GameModel::Instance();
    parts.gameCamera = buildGameCamera();
    buildSceneLight();
    GameObject* water = buildWater();
    GameObject* winEffect = buildWinEffect();
    // The model, its pool and colour table come with the first game scene and stay.
    parts.model = firstEntry ? CreateBallModel(level::BallPoolAmount(kRotationHolders)) : GameModel::Instance();

    // The event system first, so a tap's button runs before the driver reads the same tap.
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<EventSystem>();

    parts.ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    buildBackgrounds(*parts.ui);

    GameObject* inGameCanvas = createCanvas("Canvas", kInGameCanvasOrder);
    parts.inGame = CreateInGamePage(inGameCanvas->transform());
    parts.ui->SetPage(MenuPages::InGamePage, parts.inGame.page);
    parts.ui->gameNumController = parts.inGame.gameNum;
    // The colour bar's balls sit over the in-level canvas and under the pages.
    CreateInterfaceBallCamera(kInGameCanvasOrder);

    GameObject* pagesCanvas = createCanvas("PagesCanvas", kPagesCanvasOrder);
    parts.pages = BuildMainScenePages(pagesCanvas->transform(), parts.ui);

    // The overlay is built before the driver: its first frame already covers the start fall.
    GameObject* loadingCanvas = createCanvas("LoadingCanvas", kLoadingCanvasOrder);
    parts.loading = CreateLoadingOverlay(loadingCanvas->transform());
    parts.ui->Loading = parts.loading->gameObject();
    if (!firstEntry) parts.loading->gameObject()->SetActive(false);

    AttactBallAnimation* shot = CreateAttactBall(parts.gameCamera->transform(), nullptr);
    CreateSkinController(shot, parts.inGame, parts.pages.reviveBall);
    // The revive page's ball sits over the pages canvas and under the loading cover.
    CreateInterfaceBallCamera(kPagesCanvasOrder, PageBallLayer());

    parts.manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    parts.manager->gameCamera = parts.gameCamera;
    parts.manager->attactBallAnimation = shot->gameObject();
    parts.manager->reviveBallNum = 5;
    parts.manager->waterTrans = water;
    parts.manager->winEff = winEffect;
    return parts;
}

void RegisterMainScene() {
    level::RegisterBallTemplate();
    SceneManager::RegisterScene(QVSceneManager::MainSceneName, [](Scene&) { BuildMainScene(); });
}

}  // namespace scenes
