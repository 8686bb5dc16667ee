#pragma once
#include <cstdint>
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
// The file is kept bounded: a line that would take it past `rotateBytes` first moves it to
// "analytics.jsonl.1" (replacing the one before), so at most two files of whole lines stay.
// A line that cannot be written is dropped; the first one of a sink's life says so in the
// diagnostic log, the later ones do not.
class JsonLinesAnalytics : public AnalyticsSink {
public:
    static constexpr std::uintmax_t DefaultRotateBytes = 1024 * 1024;

    // Appends to `dataDir`/analytics.jsonl; `clock` stamps each line and must outlive the sink.
    // A file that cannot be opened makes the sink drop everything (IsOpen() is false).
    JsonLinesAnalytics(const std::string& dataDir, const DeviceClock* clock,
                       std::uintmax_t rotateBytes = DefaultRotateBytes);

    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // True when the file is open for appending.
    bool IsOpen() const { return out_.is_open() && out_.good(); }
    // The file the lines go to, and the one it moves to when full.
    const std::string& Path() const { return path_; }
    std::string PreviousPath() const { return path_ + ".1"; }

    // The line (without newline) for one event, stamped with `time`.
    static std::string EventLine(const LocalDateTime& time, const std::string& name,
                                 const AnalyticsAttributes& attributes);
    // The line (without newline) for one user property, stamped with `time`.
    static std::string UserPropertyLine(const LocalDateTime& time, const std::string& name, const std::string& value);
    // ISO 8601 local time with its offset: 2026-12-18T09:41:07.5242311+01:00 (fraction only when not 0).
    static std::string FormatTime(const LocalDateTime& time);

private:
    void writeLine(const std::string& line);
    // Moves the full file aside and starts an empty one; false when no file is open after it.
    bool rotate();
    // The first trouble of the sink's life goes to the diagnostic log; later ones do not, so a
    // full disk costs one line, not one a shot.
    void reportFailure(const std::string& message);

    std::string path_;
    const DeviceClock* clock_;
    std::uintmax_t rotateBytes_;
    std::uintmax_t size_ = 0;  // bytes in the file now
    std::ofstream out_;
    bool failureReported_ = false;
};

}  // namespace platform
