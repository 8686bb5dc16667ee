#include "level/GameManager.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "events/EventManager.hpp"
#include "level/AttactBallAnimation.hpp"
#include "level/Ball.hpp"
#include "level/BallPool.hpp"
#include "level/GameModel.hpp"
#include "level/ShapeRecords.hpp"
#include "level/ShotRules.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/PageSwitcher.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Input.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/KLOVADManager.hpp"
#include "services/SoundManager.hpp"

namespace {

GameManager* liveGameManager = nullptr;

constexpr float kSlideThreshold = 3.0f;   // pixels², squared movement a frame that turns the model
constexpr float kPixelsPerDegree = 3.0f;  // a drag turns the model one degree per 3 pixels
constexpr float kShotFlight = 0.5f;       // seconds the shot flies before the patch colours
constexpr float kColorBarWait = 0.2f;     // seconds after the start of play before taps shoot
constexpr float kReduceDuration = 0.5f;   // how much sooner than the wave's end the recount runs
constexpr int kRedrawTries = 100;         // the redraw gives up so a one-colour list cannot hang

// The "ball" layer's mask. The layer is named by the first ball made; naming it here as well
// keeps the mask right when it is read before the pool has made any ball.
int ballMask() {
    int layer = platform::Layers::AddLayer("ball");
    return layer < 0 ? 0 : 1 << layer;
}

float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

PageSwitcher* ui() { return PageSwitcher::Instance(); }

void changePage(MenuPages page) {
    if (PageSwitcher* manager = ui()) manager->ChangePage(page, "unknow");
}

SoundManager* sound() { return SoundManager::Instance(); }

// The model's name as the stage line gives it ("Mesh_Sphere", "Animal").
std::string modelTypeName(ModelType type) {
    return type == ModelType::Animal ? std::string("Animal") : level::ShapeName(type);
}

}  // namespace

GameManager* GameManager::Instance() { return liveGameManager; }

void GameManager::Awake() {
    // A release shows none of the game's progress lines; faults and bad content are still
    // named, through LogLine.
    platform::SetDebugLinesEnabled(false);
    if (!liveGameManager) liveGameManager = this;
}

void GameManager::OnDestroy() {
    if (liveGameManager == this) liveGameManager = nullptr;
}

// ---- Properties -----------------------------------------------------------------------------------

void GameManager::SetProgressPercent(float value) {
    progressPercent = value;
    // The one place IsComplete is written: the progress falls only when a level begins (to 0),
    // so the level is won exactly while its progress is 100.
    IsComplete = value == 100.0f;
    EventManager::Instance().OnPercentChange.Raise(value);
}

void GameManager::SetPlayerBallNum(int value) {
    playerBallNum = value;
    EventManager::Instance().OnPlayerBallNumChange.Raise(value);
}

void GameManager::SetCurrentColorId(int value) {
    currentColorId = value;
    EventManager::Instance().OnCurrentColorChange.Raise(value);
}

void GameManager::SetNextColorId(int value) {
    nextColorId = value;
    EventManager::Instance().OnNextColorChange.Raise(value);
}

bool GameManager::SetPercent(float colorPercent) {
    const level::ShareOffer offer = level::OfferShare(progressPercent, colorPercent);
    if (!offer.taken) return false;
    SetProgressPercent(colorPercent);
    if (offer.wins) SetProgressPercent(100.0f);
    return true;
}

// ---- Start-up ---------------------------------------------------------------------------------------

void GameManager::Start() {
    platform::DebugLine("GameManager start");
    GameModel* model = GameModel::Instance();
    if (!model) {
        platform::LogLine("GameManager: the scene has no ball model; nothing to play");
        return;
    }
    if (model->InitType == "first") {
        IsBlockedTouch = true;
        initLoad([this] {
            platform::DebugLine("GameManager load Complete");
            ApplicationModel::MarbeloStart();
            DeadCount = 0;
            showModelObject();
            GameInit([] { changePage(MenuPages::HomePage); });
        });
    } else if (model->InitType == "home") {
        // Back from the zoo entered from the home page: the model left behind shows again as it was.
        model->ReSetBallColor();
        zooToMain();
        showModelObject();
        changePage(MenuPages::HomePage);
    } else {
        // Back from the zoo entered from the win page: the next level is prepared first.
        zooToMain();
        if (PageSwitcher* manager = ui()) manager->GameNumHide();
        GameInit([] { changePage(MenuPages::HomePage); });
    }
}

void GameManager::initLoad(std::function<void()> callback) {
    if (PageSwitcher* manager = ui()) manager->LoadingShow();
    StartSequence(waitForInitLoad(std::move(callback)));
}

