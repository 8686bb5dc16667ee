#pragma once
// Which scene the game starts in, the same for the window, headless and the browser page.
#include "app/Options.hpp"

namespace app {

// The game scene the start-up scene loads.
inline constexpr const char* GameSceneName = "MainScene";

// Loads the first scene, between frames: the ball demo with --demo balls N (the page's
// ?demo=balls&n=N), else the start-up scene with its loading bar, which then loads the game
// scene. While the game has no game scene of its own yet, a stand-in takes its name (its
// loading overlay only), and the log says so.
void LoadFirstScene(const Options& options);

}  // namespace app
