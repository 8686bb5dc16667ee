#pragma once
#include <fstream>
#include <map>
#include <string>

#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"

namespace platform {

// The desktop's analytics sink: every event and user property becomes one JSON object on its
// own line of "analytics.jsonl" in the player's data folder, appended and flushed at once.
//   {"time":"2026-12-18T09:41:07.5+01:00","event":"game_start","attributes":{"stage":"1"}}
//   {"time":"2026-12-18T09:41:09+01:00","user_property":"zoo_star_level","value":"1"}
class JsonLinesAnalytics : public AnalyticsSink {
public:
    // Appends to `dataDir`/analytics.jsonl; `clock` stamps each line and must outlive the sink.
    // A file that cannot be opened makes the sink drop everything (IsOpen() is false).
    JsonLinesAnalytics(const std::string& dataDir, const DeviceClock* clock);

    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // True when the file is open for appending.
    bool IsOpen() const { return out_.is_open() && out_.good(); }
    // The file the lines go to.
    const std::string& Path() const { return path_; }

    // The line (without newline) for one event, stamped with `time`.
    static std::string EventLine(const LocalDateTime& time, const std::string& name,
                                 const AnalyticsAttributes& attributes);
    // The line (without newline) for one user property, stamped with `time`.
    static std::string UserPropertyLine(const LocalDateTime& time, const std::string& name, const std::string& value);
    // ISO 8601 local time with its offset: 2026-12-18T09:41:07.5242311+01:00 (fraction only when not 0).
    static std::string FormatTime(const LocalDateTime& time);

private:
    void writeLine(const std::string& line);

    std::string path_;
    const DeviceClock* clock_;
    std::ofstream out_;
};

}  // namespace platform
