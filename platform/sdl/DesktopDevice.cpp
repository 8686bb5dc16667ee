#include "platform/sdl/DesktopDevice.hpp"

#include <cstdio>

namespace platform::sdl {

void DesktopStoreFront::OpenStorePage() {
    if (told_) return;
    told_ = true;
    std::printf("store page: the desktop game has no app store page\n");
}

void DesktopStoreFront::RequestReview() { OpenStorePage(); }

}  // namespace platform::sdl
