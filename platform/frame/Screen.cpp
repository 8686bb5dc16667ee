/*
 * Reads and writes the pixel size kept in the shared EngineState, initially 1080 x 1920.
 */
#include "platform/frame/Screen.hpp"

#include <algorithm>

#include "platform/frame/EngineInternal.hpp"

namespace platform {

int Screen::width() { return EngineState::Get().screenWidth; }
int Screen::height() { return EngineState::Get().screenHeight; }

void Screen::SetSize(int width, int height) {
    EngineState& e = EngineState::Get();
    // Given 0 x 720 this stores 1 x 720, so a ratio of the sides never divides by zero.
    e.screenWidth = std::max(width, 1);
    e.screenHeight = std::max(height, 1);
}

}  // namespace platform
