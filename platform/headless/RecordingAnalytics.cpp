/*
 * Appends each logged event to a list and keeps one value per user property, so tests can look
 * back at what was reported.
 */
#include "platform/headless/RecordingAnalytics.hpp"

#include <algorithm>

namespace platform {

void RecordingAnalytics::LogEvent(const std::string& name, const AnalyticsAttributes& attributes) {
    events_.push_back({name, attributes});
}

void RecordingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    properties_[name] = value;
}

int RecordingAnalytics::Count(const std::string& name) const {
    return int(std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.name == name; }));
}

const RecordingAnalytics::Event* RecordingAnalytics::Last(const std::string& name) const {
    // Walks from the back, so the first match is the newest. The pointer goes into events_ and
    // holds only until the next LogEvent or Clear.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void RecordingAnalytics::Clear() {
    events_.clear();
    properties_.clear();
}

}  // namespace platform
