#pragma once
// The level driver as the pages see it: the entry points through which a page hands play back
// (prepare the next model, start, revive, lose, skip, abandon) and the few values of the driver
// a page reads or sets. The game scene fills these hooks from its GameManager (and the ball
// model's InitType) when it is built; every page of the scene holds the same driver. A hook
// left empty makes its operation do nothing (a getter answers 0).
#include <functional>
#include <string>

namespace menus {

struct LevelDriver {
    // GameManager.GameInit: prepares the current level's model; runs the callback once its start
    // fall is over (after GameInit returns). The callback may be empty.
    std::function<void(std::function<void()> modelReady)> GameInit;
    // GameManager.GameStart: play on the prepared model; the driver changes to the in-game page.
    std::function<void()> GameStart;
    // GameManager.GameContinue: the revive's extra shots, back to play.
    std::function<void()> GameContinue;
    // GameManager.Dead: the level is lost; the driver changes to the fail page.
    std::function<void()> Dead;
    // GameManager.GameSkip: the level counts as passed; the driver goes back to the home page.
    std::function<void()> GameSkip;
    // GameManager.BackHome: abandons the level (the caller then prepares the next model).
    std::function<void()> BackHome;
    // GameManager.WaitToTap := value (while true, a press off the buttons starts the level).
    std::function<void(bool waiting)> SetWaitToTap;
    // GameManager.IsBlockedTouch := value (turning the model and shooting blocked).
    std::function<void(bool blocked)> SetBlockedTouch;
    // GameManager.DeadCount: levels lost since start-up or the last skip.
    std::function<int()> DeadCount;
    // GameManager.ReviveBallNum: shots a revive gives.
    std::function<int()> ReviveBallNum;
    // GameManager.PlayerBallNum: shots left.
    std::function<int()> PlayerBallNum;
    // GameManager.CurrentColorId: the colour id of the shot in hand.
    std::function<int()> CurrentColorId;
    // GameModel.InitType := value ("home" or "win": how the game scene starts after the zoo).
    std::function<void(const std::string& initType)> SetInitType;

    // The operations, each doing nothing (or answering 0) while its hook is empty.
    void CallGameInit(std::function<void()> modelReady) const;
    void CallGameStart() const;
    void CallGameContinue() const;
    void CallDead() const;
    void CallGameSkip() const;
    void CallBackHome() const;
    void CallSetWaitToTap(bool waiting) const;
    void CallSetBlockedTouch(bool blocked) const;
    int GetDeadCount() const;
    int GetReviveBallNum() const;
    int GetPlayerBallNum() const;
    int GetCurrentColorId() const;
    void CallSetInitType(const std::string& initType) const;
};

}  // namespace menus

#include <memory>

namespace menus {

// The driver a page holds, or an empty one (every operation doing nothing) when it holds none.
const LevelDriver& DriverOf(const std::shared_ptr<LevelDriver>& driver);

}  // namespace menus
