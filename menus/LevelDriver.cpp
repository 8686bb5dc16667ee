/*
 * Passes a page's requests on to the hooks the game scene has filled in. Each operation tests its
 * hook first, because calling an empty std::function throws std::bad_function_call. DriverOf does
 * the same for the driver itself, so pages can call through it without a null check.
 */
#include "menus/LevelDriver.hpp"

#include <utility>

namespace menus {

void LevelDriver::CallGameInit(std::function<void()> modelReady) const {
    if (GameInit) GameInit(std::move(modelReady));
}

void LevelDriver::CallGameStart() const {
    if (GameStart) GameStart();
}

void LevelDriver::CallGameContinue() const {
    if (GameContinue) GameContinue();
}

void LevelDriver::CallDead() const {
    if (Dead) Dead();
}

void LevelDriver::CallGameSkip() const {
    if (GameSkip) GameSkip();
}

void LevelDriver::CallBackHome() const {
    if (BackHome) BackHome();
}

void LevelDriver::CallSetWaitToTap(bool waiting) const {
    if (SetWaitToTap) SetWaitToTap(waiting);
}

void LevelDriver::CallSetBlockedTouch(bool blocked) const {
    if (SetBlockedTouch) SetBlockedTouch(blocked);
}

int LevelDriver::GetDeadCount() const { return DeadCount ? DeadCount() : 0; }

int LevelDriver::GetReviveBallNum() const { return ReviveBallNum ? ReviveBallNum() : 0; }

int LevelDriver::GetPlayerBallNum() const { return PlayerBallNum ? PlayerBallNum() : 0; }

int LevelDriver::GetCurrentColorId() const { return CurrentColorId ? CurrentColorId() : 0; }

void LevelDriver::CallSetInitType(const std::string& initType) const {
    if (SetInitType) SetInitType(initType);
}

}  // namespace menus

namespace menus {

const LevelDriver& DriverOf(const std::shared_ptr<LevelDriver>& driver) {
    // One shared driver with empty hooks stands in for null. In the other case the reference
    // points into the caller's shared_ptr, so that pointer must outlive its use.
    static const LevelDriver none;
    return driver ? *driver : none;
}

}  // namespace menus
