#pragma once
// The game in a desktop window (or offscreen when there is no display).
#include "app/Options.hpp"

namespace app {

// Runs the game in a window until it is closed (or for options.frames frames); returns the
// process exit code: 0, 1 when the window cannot open, a screenshot cannot be written or the
// window closed before a screenshot's frame, 2 when the start-up failed.
int RunWindow(const Options& options);

}  // namespace app
