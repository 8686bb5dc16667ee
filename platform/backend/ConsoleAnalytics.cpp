/*
 * Borrows the static line builders of JsonLinesAnalytics, so both sinks share one format and no
 * file is opened here. With a null clock, lines carry a default LocalDateTime.
 */
#include "platform/backend/ConsoleAnalytics.hpp"

#include <cstdio>

#include "platform/backend/JsonLinesAnalytics.hpp"

namespace platform {

ConsoleAnalytics::ConsoleAnalytics(const DeviceClock* clock) : clock_(clock) {}

void ConsoleAnalytics::LogEvent(const std::string& name, const AnalyticsAttributes& attributes) {
    std::string line = JsonLinesAnalytics::EventLine(clock_ ? clock_->Now() : LocalDateTime{}, name, attributes);
    std::printf("analytics %s\n", line.c_str());
    // Standard output may be buffered; flushing makes each line appear at once.
    std::fflush(stdout);
}

void ConsoleAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::string line = JsonLinesAnalytics::UserPropertyLine(clock_ ? clock_->Now() : LocalDateTime{}, name, value);
    std::printf("analytics %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace platform
