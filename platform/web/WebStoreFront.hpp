#pragma once
#include <string>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// The store page and review request in the browser. A page has no in-app review, so a rating
// is never asked for; the store page is the address the page names (`storePageUrl` on the
// page's Module object), opened in a new tab. Without one, opening it only logs a line.
class WebStoreFront : public StoreFront {
public:
    void OpenStorePage() override;
    bool CanRequestReview() override { return false; }
    void RequestReview() override {}
};

}  // namespace platform
