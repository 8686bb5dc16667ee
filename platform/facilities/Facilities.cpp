#include "platform/facilities/Facilities.hpp"

namespace platform {

Facilities& GetFacilities() {
    static Facilities facilities;
    return facilities;
}

}  // namespace platform
