#pragma once

namespace platform {

// The drawing surface in pixels, set by the back end (and by tests).
class Screen {
public:
    static int width();
    static int height();
    // Sets both, in pixels (values below 1 become 1).
    static void SetSize(int width, int height);
};

}  // namespace platform
