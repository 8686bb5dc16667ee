#pragma once
// The scene the game starts in: the loading bar over the game's picture, while the game scene
// "MainScene" loads behind it (LoadingController).
namespace scenes {

inline constexpr const char* kStartupSceneName = "StartupScene";

// Registers the start-up scene under kStartupSceneName: a camera, the canvas with the loading
// look (bar and "Loading..." text) and its LoadingController.
void RegisterStartupScene();

}  // namespace scenes
