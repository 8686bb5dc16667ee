#pragma once
// Which scene the game starts in, the same for the window, headless and the browser page.
#include "app/Options.hpp"

namespace app {

// The game scene the start-up scene loads.
inline constexpr const char* GameSceneName = "MainScene";

// Loads the first scene, between frames: the ball demo with --demo balls N (the page's
// ?demo=balls&n=N), else the start-up scene with its loading bar, which then loads the game
// scene "MainScene" (registered here).
void LoadFirstScene(const Options& options);

}  // namespace app
