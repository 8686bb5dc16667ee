#pragma once
// What the ball model's tests share: a headless world with the colour table, a warmed-up ball
// pool of three rotation holders, the game camera, the tap collider, the animal holder, the
// sound service and the model itself, wired as the game scene wires them; and a level driver
// that never starts (disabled), there for the progress rule the recount reaches
// (GameManager::SetPercent, IsComplete).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "level/Ball.hpp"
#include "level/BallColor.hpp"
#include "level/BallPool.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "services/SoundManager.hpp"

namespace model_test {

// A box-collider animal: a root named `name` with one box per entry, at local scale `scale`.
inline platform::GameObject* MakeBoxAnimal(platform::Transform* parent, const std::string& name,
                                           const std::vector<std::pair<glm::vec3, glm::vec3>>& centreAndSize,
                                           float scale = 0.1f) {
    platform::GameObject* root = platform::GameObject::Create(name, parent);
    root->transform()->localScale = glm::vec3(scale);
    for (auto [centre, size] : centreAndSize) {
        auto* box = root->AddComponent<platform::BoxCollider>();
        box->center = centre;
        box->size = size;
    }
    return root;
}

inline platform::HarnessOptions Options(uint32_t seed, double frameTime, platform::HarnessOptions options = {}) {
    options.seed = seed;
    options.frameTime = frameTime;
    return options;
}

class ModelWorld {
public:
    explicit ModelWorld(uint32_t seed = 1, double frameTime = platform::HeadlessBackend::DefaultFrameTime,
                        platform::HarnessOptions options = {})
        : h(Options(seed, frameTime, std::move(options))) {
        level::RegisterBallTemplate();
        platform::SceneManager::RegisterScene("Model", [](platform::Scene&) {});
        h.Boot("Model");
        ApplicationModel::Init();

        colors = platform::GameObject::Create("BallColor")->AddComponent<BallColor>();
        level::SetUpBallColorMaterials(*colors);

        cameraObject = platform::GameObject::Create("GameCamera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->isMainCamera = true;
        camera->SetAspect(1080.0f / 1920.0f);

        platform::GameObject* root = platform::GameObject::Create("GameModel");
        pool = platform::GameObject::Create("BallPool", root->transform())->AddComponent<BallPool>();
        pool->pooledObject = level::CreateBall;
        pool->pooledAmount = 20;
        for (int i = 0; i < 3; ++i)
            pool->parentTransformLst.push_back(
                platform::GameObject::Create("RotateWrap" + std::to_string(i), root->transform()));
        bool warm = false;
        pool->StartSequence(pool->asyncGeneratePoolBalls([&warm] { warm = true; }));
        h.RunUntil([&warm] { return warm; }, 600);

        model = root->AddComponent<GameModel>();
        model->AnimalRote = platform::GameObject::Create("AnimalRote", root->transform());
        model->animalLightGo = platform::GameObject::Create("AnimalLight", root->transform());
        platform::GameObject* colliderObject = platform::GameObject::Create("ModelCollider", root->transform());
        colliderObject->SetLayer(platform::Layers::AddLayer("ball"));
        model->currentCollider = colliderObject->AddComponent<platform::MeshCollider>();
        winEffect = platform::GameObject::Create("WinEff");
        winEffect->SetActive(false);  // shown by the end action only
        model->InitOthers(nullptr, winEffect);
        model->InitNormalShapeModel();
        SoundManager::Install();
        // Claims Instance() as it wakes; disabled, it never runs the scene's start-up or reads
        // the pointer.
        manager = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetEnabled(false);
        // It switches the diagnostic lines off as it wakes, as a release does; the model's tests
        // read some of them.
        platform::SetDebugLinesEnabled(true);
    }

    // Builds the level given by the progress record's fields, as GameInit does.
    void Build(int stage, int level, ModelType type, int stageType = int(StageType::NormalStage), int difficulty = 1) {
        ApplicationModel::CurrentStage = stage;
        ApplicationModel::CurrentLevel = level;
        ApplicationModel::CurrentModelType = type;
        ApplicationModel::CurrentStageType = stageType;
        ApplicationModel::CurrentDifficulty = difficulty;
        manager->SetProgressPercent(0.0f);
        bool built = false;
        model->InitGameModel(cameraObject, [&built] { built = true; });
        EXPECT_TRUE(built);
    }

    // Runs the start fall to its end; false when it has not ended in 10 simulated seconds.
    bool Fall() {
        bool landed = false;
        model->StartFall([&landed] { landed = true; });
        return h.RunUntil([&landed] { return landed; }, int(10.0 / h.Backend().FrameTime()) + 1);
    }

    std::vector<int> ColorIds() const {
        std::vector<int> ids;
        for (Ball* ball : model->allBallLst) ids.push_back(ball->ColorId());
        return ids;
    }

    platform::SceneHarness h;
    BallColor* colors = nullptr;
    BallPool* pool = nullptr;
    GameModel* model = nullptr;
    platform::GameObject* cameraObject = nullptr;
    platform::Camera* camera = nullptr;
    platform::GameObject* winEffect = nullptr;
    GameManager* manager = nullptr;

    // Times the win sound has played.
    int WinSounds() { return h.Sound().Count("GAMEWIN"); }
};

}  // namespace model_test
