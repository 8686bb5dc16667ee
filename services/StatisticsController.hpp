#pragma once
#include <string>

#include "platform/facilities/AnalyticsValue.hpp"

// The game's door to the analytics service: hands events and user properties to the sink the
// back end installed in platform::GetFacilities().analytics (a JSON-lines file on the desktop,
// the console in the browser, a recorder in tests). Without a sink, reports are dropped. A
// report made during a player event (ApplicationModel::BeginEvent) is handed over once the
// event's writes are kept.
class StatisticsController {
public:
    // Reports one event named `eventId` with its attributes (texts, whole or real numbers).
    static void LogEvent(const std::string& eventId, const platform::AnalyticsAttributes& attributes);
    // Reports one event that carries no attributes.
    static void LogEvent(const std::string& eventId);
    // Sets the analytics user property `name` ("zoo_star_level", "zooLevel", ...) to `value`.
    static void SetUserProperty(const std::string& name, const std::string& value);
};
