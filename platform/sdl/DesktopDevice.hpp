#pragma once
// The phone facilities a desktop does not have: no vibration motor and no app store. The
// haptic pulse does nothing; the store page and review requests say so once in the log.
#include "platform/facilities/Facilities.hpp"

namespace platform::sdl {

class DesktopHaptics : public Haptics {
public:
    void MediumImpact() override {}
};

class DesktopStoreFront : public StoreFront {
public:
    void OpenStorePage() override;
    bool CanRequestReview() override { return false; }
    void RequestReview() override;

private:
    bool told_ = false;
};

}  // namespace platform::sdl
