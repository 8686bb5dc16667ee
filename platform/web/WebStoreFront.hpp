#pragma once
#include <string>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// The store page and review request in the browser. A page has no in-app review of its own and
// nothing limits when the game may ask, so it always may (its own rate popup leads to the store
// page); the store page opens in a new tab. Only http and https addresses are opened; any other
// logs a line instead.
class WebStoreFront : public StoreFront {
public:
    void OpenStorePage(const std::string& address) override;
    bool CanRequestReview() override { return true; }
    void RequestReview() override {}
};

}  // namespace platform
