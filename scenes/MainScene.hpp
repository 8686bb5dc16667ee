#pragma once
// The game scene "MainScene", built in code: the game camera over the water, the three stage
// backgrounds behind it, the ball model with its colour table and pool (made with the first game
// scene and kept), the level driver wired to the model, the in-level page with its colour bar and
// flying shot, the plain pages and the settings popup, the loading overlay, the scene switcher
// and the sound service. Laid out on the 1080 x 1920 canvas with the tall-screen rule.
//
// Drawing order: the background canvas, then the game camera (it draws inside the interface,
// right over the background), the in-level canvas, the interface ball camera (the colour bar's
// balls), the pages' canvas, the zoo loading cover's, the loading overlay's canvas on top.
#include "scenes/InGameLayout.hpp"
#include "scenes/MainScenePages.hpp"

class GameManager;
class GameModel;
class LoadingRunning;
class UIManager;

namespace platform {
class GameObject;
}  // namespace platform

namespace scenes {

// Canvas sorting orders of the game scene, bottom to top.
inline constexpr int kBackgroundCanvasOrder = -10;
inline constexpr int kInGameCanvasOrder = 0;
inline constexpr int kPagesCanvasOrder = 10;
inline constexpr int kZooLoadingCanvasOrder = 15;
inline constexpr int kLoadingCanvasOrder = 20;

// The game camera's place before a level sets it: in front of the model, looking at it.
inline constexpr float kGameCameraHeight = 0.31f;
inline constexpr float kGameCameraDistance = 5.97f;
// The water surface's height, world units: where the won model's balls fall.
inline constexpr float kWaterHeight = -2.03f;

// The ball model as the game scene sets it up: a root object with the colour table (the game's
// materials), the ball pool (`pooledAmount` balls on each of three rotation holders), the animal
// holder, the animal light, the default animal template and the shapes' tap collider on layer
// "ball". The pool is warmed up later by the level driver's first loading sequence. Returns the
// model; it claims GameModel::Instance().
GameModel* CreateBallModel(int pooledAmount);

// What BuildMainScene made, for the bot and for tests (all live as long as the scene, the model
// longer).
struct MainSceneParts {
    GameManager* manager = nullptr;
    UIManager* ui = nullptr;
    GameModel* model = nullptr;
    platform::GameObject* gameCamera = nullptr;
    LoadingRunning* loading = nullptr;
    InGamePageParts inGame;
    MainScenePages pages;
};

// Builds the game scene into the active scene. The ball model is made only when
// GameModel::Instance() is empty (the first entry of the process); the loading overlay shows
// from the start on that entry only, as the driver's first loading sequence expects.
MainSceneParts BuildMainScene();

// Registers BuildMainScene under "MainScene" (ball templates included).
void RegisterMainScene();

}  // namespace scenes
