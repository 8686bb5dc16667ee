/*
 * Answers store page and review requests with one log line per object, remembered in a flag.
 */
#include "platform/sdl/DesktopDevice.hpp"

#include "platform/facilities/Log.hpp"

namespace platform::sdl {

void DesktopStoreFront::OpenStorePage() {
    if (told_) return;
    told_ = true;
    LogLine("store page: the desktop game has no app store page");
}

void DesktopStoreFront::RequestReview() { OpenStorePage(); }

}  // namespace platform::sdl
