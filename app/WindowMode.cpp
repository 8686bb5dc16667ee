#include "app/WindowMode.hpp"

#include <iostream>

namespace app {

// The desktop window (platform/sdl) is hooked in here by its back end.
int RunWindow(const Options&) {
    std::cerr << "ball-isle: this build has no desktop window yet; run it with --headless" << std::endl;
    return 1;
}

}  // namespace app
