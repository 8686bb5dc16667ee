#pragma once
// Which scene the game starts in, the same for the window, headless and the browser page.
#include "app/Options.hpp"

namespace app {

// The scene the game starts in, once the scenes register it.
inline constexpr const char* GameSceneName = "MainScene";

// Loads the first scene, between frames: the ball demo with --demo balls N (the page's
// ?demo=balls&n=N), else the game scene, else (while the game has no scenes yet) an empty
// scene, saying so in the log.
void LoadFirstScene(const Options& options);

}  // namespace app
