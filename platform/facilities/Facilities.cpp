#include "platform/facilities/Facilities.hpp"

#include "platform/frame/ProcessRecords.hpp"

namespace platform {

Facilities& GetFacilities() {
    static Facilities facilities;
    return facilities;
}

namespace {
// Beside the state it resets: a test's facilities never outlive it into the next.
[[maybe_unused]] const bool resetRegisteredFacilities = ProcessRecords::RegisterReset("facilities", [] { GetFacilities() = Facilities{}; });
}  // namespace

}  // namespace platform
