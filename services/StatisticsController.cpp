#include "services/StatisticsController.hpp"

#include "platform/facilities/Facilities.hpp"
#include "progress/ApplicationModel.hpp"

// A report made during a player event goes out once the event's writes are kept, so the log of
// events never tells of progress a kill took back. The sink is looked up then, not now.

void StatisticsController::LogEvent(const std::string& eventId, const platform::AnalyticsAttributes& attributes) {
    ApplicationModel::AfterEvent([eventId, attributes] {
        if (platform::AnalyticsSink* sink = platform::GetFacilities().analytics) sink->LogEvent(eventId, attributes);
    });
}

void StatisticsController::LogEvent(const std::string& eventId) { LogEvent(eventId, {}); }

void StatisticsController::SetUserProperty(const std::string& name, const std::string& value) {
    ApplicationModel::AfterEvent([name, value] {
        if (platform::AnalyticsSink* sink = platform::GetFacilities().analytics) sink->SetUserProperty(name, value);
    });
}