platform::Sequence GameManager::waitForInitLoad(std::function<void()> callback) {
    ApplicationModel::loadOrInit();
    ballLayerMask = ballMask();
    EventManager::Instance().onLoadingChange.Raise(50);
    co_await platform::Wait(0.5f);

    // The warm-up raises its own percents (55, 70, one a step, 95).
    if (BallPool* pool = BallPool::Instance()) co_await pool->asyncGeneratePoolBalls();

    if (GameModel* model = GameModel::Instance()) {
        model->InitNormalShapeModel();
        model->InitOthers(waterTrans.get(), winEff.get());
    }
    EventManager::Instance().onLoadingChange.Raise(99);
    co_await platform::Wait(0.5f);

    if (PageSwitcher* manager = ui()) manager->LoadingHide();
    if (GameModel* model = GameModel::Instance()) {
        model->InitType = "home";
        model->gameObject()->DontDestroyOnLoad();
    }
    if (callback) callback();
}

void GameManager::zooToMain() {
    if (PageSwitcher* manager = ui()) {
        manager->RefreshGameBg();
        manager->ZooLoadingHide([] {
            if (ApplicationModel::IsLoveIt == 0 && ApplicationModel::CouldShowRate) {
                if (PageSwitcher* m = ui()) m->LovePopUpShow();
            }
        });
    }
    ballLayerMask = ballMask();
    beginLevelState();
    dealNewQueue();
    hideShotBall();
    if (GameModel* model = GameModel::Instance()) model->InitOthers(waterTrans.get(), winEff.get());
}

// ---- Levels -------------------------------------------------------------------------------------

void GameManager::beginLevelState() {
    IsBlockedTouch = true;
    IsModelAction = false;
    SetProgressPercent(0.0f);  // IsComplete false with it
    IsColoring = false;
    if (ApplicationModel::CurrentLevel == 0) {
        // A stage begins; on levels 1 and 2 the shots left and the revive state carry on.
        IsRevived = false;
        SetPlayerBallNum(ApplicationModel::GetStartBallNumCurrent());
    }
}

void GameManager::GameInit(std::function<void()> callback) {
    beginLevelState();
    if (PageSwitcher* manager = ui()) manager->RefreshGameBg();
    hideShotBall();

    GameModel* model = GameModel::Instance();
    if (!model) return;
    platform::ObjectRef<GameManager> self(this);
    model->InitGameModel(gameCamera.get(), [this, self, callback] {
        if (PageSwitcher* manager = ui()) manager->LoadingHide();
        dealNewQueue();
        IsModelAction = true;
        showModelObject();
        if (GameModel* m = GameModel::Instance()) {
            m->StartFall([self, callback] {
                GameManager* driver = self.get();
                if (!driver) return;
                driver->IsModelAction = false;
                if (callback) callback();
            });
        }
    });
    platform::DebugLine(std::to_string(ApplicationModel::CurrentStage) + "-" +
                      std::to_string(ApplicationModel::CurrentLevel) + "-" +
                      modelTypeName(ApplicationModel::CurrentModelType));
}

void GameManager::GameStart() {
    EventLogManager::Instance().LogGameStart();
    if (PageSwitcher* manager = ui()) manager->GameNumShow();
    changePage(MenuPages::InGamePage);
    StartSequence(waitForColorBar());
}

platform::Sequence GameManager::waitForColorBar() {
    // The model can be turned at once; taps shoot only after the colour bar has settled.
    IsColoring = true;
    IsBlockedTouch = false;
    co_await platform::Wait(kColorBarWait);
    IsColoring = false;
}

// ---- Pointer ------------------------------------------------------------------------------------

void GameManager::Update() { gameCheckInput(); }

void GameManager::gameCheckInput() {
    using platform::Input;
    glm::vec2 pointer2 = Input::mousePosition();
    glm::vec3 pointer(pointer2, 0.0f);
    // A press that began on the interface belongs to its buttons (the in-level settings button
    // sits over the model): it neither turns the model nor shoots.
    const bool onInterface = Input::PressBeganOnInterface();
    if (Input::GetMouseButtonDown(0)) {
        if (WaitToTap && !ifPointOnSomeBtn()) {
            GameStart();
            WaitToTap = false;
        }
        mouseDownPos = pointer;
        previousPosition = pointer;
        previousTime = platform::Time::realtimeSinceStartup();
        dragging = true;
    }
    if (dragging) {
        offset = pointer - previousPosition;
        previousPosition = pointer;
        if (!IsBlockedTouch && !onInterface && glm::dot(offset, offset) > kSlideThreshold) doSlide(offset);
    }
    if (Input::GetMouseButtonUp(0)) {
        dragging = false;
        bool shortTap =
            level::IsTap(glm::vec2(mouseDownPos), pointer2, platform::Time::realtimeSinceStartup() - previousTime);
        if (!IsBlockedTouch && !IsColoring && !onInterface && shortTap) checkAttact();
    }
}

