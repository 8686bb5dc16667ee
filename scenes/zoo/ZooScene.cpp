// The zoo area scenes, put together from the zoo's components and the area's island template.
//
// The park. The area's template (ZooPrefabMine/area_<s>) stands at the scene's origin unturned:
// enclosure p at (0, 0, -10p), the boat past the last. The zoo camera stands on its line,
// local position (c, c/2, -c), under a holder turned so that one step along the line follows the
// line of enclosures (and moves the camera a little along its own view, which an orthographic
// camera does not show): the enclosure at depth d is framed exactly at c = d / sqrt 2 wherever it
// stands, the camera looking at the park 35 degrees down and 45 degrees across the line. The line
// then runs up to the right on the screen, so the park follows a finger dragged sideways.
//
// Drawing order: the zoo camera (the park), its overlay camera (the tap hand, the markers and
// the effects, over the park so no tree hides them), then the canvases: the elements that follow
// the park (idle displays), the pages, the popups, the flying coins, the loading cover.
#include "scenes/zoo/ZooScene.hpp"

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/FlyCoinPool.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/Icons.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/pages/PageLayouts.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "services/QVSceneManager.hpp"
#include "services/SoundManager.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/StarAddController.hpp"
#include "zoo/CollectPage.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooCameraAutoFix.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

