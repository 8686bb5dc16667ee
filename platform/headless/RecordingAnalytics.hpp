#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// Records analytics events with their attributes and the user properties set.
class RecordingAnalytics : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        AnalyticsAttributes attributes;
    };
    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // Every event, in order.
    const std::vector<Event>& Events() const { return events_; }
    // How many events named `name` were logged.
    int Count(const std::string& name) const;
    // The last event named `name`, or nullptr.
    const Event* Last(const std::string& name) const;
    // The latest value of each user property.
    const std::map<std::string, std::string>& UserProperties() const { return properties_; }
    void Clear();

private:
    std::vector<Event> events_;
    std::map<std::string, std::string> properties_;
};

}  // namespace platform
