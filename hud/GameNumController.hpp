#pragma once
// The top display of a level: the stage name, the three level markers of a normal stage (done,
// to come, and the one being played) and the colouring progress, a percentage that counts up to
// each new value the level driver raises. Every percent event adds one more counting monitor
// (one step a frame each), so the count speeds up as a level goes on; hiding the display ends
// them all. One instance: the first made claims GameNumController::Instance.
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class GameNumController : public platform::Behaviour {
public:
    static constexpr int kLevelsPerStage = 3;
    static constexpr float kRussianStageFontSize = 65.0f;
    static constexpr float kPulseSeconds = 0.15f;         // each way of a marker's pulse
    static constexpr float kCurrentPulseDelaySeconds = 0.3f;

    // The live display, or null.
    static GameNumController* Instance();

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Text> currentStage;   // the stage name
    platform::ObjectRef<platform::Text> specialStage;   // "boss stage" / "toy stage" label
    // The pill behind that label, shown with it: coloured words alone cannot stand out from
    // every stage's sky.
    platform::ObjectRef<platform::GameObject> specialBadge;
    platform::ObjectRef<platform::GameObject> level;    // the level row
    // The markers by level index (three each): to come, done; and the one being played.
    std::vector<platform::ObjectRef<platform::GameObject>> undoneLevelLst;
    std::vector<platform::ObjectRef<platform::GameObject>> doneLevelLst;
    platform::ObjectRef<platform::GameObject> currentLevel;
    platform::ObjectRef<platform::Text> percentText;
    platform::ObjectRef<platform::GameObject> down;     // the progress bar's background
    platform::ObjectRef<platform::Image> normalUp;      // fill pictures (filled images)
    platform::ObjectRef<platform::Image> animalUp;
    platform::ObjectRef<platform::Image> up;            // the fill in use
    // A light band behind the display, shown over the win and fail pages only: there the scene
    // behind the words may be any stage's sky, and the page's counter shares the band.
    platform::ObjectRef<platform::GameObject> plate;

    // ---- State --------------------------------------------------------------------------------
    int currentDespPercent = 0;  // the percent shown
    int targetDespPercent = 0;   // the percent to reach

    // Claims the instance; subscribes percentChange for the times the display is active.
    void Awake() override;
    void OnDestroy() override;

    // initStage, initPercent, initLevel, then shows the display without its band. A level start
    // calls it.
    void Init();
    // Marks the level just won as done and pulses the bar and the markers (normal stages only).
    void FreshLevel();
    // The stage name alone on its band: initStage, the fill hidden, HideLevel. The win and fail
    // pages call it.
    void OnlyShowStage();
    // Hides the bar's background and the level row.
    void HideLevel();
    // The handler of the percent event: the target becomes `to` rounded down, and one more
    // monitor starts counting towards it.
    void percentChange(float to);

    void initStage();
    void initPercent();
    void initLevel();

private:
    void drawLevels(int current);
    void showPercent();
    platform::Sequence monitor();
};

namespace hud {

// The count-up's step for a remaining difference `d` (> 0): 1 below 5; else a random whole
// number from 0..5 (d 5 to 19), 5..10 (20 to 49), 10..20 (50 to 99), 10..100 (100 to 499) or
// 100..499 (500 on), both ends included, at most d.
int PercentStep(int d);

}  // namespace hud
