#pragma once
// The level driver: the one scene object of the game scene that runs play. It does the scene's
// start-up (the first loading sequence, or the return from the zoo), prepares each level through
// the ball model (GameModel::Instance), reads the pointer every frame (a drag turns the model, a
// short tap shoots), runs a shot from launch to the end of its colouring, keeps the shot queue
// (the colour in hand and the one after it), the shots left and the level's progress, and
// decides every shot's outcome: play on, level complete (level-finish page, or the win page after
// the end motion), or out of shots (revive offer or fail page). The pages call back into it.
//
// Created again with each game scene; the first live one claims Instance(). The ball model
// outlives it and reaches the live driver through Instance() (the recount offers its shares to
// SetPercent); model motions call back into the driver only while it lives.
//
// Coordinates: the layout gives the drag axes in a left-handed world whose cameras look along
// +z; this engine is right-handed and looks along -z. doSlide converts them (turns about x and y
// change sign), so a drag to the right turns the model's front to the right on screen.
//
// Input flags are the only guard against overlapping actions; what a flag stops is dropped,
// never queued, and each stops only its own part:
// - IsBlockedTouch: the model neither turns nor shoots (a level being prepared, the pages
//   between levels, a shot's flight, the end action, out of shots);
// - IsColoring: taps do not shoot, the model still turns (a colouring, the win burst, the first
//   0.2 s of play);
// - IsModelAction (the model moves on its own): stops neither; it only keeps the in-level
//   settings button from taking taps, which also ignores them while either of the other two is
//   set. The motions that set it set one of the others as well.
#include <array>
#include <functional>

#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

class Ball;
class GameModel;

namespace platform {
class GameObject;
}  // namespace platform

class GameManager : public platform::Behaviour {
public:
    // The live driver, or nullptr: claimed by the first one created while none is live,
    // released when it is freed.
    static GameManager* Instance();

    // ---- Set up with the scene ----------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> gameCamera;  // aims the taps (a Camera on it)
    // The flying shot's object (its AttactBallAnimation launches each shot): hidden whenever a
    // level is prepared; its launch shows it again. Without one no flight is shown (the shot
    // still takes its 0.5 s).
    platform::ObjectRef<platform::GameObject> attactBallAnimation;
    int reviveBallNum = 5;                                 // shots a revive grants
    platform::ObjectRef<platform::GameObject> waterTrans;  // the water surface, for the model
    platform::ObjectRef<platform::GameObject> winEff;      // the win effect, for the model

    // ---- Run-time state (none is stored) ---------------------------------------------------------
    glm::vec3 mouseDownPos{0.0f};            // pointer at the last press, screen pixels
    glm::vec3 previousPosition{0.0f};        // pointer at the previous frame of a drag, pixels
    double previousTime = 0.0;               // real seconds since start-up at the last press
    glm::vec3 offset{0.0f};                  // pointer movement since the previous frame, pixels
    bool dragging = false;                   // a press is held
    bool IsBlockedTouch = false;             // turning and shooting are blocked
    bool IsColoring = false;                 // shooting is blocked (colouring, win burst, first 0.2 s)
    bool IsModelAction = false;              // the model moves on its own (start fall, win burst, end action)
    bool IsComplete = false;                 // the level is won: set by SetProgressPercent only
    bool IsRevived = false;                  // the revive of this stage is used
    bool WaitToTap = false;                  // the home page waits for a tap anywhere (set by the page)
    int DeadCount = 0;                       // levels lost since the first loading or the last skip
    int ballLayerMask = 0;                   // physics mask of layer "ball"
    std::array<int, 2> colorIdRecord{0, 0};  // [current, next] when the queue was last set

    // ---- Properties: each setter stores, then raises its event on the EventManager hub ----------
    float ProgressPercent() const { return progressPercent; }
    // Raises OnPercentChange(value); IsComplete becomes whether it is exactly 100.
    void SetProgressPercent(float value);
    int PlayerBallNum() const { return playerBallNum; }
    void SetPlayerBallNum(int value);  // raises OnPlayerBallNumChange
    int CurrentColorId() const { return currentColorId; }
    void SetCurrentColorId(int value);  // raises OnCurrentColorChange
    int NextColorId() const { return nextColorId; }
    void SetNextColorId(int value);  // raises OnNextColorChange
    int ReviveBallNum() const { return reviveBallNum; }

    // The recount's progress rule (level::OfferShare): a share (percent) below the progress is
    // refused (false). Else it becomes the progress; above 99 the progress then becomes exactly
    // 100, which completes the level. Each value taken raises OnPercentChange.
    bool SetPercent(float colorPercent);

    // ---- Entry points for pages and popups ---------------------------------------------------------
    // The pages call these through Instance(); they are virtual so that the pages' own tests can
    // stand a recording driver in for the real one.
    // Prepares the current level's model and runs `callback` once its start fall is over
    // (seconds later; not at all when the driver is gone by then).
    virtual void GameInit(std::function<void()> callback);
    // Starts play on the prepared model: the in-level page; taps shoot 0.2 s later.
    virtual void GameStart();
    // Revive: reviveBallNum shots, a new shot queue, back to play on the same model.
    virtual void GameContinue();
    // The level is lost: the balls shrink away, the stage restarts, the fail page shows.
    virtual void Dead();
    // The level counts as passed (a normal stage is left); the next level is prepared, then home.
    virtual void GameSkip();
    // Abandons the level (the settings popup's home button, before its GameInit).
    virtual void BackHome();

    // ---- Outcomes -----------------------------------------------------------------------------------
    // After the win burst: the level-finish page (levels 0 and 1 of a normal stage) or, after
    // the end motion, the win page.
    void DoComplete();
    // Out of shots: the revive offer when a revive video is ready, else Dead().
    void ReviveShow();
    // A uniformly random colour id of the model's current colour list.
    int GetRandomColorIdByCurrentLst();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void initLoad(std::function<void()> callback);
    platform::Sequence waitForInitLoad(std::function<void()> callback);
    void zooToMain();
    // A level's flags and progress back to their start; a new stage also gets its shots again.
    void beginLevelState();
    platform::Sequence waitForColorBar();
    void gameCheckInput();
    bool ifPointOnSomeBtn() const;
    void doSlide(glm::vec3 slideOffset);
    void checkAttact();
    void attactTheBall(Ball* ball);
    platform::Sequence attactWaitAndDoColoring(platform::ObjectRef<Ball> ball, std::function<void()> callback);
    void prepareForNextAttact(Ball* beginBall);
    void nextColorSet();
    void doEndAction(std::function<void()> callback);

    // Draws the colour in hand and the one after it afresh.
    void dealNewQueue();
    // Shows the ball model's object when it is hidden.
    void showModelObject();
    // The shot's object is hidden between levels.
    void hideShotBall();

    float progressPercent = 0.0f;
    int playerBallNum = 0;
    int currentColorId = 0;
    int nextColorId = 0;
};
