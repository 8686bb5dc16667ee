#pragma once
#include "platform/facilities/Facilities.hpp"

namespace platform {

// The phone's vibration motor through the browser's vibration call: a medium pulse is one
// short buzz. Browsers without it (desktop, iOS) do nothing.
class WebHaptics : public Haptics {
public:
    void MediumImpact() override;
};

}  // namespace platform