bool GameManager::ifPointOnSomeBtn() const {
    // Any element that takes taps keeps the press from starting the level, not only buttons and
    // what holds them: a popup's dimmed backdrop over the home page (settings, sign-in) takes the
    // taps meant for the scene beneath it, so a tap beside the card must not start play under the
    // popup. The home page's own pictures and labels take no taps, so a press anywhere on the
    // page that is not on a button still starts. Decided where the press began.
    return platform::Input::PressBeganOnInterface();
}

void GameManager::doSlide(glm::vec3 slideOffset) {
    GameModel* model = GameModel::Instance();
    platform::GameObject* wrap = model ? model->RotateWrap.get() : nullptr;
    if (!wrap) return;
    float yaw = gameCamera ? gameCamera->transform()->EulerAngles().y : 0.0f;
    float yawRadians = glm::radians(yaw);
    // The camera's horizontal right axis, in this engine's terms for its yaw.
    glm::vec3 cameraRight(std::cos(yawRadians), 0.0f, -std::sin(yawRadians));
    platform::Transform* t = wrap->transform();
    // The layout turns about sign(dy)·right and then about (0, -sign(dx), 0), in a left-handed
    // world; mirrored into this one each turn changes sign, so a drag up tips the front up and a
    // drag to the right swings the front to the right.
    float dx = slideOffset.x;
    float dy = slideOffset.y;
    if (dy != 0.0f) t->Rotate(-signOf(dy) * cameraRight, std::fabs(dy) / kPixelsPerDegree, true);
    if (dx != 0.0f) t->Rotate(glm::vec3(0.0f, signOf(dx), 0.0f), std::fabs(dx) / kPixelsPerDegree, true);
}

// ---- A shot -------------------------------------------------------------------------------------

void GameManager::checkAttact() {
    platform::Camera* camera = gameCamera ? gameCamera->GetComponent<platform::Camera>() : nullptr;
    GameModel* model = GameModel::Instance();
    if (!camera || !model) return;
    Ball* target = level::AimedBall(*camera, platform::Input::mousePosition(), ballLayerMask, *model,
                                    ApplicationModel::IsAnimalStage());
    if (target) attactTheBall(target);
}

void GameManager::attactTheBall(Ball* ball) {
    SetPlayerBallNum(PlayerBallNum() - 1);
    StartSequence(attactWaitAndDoColoring(platform::ObjectRef<Ball>(ball), {}));
}

platform::Sequence GameManager::attactWaitAndDoColoring(platform::ObjectRef<Ball> ball,
                                                        std::function<void()> callback) {
    const int shotColor = CurrentColorId();
    SetCurrentColorId(NextColorId());  // the colour bar shifts
    IsBlockedTouch = true;
    const bool isSameColor = ball && ball->ColorId() == shotColor;
    platform::GameObject* shot = attactBallAnimation.get();
    if (AttactBallAnimation* flight = shot ? shot->GetComponent<AttactBallAnimation>() : nullptr; flight && ball) {
        // The shot arrives the size of the model's balls, whatever this level's scale.
        flight->animalBallExample = ball->gameObject();
        flight->DoAttact(ball.get(), shotColor, kShotFlight, {});
    }
    co_await platform::Wait(kShotFlight);

    // The model can be turned again while it colours.
    IsBlockedTouch = false;
    GameModel* model = GameModel::Instance();
    if (!model || !ball) co_return;
    GameModel::RingList rings = model->MarkColorLst(ball.get(), shotColor);
    platform::ObjectRef<Ball> beginBall = rings.empty() || rings.front().empty() ? ball.get() : rings.front().front();
    IsColoring = true;
    platform::ObjectRef<GameManager> self(this);
    model->Coloring(std::move(rings), kReduceDuration, isSameColor, [self, beginBall, callback] {
        GameManager* driver = self.get();
        if (!driver) return;
        driver->IsColoring = false;
        // The recount offers its shares to SetPercent, which decides IsComplete.
        if (GameModel* m = GameModel::Instance()) m->RefreshGameModel();
        driver->prepareForNextAttact(beginBall.get());
        if (callback) callback();
    });
}

void GameManager::prepareForNextAttact(Ball* beginBall) {
    if (IsComplete) {
        if (PlayerBallNum() != 0 || !ApplicationModel::IsNormalStage() || ApplicationModel::CurrentLevel > 1) {
            GameModel* model = GameModel::Instance();
            IsModelAction = true;
            IsColoring = true;
            platform::ObjectRef<GameManager> self(this);
            auto done = [self] {
                GameManager* driver = self.get();
                if (!driver) return;
                driver->IsColoring = false;
                driver->IsBlockedTouch = true;
                driver->DoComplete();
            };
            if (model)
                model->CompleteFall(beginBall, done);
            else
                done();
            return;
        }
        // Levels 0 and 1 of a normal stage won with the last shot: the next level would start
        // with none, so this counts as running out of shots.
    } else if (PlayerBallNum() != 0) {
        nextColorSet();
        return;
    }
    IsBlockedTouch = true;
    if (IsRevived)
        Dead();
    else
        ReviveShow();
}