namespace scenes {

using namespace platform;

// The unity build may put this file beside the game scene's and the other zoo builders': their
// file-local names and these must differ.
namespace {

constexpr int kZoosInAnArea = 6;
constexpr int kZooAreaCount = 2;

// Canvas sorting orders of a zoo scene, bottom to top, under the loading cover's, which is the
// game scene's (kZooLoadingCanvasOrder).
constexpr int kFollowCanvasOrder = 0;
constexpr int kZooPagesCanvasOrder = 10;
constexpr int kZooPopupCanvasOrder = 12;
constexpr int kZooFlightCanvasOrder = 14;
static_assert(kZooFlightCanvasOrder < kZooLoadingCanvasOrder);

// The zoo camera's look, degrees: down from the horizon, and across from looking along the line
// of enclosures (towards -x: deeper enclosures stand to the right of the screen).
constexpr float kLookDown = 35.0f;
constexpr float kLookAcross = 45.0f;
// How far back along its view the camera stands from the point it frames, world units.
constexpr float kCameraBack = 40.0f;
// The point of an enclosure the camera frames: its middle, above the ground.
constexpr glm::vec3 kFramedLift{0.0f, 1.0f, 0.0f};
const glm::vec4 kSea{0.28f, 0.68f, 0.91f, 1.0f};  // where the view runs past the island's sea

// The layer the overlay camera draws over the park.
const char* const kOverlayLayer = "ZooOverlay";

glm::vec3 viewDirection() {
    const float across = glm::radians(kLookAcross), down = glm::radians(kLookDown);
    return {-std::sin(across) * std::cos(down), -std::sin(down), -std::cos(across) * std::cos(down)};
}

// The turn of the camera line's holder: it takes the line's step for one unit of enclosure depth
// (posZooToCamera: (1, 1/2, -1) / sqrt 2) onto one unit down the line of enclosures plus the
// share of the view direction that makes up the step's greater length.
glm::quat lineTurn(glm::vec3 view) {
    const glm::vec3 lineStep = glm::vec3(1.0f, 0.5f, -1.0f) * (ZooManager::sqrt2 * 0.5f);
    const glm::vec3 deeper(0.0f, 0.0f, -1.0f);
    const float along = glm::dot(deeper, view);
    const float lambda = -along + std::sqrt(along * along + glm::dot(lineStep, lineStep) - 1.0f);
    const glm::vec3 from = glm::normalize(lineStep), to = glm::normalize(deeper + lambda * view);
    const glm::vec3 axis = glm::cross(from, to);
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    return glm::length(axis) < 1e-6f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::angleAxis(angle, glm::normalize(axis));
}

// The line's holder, the zoo camera on it with its fit, and the overlay camera as its first child.
Camera* buildZooCameras() {
    const glm::vec3 view = viewDirection();
    GameObject* holder = GameObject::Create("ZooCameraLine");
    holder->transform()->localRotation = lineTurn(view);
    // c = 0 frames the point at the line's origin: the first enclosure of the area.
    holder->transform()->localPosition = kFramedLift - kCameraBack * view;

    const int overlayLayer = Layers::AddLayer(kOverlayLayer);
    GameObject* object = GameObject::Create("ZooCamera", holder->transform());
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kSea;
    camera->cullingMask = Layers::Everything & ~(1 << overlayLayer) & ~(1 << kUiLayer);
    object->transform()->SetRotation(glm::quatLookAt(view, glm::vec3(0.0f, 1.0f, 0.0f)));
    object->AddComponent<ZooCameraAutoFix>();

    GameObject* overlayObject = GameObject::Create("ArCamera", object->transform());
    Camera* overlay = overlayObject->AddComponent<Camera>();
    overlay->orthographic = true;
    overlay->nearClipPlane = camera->nearClipPlane;
    overlay->farClipPlane = camera->farClipPlane;
    overlay->depth = 1.0f;
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1 << overlayLayer;
    return camera;
}

// The sun high over the camera's right shoulder, and a soft ambient so the shaded sides of the
// blocky models keep their colours.
void buildZooLight() {
    GameObject* object = GameObject::Create("Directional Light");
    Light* light = object->AddComponent<Light>();
    light->isMainLight = true;
    light->color = {1.0f, 0.97f, 0.92f};
    light->intensity = 1.0f;
    light->ambient = 0.45f;
    object->transform()->localRotation =
        glm::quatLookAt(glm::normalize(glm::vec3(-0.15f, -0.85f, -0.5f)), glm::vec3(0.0f, 1.0f, 0.0f));
}

GameObject* createZooCanvas(const char* name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(kUiLayer);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

void setLayerBelow(GameObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (int i = 0; i < object->transform()->ChildCount(); ++i) setLayerBelow(object->GetChildObject(i), layer);
}

// The area's enclosures under `mainGo`, each at its place on the island.
void buildEnclosures(ZooBuild& build, ZooSceneParts& parts) {
    for (int p = 0; p < kZoosInAnArea; ++p) {
        const int zooIndex = build.area * kZoosInAnArea + p;
        Zoo* zoo = BuildEnclosure(build, zooIndex, build.mainGo);
        if (!zoo) continue;
        if (Transform* place = build.world ? build.world->transform()->Find("zoo_" + std::to_string(p)) : nullptr)
            zoo->transform()->localPosition = place->localPosition;
        else
            zoo->transform()->localPosition = {0.0f, 0.0f, -10.0f * float(p)};
        parts.zoos.push_back(zoo);
    }
}

// The coin flights over the popups: the reward flight (the get-more-money video's coins) and the
// idle flight with its pool of icons, which start where the zoo camera sees an idle display.
FlyCoinManager* buildCoinFlights(Camera* zooCamera) {
    GameObject* canvas = createZooCanvas("FlightCanvas", kZooFlightCanvasOrder);
    FlyCoinManager* flight = BuildFlyCoinManager(canvas->transform());
    flight->zooCamera = zooCamera;
    GameObject* poolObject = stretched("FlyCoinPool", canvas->transform());
    FlyCoinPool* pool = poolObject->AddComponent<FlyCoinPool>();
    std::shared_ptr<Sprite> coin = CoinIcon();
    pool->pooledObject = [coin](Transform* parent) {
        GameObject* icon = placedElement("GuajiCoin", parent, {0.0f, 0.0f}, {84.0f, 84.0f});
        picture(icon, coin);
        return icon;
    };
    return flight;
}

void hideZooPage(AbstractMenuPage* page) {
    if (page && page->Container()) page->Container()->SetActive(false);
}

}  // namespace

ZooSceneParts BuildZooScene(int area) {
    ZooSceneParts parts;
    // A zoo scene booted on its own (tests, tools) still has a scene switcher and sound; after
    // the game scene these copies claim nothing.
    CreateSceneSwitcher();
    SoundManager::Install();

    ZooBuild build;
    build.area = area;
    // The event system first, so a tap's button runs before the driver reads the same tap.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    parts.zooCamera = buildZooCameras();
    build.zooCamera = parts.zooCamera;
    buildZooLight();

    build.ui = parts.ui = GameObject::Create("ZooUIManager")->AddComponent<ZooUIManager>();
    build.manager = parts.manager = GameObject::Create("ZooManager")->AddComponent<ZooManager>();
    ZooManager& manager = *parts.manager;
    manager.ZooIndexBegin = area * kZoosInAnArea;
    manager.zooCamera = parts.zooCamera;

    build.world = Templates::Instantiate("ZooPrefabMine/area_" + std::to_string(area));
    if (!build.world) build.world = GameObject::Create("area_" + std::to_string(area));
    build.mainGo = GameObject::Create("Zoos", build.world->transform());
    manager.mainGo = build.mainGo;
    build.followCanvas = createZooCanvas("FollowCanvas", kFollowCanvasOrder);
    build.pagesCanvas = createZooCanvas("ZooPagesCanvas", kZooPagesCanvasOrder);
    build.popupCanvas = createZooCanvas("ZooPopupCanvas", kZooPopupCanvasOrder);

    buildEnclosures(build, parts);
    for (Zoo* zoo : parts.zoos)
        manager.zooUpAnimalSpriteLst.push_back(
            ApplicationModel::GetPhotoById(ApplicationModel::AnimalIdLst[size_t(zoo->ZooIndex())], false));
    BuildZooEffects(build);
    Transform* boatPlace = build.world->transform()->Find("boat");
    parts.boat = BuildBoat(build, boatPlace ? boatPlace->GetGameObject() : build.world);
    manager.chuan = parts.boat;

    // What the overlay camera draws over the park.
    const int overlayLayer = Layers::NameToLayer(kOverlayLayer);
    for (const auto& effect : {manager.zooLevelUpEff, manager.animalLevelUpEff, manager.paiziEff, manager.xiaoShou})
        setLayerBelow(effect.get(), overlayLayer);
    for (Zoo* zoo : parts.zoos) {
        setLayerBelow(zoo->addGo.get(), overlayLayer);
        setLayerBelow(zoo->updateGo.get(), overlayLayer);
    }

    ZooUIManager& ui = *parts.ui;
    parts.collectPage = BuildCollectPage(build);
    parts.upPage = BuildZooUpPage(build);
    parts.flyStar = build.flyStar;
    // The collection page's star counter: the one the park shows whenever no upgrade is open.
    if (parts.collectPage && parts.collectPage->Container())
        parts.starCounter = parts.collectPage->Container()->GetComponentInChildren<StarAddController>(true);
    hideZooPage(parts.collectPage);
    hideZooPage(parts.upPage);
    ui.zopages = {parts.collectPage, parts.upPage};

    ui.zooNeedAnimalPopUp = BuildZooNeedAnimalPopUp(build);
    ui.zooNeedLevelPopUp = BuildZooNeedLevelPopUp(build);
    ui.getMoreMoneyPopUp = BuildGetMoreMoneyPopUp(build);
    ui.zooGoToOtherPopUp = BuildZooGoToOtherPopUp(build);

    ui.flyCoinManager = buildCoinFlights(parts.zooCamera);
    // The cover is the game scene's: the scene change closes it there and opens it here.
    ui.zooLoading = BuildZooLoading(kZooLoadingCanvasOrder);
    return parts;
}

void RegisterZooScenes() {
    for (int area = 0; area < kZooAreaCount; ++area)
        SceneManager::RegisterScene(QVSceneManager::ZooScenePrefix + std::to_string(area),
                                    [area](Scene&) { BuildZooScene(area); });
}

}  // namespace scenes
