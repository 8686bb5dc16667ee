/*
 * Forwards each report straight to the analytics sink, which is looked up anew at every call, so a
 * sink installed later receives only the reports made after that.
 */
#include "services/StatisticsController.hpp"

#include "platform/facilities/Facilities.hpp"

void StatisticsController::LogEvent(const std::string& eventId, const platform::AnalyticsAttributes& attributes) {
    if (platform::AnalyticsSink* sink = platform::GetFacilities().analytics) sink->LogEvent(eventId, attributes);
}

void StatisticsController::LogEvent(const std::string& eventId) { LogEvent(eventId, {}); }

void StatisticsController::SetUserProperty(const std::string& name, const std::string& value) {
    if (platform::AnalyticsSink* sink = platform::GetFacilities().analytics) sink->SetUserProperty(name, value);
}
