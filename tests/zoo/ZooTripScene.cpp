/*
 * Drives the real game scenes for tests by waiting on their state and tapping the screen. SetUp
 * brings the game to an idle home page, and EnterZoo asks the scene switcher for an area and waits
 * through RunUntilScene. The tap helpers go through the live ZooManager and its camera, so a zoo
 * scene must be up before they are called. Each tap ends as a screen position handed to the
 * harness, so a hit depends on what shows there.
 */
#include "tests/zoo/ZooTripScene.hpp"

#include <cmath>
#include <memory>

#include "menus/UIManager.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/StartupScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "services/KLOVADManager.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

using namespace platform;

namespace zoo_trip_test {

void ZooTripTest::SetUp() {
    h = std::make_unique<SceneHarness>();
    auto provider = std::make_unique<ScriptedVideoProvider>();
    // The raw pointer is taken before the provider is moved into the manager, which then owns it;
    // tests keep scripting it through `video`.
    video = provider.get();
    video->SetReady(true);
    video->SetAutoResult(true);
    KLOVADManager::Instance().SetProvider(std::move(provider));
    scenes::RegisterStartupScene();
    scenes::RegisterMainScene();
    scenes::RegisterZooScenes();
    ASSERT_TRUE(SceneManager::HasScene(std::string(QVSceneManager::ZooScenePrefix) + "0"));
    ASSERT_TRUE(h->Boot(scenes::kStartupSceneName));
    // An existing page is not enough: its opening animation must be over too. The limit is 60 * 30
    // = 1800 frames.
    ASSERT_TRUE(h->RunUntil(
        [] {
            UIManager* ui = UIManager::Instance();
            return ui && ui->currentPage && ui->currentPageIndex == MenuPages::HomePage && !ui->currentPage->inAnimation;
        },
        60 * 30));
}

void ZooTripTest::SetProgress(int built, int animals, int coins, int starLevel, int animalLevel) {
    using M = ApplicationModel;
    // Writes all twelve entries, so levels left from before are cleared. With `built` 2, zoos 0
    // and 1 get {1, animalLevel} and zoos 2 to 11 get {0, 0}.
    for (int zoo = 0; zoo < 12; ++zoo) M::GetZooLevelByIndex(zoo) = zoo < built ? std::array<int, 2>{1, animalLevel}
                                                                                 : std::array<int, 2>{0, 0};
    M::SaveZooLevelDic();
    M::CurrentZooIndex = built;
    M::CurrentAnimalIndex = animals;
    M::CurrentCoin = coins;
    M::CurrentStarLevel = starLevel;
}

std::string ZooTripTest::ActiveScene() const {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->Name() : "";
}

bool ZooTripTest::RunUntilScene(const std::string& scene, double seconds) {
    // Any name but the main scene's counts as a zoo scene and so also waits for a ZooManager.
    const bool zooScene = scene != QVSceneManager::MainSceneName;
    return h->RunUntil(
        [this, scene, zooScene] {
            if (ActiveScene() != scene) return false;
            if (!zooScene) return UIManager::Instance() != nullptr;
            ZooManager* zoo = ZooManager::Instance();
            return zoo && !zoo->IsZooLoadHiding;
        },
        int(seconds * 60.0));
}

bool ZooTripTest::EnterZoo(int zooIndex) {
    QVSceneManager* switcher = QVSceneManager::Instance();
    if (!switcher) return false;
    switcher->LoadZooSceneByZooIndex(zooIndex, "home");
    // Six enclosures share an area, by integer division: 5 / 6 gives area 0, 7 / 6 gives area 1.
    return RunUntilScene(QVSceneManager::ZooScenePrefix + std::to_string(zooIndex / 6));
}

ZooManager* ZooTripTest::driver() const { return ZooManager::Instance(); }
ZooUIManager* ZooTripTest::zooUi() const { return ZooUIManager::Instance(); }
Chuan* ZooTripTest::boat() const { return driver() ? driver()->chuan.get() : nullptr; }

void ZooTripTest::TapWorld(glm::vec3 world) {
    Camera* camera = driver()->zooCamera.get();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = camera->WorldToScreenPoint(world);
    // A point behind the camera still projects to some x and y, so depth is checked before
    // tapping.
    ASSERT_GT(at.z, 0.0f);
    h->Tap(at.x, at.y);
}

void ZooTripTest::TapBoat(bool counter) {
    Chuan* chuan = boat();
    ASSERT_NE(chuan, nullptr);
    GameObject* target = chuan->gameObject();
    // The sign `jindu` is used while it is active, otherwise the marker `newTrans`.
    if (counter) target = chuan->jindu && chuan->jindu->ActiveSelf() ? chuan->jindu.get() : chuan->newTrans.get();
    ASSERT_NE(target, nullptr);
    const glm::vec3 point = target->transform()->Position() + glm::vec3(0.0f, counter ? 1.4f : 0.9f, 0.0f);
    // The place on the camera line where the point shows nearest the middle of the screen.
    Camera* camera = driver()->zooCamera.get();
    ASSERT_NE(camera, nullptr);
    float best = 0.0f, bestOff = 1e9f;
    for (float c = -1.0f; c <= 42.0f; c += 0.25f) {
        camera->transform()->localPosition = ZooManager::calculZooCameraPos(c);
        const glm::vec3 at = camera->WorldToScreenPoint(point);
        const float off = std::abs(at.x - Screen::width() * 0.5f) + std::abs(at.y - Screen::height() * 0.5f);
        // `off` adds the horizontal and vertical distances: 30 right and 40 up gives 70. Ties keep
        // the earlier position.
        if (at.z > 0.0f && off < bestOff) {
            best = c;
            bestOff = off;
        }
    }
    camera->transform()->localPosition = ZooManager::calculZooCameraPos(best);
    // Lets a frame run with the camera at its chosen place before the tap.
    h->RunFrames(1);
    TapWorld(point);
}

void ZooTripTest::TapButton(Button* button) {
    ASSERT_NE(button, nullptr);
    // A hidden button still has a rectangle, so this fails here instead of tapping whatever else
    // is there.
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy());
    const glm::vec2 at = button->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
    h->Tap(at.x, at.y);
}

void ZooTripTest::TapElement(GameObject* element) {
    ASSERT_NE(element, nullptr);
    TapButton(element->GetComponentInChildren<Button>());
}

}  // namespace zoo_trip_test
