/*
 * Takes the place of a haptics device by adding one to a counter per medium impact, until Clear
 * zeroes it.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// Counts haptic pulses.
class RecordingHaptics : public Haptics {
public:
    void MediumImpact() override { ++pulses_; }
    int Pulses() const { return pulses_; }
    void Clear() { pulses_ = 0; }

private:
    int pulses_ = 0;
};

}  // namespace platform
