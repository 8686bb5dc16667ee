#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// Counts store-page openings and review requests; whether a review may be asked is set by tests.
class RecordingStoreFront : public StoreFront {
public:
    void OpenStorePage() override { ++storePageOpened_; }
    bool CanRequestReview() override { return canRequestReview_; }
    void RequestReview() override { ++reviewRequests_; }

    void SetCanRequestReview(bool can) { canRequestReview_ = can; }
    int StorePageOpened() const { return storePageOpened_; }
    int ReviewRequests() const { return reviewRequests_; }

private:
    bool canRequestReview_ = true;
    int storePageOpened_ = 0;
    int reviewRequests_ = 0;
};

}  // namespace platform
