#pragma once
// The phone facilities a desktop does not have: no vibration motor and no app store. The
// haptic pulse does nothing; the store page is named in the log instead of a browser being
// started. Nothing limits when the game may ask for a rating, so it always may (its own rate
// popup then leads to the store page).
#include "platform/facilities/Facilities.hpp"

namespace platform::sdl {

class DesktopHaptics : public Haptics {
public:
    void MediumImpact() override {}
};

class DesktopStoreFront : public StoreFront {
public:
    // Logs "store page: <address>" each time.
    void OpenStorePage(const std::string& address) override;
    bool CanRequestReview() override { return true; }
    // Says once in the log that the desktop has no rating request.
    void RequestReview() override;

private:
    bool toldReview_ = false;
};

}  // namespace platform::sdl