// ---- Shot queue ---------------------------------------------------------------------------------

int GameManager::GetRandomColorIdByCurrentLst() {
    GameModel* model = GameModel::Instance();
    std::vector<int> colors = model ? model->GetCurrentColorLst() : ApplicationModel::GetOrignColorIdLst();
    if (colors.empty()) return 0;
    return colors[size_t(platform::RandomRange(0, int(colors.size())))];
}

void GameManager::nextColorSet() {
    int c = GetRandomColorIdByCurrentLst();
    // colorIdRecord still holds the shot just fired and the colour now in hand: a third of the
    // same colour in a row is drawn again.
    for (int cnt = 0; cnt < kRedrawTries && colorIdRecord[0] == colorIdRecord[1] && c == colorIdRecord[0]; ++cnt) {
        platform::DebugLine("cnt: " + std::to_string(cnt));
        c = GetRandomColorIdByCurrentLst();
    }
    SetNextColorId(c);
    colorIdRecord = {CurrentColorId(), NextColorId()};
}

void GameManager::dealNewQueue() {
    SetCurrentColorId(GetRandomColorIdByCurrentLst());
    SetNextColorId(GetRandomColorIdByCurrentLst());
    colorIdRecord = {CurrentColorId(), NextColorId()};
}

// ---- Outcomes -----------------------------------------------------------------------------------

void GameManager::DoComplete() {
    if (SoundManager* s = sound()) s->SetSpreadOrign();
    if (PageSwitcher* manager = ui()) manager->GameNumFreshLevel();
    if (ApplicationModel::IsNormalStage() && ApplicationModel::CurrentLevel < 2) {
        ApplicationModel::NextLevel();
        if (SoundManager* s = sound()) s->PlayLevelFinish();
        changePage(MenuPages::LevelFinish);
        return;
    }
    doEndAction([] { changePage(MenuPages::WinPage); });
}

void GameManager::doEndAction(std::function<void()> callback) {
    IsModelAction = true;
    platform::ObjectRef<GameManager> self(this);
    auto done = [self, callback] {
        GameManager* driver = self.get();
        if (!driver) return;
        driver->IsModelAction = false;
        if (callback) callback();
    };
    GameModel* model = GameModel::Instance();
    if (!model) {
        done();
        return;
    }
    if (ApplicationModel::IsAnimalStage())
        model->DoAnimalAction(done);
    else
        model->DoNormalAction(done);
}

void GameManager::ReviveShow() {
    if (KLOVADManager::Instance().IsRewardReady("game_revive", "default")) {
        EventLogManager::Instance().LogGameRevivePageShow();
        changePage(MenuPages::ReveivePage);
    } else {
        Dead();
    }
}

void GameManager::Dead() {
    DeadCount += 1;
    if (GameModel* model = GameModel::Instance()) model->DeadDispear();
    if (SoundManager* s = sound()) {
        s->PlayGameFail();
        s->SetSpreadOrign();
    }
    ApplicationModel::CurrentLevel = 0;  // a lost level restarts its stage
    changePage(MenuPages::FailPage);
}

void GameManager::GameContinue() {
    IsRevived = true;
    SetPlayerBallNum(reviveBallNum);
    if (PageSwitcher* manager = ui()) manager->ReviveAddBallPopUpShow(reviveBallNum);
    dealNewQueue();
    changePage(MenuPages::InGamePage);
    StartSequence(waitForColorBar());
}

void GameManager::GameSkip() {
    // On a normal stage the stage is left as if its last level was won.
    if (ApplicationModel::IsNormalStage()) ApplicationModel::CurrentLevel = 2;
    ApplicationModel::NextLevel();
    DeadCount = 0;
    GameInit([] { changePage(MenuPages::HomePage); });
}

void GameManager::BackHome() {
    IsBlockedTouch = true;
    if (GameModel* model = GameModel::Instance()) model->DeadDispear();
    if (SoundManager* s = sound()) s->SetSpreadOrign();
    EventLogManager::Instance().LogGameFinish(false, "back", 0);
    ApplicationModel::CurrentLevel = 0;
}

// ---- Helpers ------------------------------------------------------------------------------------

void GameManager::showModelObject() {
    GameModel* model = GameModel::Instance();
    if (model && !model->gameObject()->ActiveSelf()) model->gameObject()->SetActive(true);
}

void GameManager::hideShotBall() {
    if (platform::GameObject* shot = attactBallAnimation.get()) shot->SetActive(false);
}
