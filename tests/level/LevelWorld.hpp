#pragma once
// What the level driver's tests share: a headless game scene booted through the driver's own
// start-up, with the camera, the game scene's ball model (colour table, three rotation holders
// and its ball pool, the tap collider), a recording page switcher, an interface button over the model (the in-level settings
// button's place), a scripted revive video, and the driver wired to all of it. The shot's
// launches are recorded by the flying shot's stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "events/EventManager.hpp"
#include "level/AttactBallAnimation.hpp"
#include "level/Ball.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "scenes/MainScene.hpp"
#include "services/KLOVADManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"
#include "services/SoundManager.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"
#include "tests/support/RecordingPageSwitcher.hpp"

namespace level_test {

// One launch of the shot, as the driver asked for it.
struct Shot {
    Ball* target = nullptr;
    int colorId = 0;
    float duration = 0.0f;
    float at = 0.0f;  // game time
};

// The flying shot, recording each launch the driver makes instead of flying it.
class RecordingShot : public AttactBallAnimation {
public:
    std::vector<Shot>* shots = nullptr;

    void DoAttact(Ball* target, int colorId, float duration, std::function<void()>) override {
        shots->push_back({target, colorId, duration, platform::Time::time()});
    }
};

// Where the settings button sits over the model, canvas units from the centre (screen 1080 x
// 1920: pixels from the screen centre).
inline constexpr glm::vec2 kButtonOffset{0.0f, -260.0f};

class LevelWorld {
public:
    explicit LevelWorld(platform::HarnessOptions options = {}) : h(std::move(options)) {
        level::RegisterBallTemplate();
        auto provider = std::make_unique<ScriptedVideoProvider>();
        video = provider.get();
        KLOVADManager::Instance().SetProvider(std::move(provider));
        EventManager::Instance().onLoadingChange.Subscribe([this](int percent) {
            loading.push_back(percent);
            loadingAt.push_back(platform::Time::time());
        });
        platform::SceneManager::RegisterScene("MainScene", [this](platform::Scene&) { build(); });
        EXPECT_TRUE(h.Boot("MainScene"));
    }

    // Runs the first loading sequence and the first level's start fall, to the home page.
    bool RunToHome() {
        return h.RunUntil([this] { return ui && ui->pageChanges > 0 && ui->currentPageIndex == MenuPages::HomePage; },
                          3000);
    }

    // Prepares level `level` of stage `stage` (of `stageType`, shape `type`) through GameInit and
    // starts play on it; false when the start fall does not end within 10 simulated seconds.
    bool Play(int stage, int level, int stageType = int(StageType::NormalStage),
              ModelType type = ModelType::Mesh_Sphere) {
        ApplicationModel::CurrentStage = stage;
        ApplicationModel::CurrentLevel = level;
        ApplicationModel::CurrentStageType = stageType;
        ApplicationModel::CurrentModelType = type;
        bool ready = false;
        manager->GameInit([&ready] { ready = true; });
        if (!h.RunUntil([&ready] { return ready; }, 600)) return false;
        manager->GameStart();
        h.RunSeconds(0.25);
        return true;
    }

    // Runs until the shot in progress has coloured and play is open again.
    bool RunUntilReady() {
        return h.RunUntil([this] { return !manager->IsBlockedTouch && !manager->IsColoring; }, 600);
    }

    platform::Camera* Camera() const { return cameraObject->GetComponent<platform::Camera>(); }
    GameModel* Model() const { return GameModel::Instance(); }

    glm::vec2 ScreenOf(Ball* ball) const {
        return glm::vec2(Camera()->WorldToScreenPoint(ball->transform()->Position()));
    }

    // The ball of the model nearest to the camera: the model's front as the player sees it.
    Ball* FrontBall() const {
        Ball* front = nullptr;
        float nearest = 0.0f;
        for (Ball* ball : Model()->allBallLst) {
            float z = Camera()->WorldToScreenPoint(ball->transform()->Position()).z;
            if (!front || z < nearest) {
                front = ball;
                nearest = z;
            }
        }
        return front;
    }

    void TapBall(Ball* ball) {
        glm::vec2 at = ScreenOf(ball);
        h.Tap(at.x, at.y);
    }

    MenuPages Page() const { return ui->currentPageIndex; }
    glm::vec2 ButtonCentre() const { return menu_test::CentreOf(settingsButton); }

    platform::SceneHarness h;
    ScriptedVideoProvider* video = nullptr;
    std::vector<int> loading;
    std::vector<float> loadingAt;
    std::vector<Shot> shots;
    int settingsClicks = 0;

    platform::GameObject* cameraObject = nullptr;
    platform::GameObject* shotObject = nullptr;
    platform::Button* settingsButton = nullptr;
    test_support::RecordingPageSwitcher* ui = nullptr;
    GameManager* manager = nullptr;

private:
    void build() {
        SoundManager::Install();
        cameraObject = platform::GameObject::Create("GameCamera");
        auto* camera = cameraObject->AddComponent<platform::Camera>();
        camera->isMainCamera = true;

        // The model, its pool and colour table come with the first game scene and stay.
        if (!GameModel::Instance()) buildModel();

        platform::GameObject* canvas = menu_test::CanvasRoot();
        ui = platform::GameObject::Create("PageSwitcher")->AddComponent<test_support::RecordingPageSwitcher>();
        settingsButton = menu_test::MakeButton("SettingBtn", canvas->transform(), kButtonOffset,
                                               [this] { ++settingsClicks; }, {200.0f, 150.0f});

        shotObject = platform::GameObject::Create("AttactBall");
        shotObject->AddComponent<RecordingShot>()->shots = &shots;
        manager = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->gameCamera = cameraObject;
        manager->attactBallAnimation = shotObject;
        manager->reviveBallNum = 5;
    }

    // The game scene's own ball model, with a small pool: the models grow their holders by the
    // growth rule.
    void buildModel() { scenes::CreateBallModel(10); }
};

}  // namespace level_test
