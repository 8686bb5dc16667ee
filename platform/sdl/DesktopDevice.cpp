#include "platform/sdl/DesktopDevice.hpp"

#include "platform/facilities/Log.hpp"

namespace platform::sdl {

void DesktopStoreFront::OpenStorePage(const std::string& address) {
    // Launching a browser from a game window is not the desktop's way: the log names the page.
    LogLine("store page: " + (address.empty() ? std::string("(no address is set)") : address));
}

void DesktopStoreFront::RequestReview() {
    if (toldReview_) return;
    toldReview_ = true;
    LogLine("store page: the desktop game has no rating request");
}

}  // namespace platform::sdl
