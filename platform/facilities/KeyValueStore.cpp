#include "platform/facilities/KeyValueStore.hpp"

#include <utility>

namespace platform {

void KeyValueStore::BeginBatch() {
    if (batchDepth_++ == 0) beginTransaction();
}

void KeyValueStore::EndBatch() {
    if (batchDepth_ == 0) return;  // an unpaired end: nothing is open
    if (--batchDepth_ > 0) return;
    commitTransaction();
    // Taken out first: an action may write, or open a batch of its own.
    std::vector<std::function<void()>> actions = std::move(afterCommit_);
    afterCommit_.clear();
    for (auto& action : actions) action();
}

void KeyValueStore::AfterCommit(std::function<void()> action) {
    if (!action) return;
    if (batchDepth_ == 0)
        action();
    else
        afterCommit_.push_back(std::move(action));
}

}  // namespace platform
