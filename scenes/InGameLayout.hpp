#pragma once
// The in-level interface of the game scene, laid out on the 1080 x 1920 canvas with the
// tall-screen rule (the top elements 60 lower on a screen taller than 1.93 times its width): the
// level-number display at the top, the settings button at the top left, the stage banner in the
// middle, the few-shots warning round the screen's edge, and the colour bar at the bottom with
// its two balls drawn as 3D balls by the interface ball camera. Pictures come from the game's own
// painter in the loading screen's look.
#include "platform/scene/Object.hpp"

class AttactBallAnimation;
class FinishAnimalPercentController;
class FinishStagePercentController;
class GameNumController;
class InGamePage;
class SkinController;
class UIColorController;

namespace platform {
class Camera;
class GameObject;
class Transform;
}  // namespace platform

namespace scenes {

// The layer of the balls shown in the interface; the main camera leaves it out.
inline constexpr const char* kInterfaceBallLayer = "UIBall";
// The layer number of kInterfaceBallLayer (named on first use).
int InterfaceBallLayer();
// The layer of the balls shown on the pages (the revive page's ball), drawn over the pages.
inline constexpr const char* kPageBallLayer = "UIPageBall";
int PageBallLayer();

// A holder for a ball model shown in the interface: an object on `layer` under `parent` whose
// local scale is the ball's `diameter` in canvas units (the skin slot's instance goes inside).
platform::GameObject* CreateInterfaceBallHolder(const char* name, platform::Transform* parent, float diameter,
                                                int layer);

struct InGamePageParts {
    InGamePage* page = nullptr;               // on the page root (active); its container shows and hides
    UIColorController* colorBar = nullptr;
    GameNumController* gameNum = nullptr;     // starts hidden: the page switcher shows it for a level
    platform::GameObject* currentSkin = nullptr;  // the bar's ball models (skin slots 1 and 2)
    platform::GameObject* nextSkin = nullptr;
    platform::GameObject* settingButton = nullptr;
};

// Canvas units from the top of the screen (below the tall-screen shift) that the level-number
// display's stage name and badge take; the win and fail pages show them there over the scene.
inline constexpr float kLevelDisplayHeight = 270.0f;

// The in-level page under `canvas` (a root canvas), hidden, with the level-number display beside
// it. The settings button calls InGamePage::OnSettingBtnClick.
InGamePageParts CreateInGamePage(platform::Transform* canvas);

// The orthographic camera that draws the interface's balls of `layer` (InterfaceBallLayer when
// negative) over the canvases of sortingOrder up to `interfaceOrder` (screen pixels as world
// units, following the screen's size).
platform::Camera* CreateInterfaceBallCamera(int interfaceOrder = 0, int layer = -1);

// The flying shot under `mainCamera`: launched from low in the middle of the view, with its ball
// model (skin slot 0), the burst, and `modelBall` (any ball of the model) for its arrival size.
AttactBallAnimation* CreateAttactBall(platform::Transform* mainCamera, platform::GameObject* modelBall);

// The skin applier with the game's nine skins over its four slots: 0 a holder inside the shot,
// 1 and 2 the holders of the bar's current and next balls, 3 `reviveBall` (the revive page's
// ball holder; may be null). The plain ball models of the shot and the bar give way to the skin's
// instances, built on the applier's first frame; the displays paint them through
// SkinController::Instance().
SkinController* CreateSkinController(AttactBallAnimation* shot, const InGamePageParts& page,
                                     platform::GameObject* reviveBall);


// The win and fail pages' progress displays, under `parent` at its centre (the pages place them):
// the way to the next boss (a track 700 wide with its five nodes), and the current animal's
// completion (its pictures from AnimalCutMine, in the animal table's order; an animal whose
// pictures cannot be read shows no completion), both in the in-level page's look.
FinishStagePercentController* CreateFinishStagePercent(platform::Transform* parent);
FinishAnimalPercentController* CreateFinishAnimalPercent(platform::Transform* parent);
// Both displays of a win or fail page under `parent`, centred at heights `stageY` (the way to the
// next boss) and `animalY` (the animal's completion), set as the page's `stage` and `animal`.
void CreateFinishDisplays(platform::Transform* parent, float stageY, float animalY,
                          platform::ObjectRef<FinishStagePercentController>& stage,
                          platform::ObjectRef<FinishAnimalPercentController>& animal);

}  // namespace scenes
