#pragma once
// The game in a desktop window (or offscreen when there is no display).
#include "app/Options.hpp"

namespace app {

// Runs the game in a window until it is closed (or for options.frames frames); returns the
// process exit code.
int RunWindow(const Options& options);

}  // namespace app
