#pragma once
#include <map>
#include <string>

#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"

namespace platform {

// The browser's analytics sink: each event or user property is printed to standard output
// (the browser console) as "analytics " followed by the same JSON object the desktop's
// JSON-lines file holds.
class ConsoleAnalytics : public AnalyticsSink {
public:
    // `clock` stamps each line and must outlive the sink.
    explicit ConsoleAnalytics(const DeviceClock* clock);

    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    const DeviceClock* clock_;
};

}  // namespace platform
