#pragma once
// What the in-level displays read of the level driver when they are shown (between shows they
// follow its events). The scene wires these to GameManager::Instance; a getter left empty reads
// 0 or false. Kept until replaced or until the process-wide records are reset.
#include <functional>

namespace hud {

struct LevelDriverView {
    std::function<int()> PlayerBallNum;    // shots left
    std::function<int()> CurrentColorId;   // colour id of the next shot
    std::function<int()> NextColorId;      // colour id of the shot after it
    std::function<bool()> IsModelAction;   // the model is falling or turning into place
    std::function<bool()> IsBlockedTouch;  // input is blocked (a shot in flight, a page change)
    std::function<bool()> IsColoring;      // a colouring wave runs
    std::function<bool()> IsLevelComplete; // the level is won or lost
};

// Makes `view` the driver the displays read.
void SetLevelDriverView(LevelDriverView view);
// The driver view in use (empty getters until one is set).
const LevelDriverView& LevelDriver();

// The getters, reading 0 / false when empty.
int DriverPlayerBallNum();
int DriverCurrentColorId();
int DriverNextColorId();
// Whether the driver is busy: acting model, blocked touch, colouring or a finished level.
bool DriverIsBusy();

}  // namespace hud
