/*
 * Logs requested groups in two lists, the second skipping those asked for while muted.
 */
#include "platform/headless/RecordingSound.hpp"

#include <algorithm>

namespace platform {

void RecordingSound::Play(const std::string& group) {
    played_.push_back(group);
    if (!muted_) heard_.push_back(group);
}

int RecordingSound::Count(const std::string& group) const {
    return int(std::count(played_.begin(), played_.end(), group));
}

// Leaves the mute state and the tone recipes as they were.
void RecordingSound::Clear() {
    played_.clear();
    heard_.clear();
}

}  // namespace platform
