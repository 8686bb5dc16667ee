#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// Counts store-page openings and review requests; whether a review may be asked is set by tests.
class RecordingStoreFront : public StoreFront {
public:
    void OpenStorePage(const std::string& address) override {
        ++storePageOpened_;
        lastAddress_ = address;
    }
    bool CanRequestReview() override { return canRequestReview_; }
    void RequestReview() override { ++reviewRequests_; }

    void SetCanRequestReview(bool can) { canRequestReview_ = can; }
    int StorePageOpened() const { return storePageOpened_; }
    // The address of the last opening; empty before the first.
    const std::string& LastAddress() const { return lastAddress_; }
    int ReviewRequests() const { return reviewRequests_; }

private:
    bool canRequestReview_ = true;
    int storePageOpened_ = 0;
    std::string lastAddress_;
    int reviewRequests_ = 0;
};

}  // namespace platform
