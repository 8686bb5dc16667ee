/*
 * Counts nested batches so that only the outermost pair reaches the back end's transaction, and
 * holds actions back until that transaction has been committed.
 */
#include "platform/facilities/KeyValueStore.hpp"

#include <utility>

namespace platform {

const char* StoreKeepingName(StoreKeeping keeping) {
    switch (keeping) {
        case StoreKeeping::Kept: return "kept";
        case StoreKeeping::Damaged: return "damaged";
        case StoreKeeping::Foreign: return "foreign";
        case StoreKeeping::ReadOnly: return "read-only";
        case StoreKeeping::InUse: return "in use";
        case StoreKeeping::Full: return "full";
        case StoreKeeping::WriteFailed: return "write failed";
        case StoreKeeping::Unavailable: return "unavailable";
    }
    // Reached only by a value outside the enumeration; each listed one returns above.
    return "?";
}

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
    // The depth is already 0 while EndBatch runs its list, so an action handed over by one of
    // those runs at once, ahead of the ones still waiting.
    if (batchDepth_ == 0)
        action();
    else
        afterCommit_.push_back(std::move(action));
}

}  // namespace platform
