/*
 * Tallies sound requests per group and, unless told to keep counts only, lists them in order too.
 */
#include "platform/headless/RecordingSound.hpp"

namespace platform {

void RecordingSound::Play(const std::string& group) {
    Tally& tally = counts_[group];
    ++tally.played;
    if (muted_) ++tally.muted;
    ++total_;
    // The tallies are already updated here, so Count and Summary work in either mode.
    if (order_ == Order::CountsOnly) return;
    played_.push_back(group);
    if (!muted_) heard_.push_back(group);
}

int RecordingSound::Count(const std::string& group) const {
    // Uses find because operator[] would add a zero entry that Summary then prints.
    const auto found = counts_.find(group);
    return found == counts_.end() ? 0 : found->second.played;
}

std::string RecordingSound::Summary() const {
    if (counts_.empty()) return "none";
    std::string text;
    for (const auto& [group, tally] : counts_) {
        if (!text.empty()) text += ", ";
        text += group + " " + std::to_string(tally.played);
        if (tally.muted > 0) text += " (" + std::to_string(tally.muted) + " muted)";
    }
    return text;
}

// The muted state, order mode and recipes stay.
void RecordingSound::Clear() {
    played_.clear();
    heard_.clear();
    counts_.clear();
    total_ = 0;
}

}  // namespace platform
