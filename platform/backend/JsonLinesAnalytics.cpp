#include "platform/backend/JsonLinesAnalytics.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/facilities/Log.hpp"

namespace platform {

namespace {

// The size of a regular file, else 0 (a device or a missing file takes any amount).
std::uintmax_t regularFileSize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& dataDir, const DeviceClock* clock, std::uintmax_t rotateBytes)
    : path_((dataDir.empty() ? std::string(".") : dataDir) + "/analytics.jsonl"),
      clock_(clock),
      rotateBytes_(rotateBytes) {
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    size_ = regularFileSize(path_);
}

std::string JsonLinesAnalytics::FormatTime(const LocalDateTime& time) { return FormatIsoDateTime(time); }

std::string JsonLinesAnalytics::EventLine(const LocalDateTime& time, const std::string& name,
                                          const AnalyticsAttributes& attributes) {
    nlohmann::ordered_json line;
    line["time"] = FormatTime(time);
    line["event"] = name;
    line["attributes"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes) {
        nlohmann::ordered_json& slot = line["attributes"][key];
        switch (value.kind) {
            case AnalyticsValue::Kind::Text: slot = value.text; break;
            case AnalyticsValue::Kind::Whole: slot = value.whole; break;
            case AnalyticsValue::Kind::Real: slot = value.real; break;
        }
    }
    // Replace rather than throw on text that is not UTF-8: an analytics line never stops the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonLinesAnalytics::UserPropertyLine(const LocalDateTime& time, const std::string& name,
                                                 const std::string& value) {
    nlohmann::ordered_json line;
    line["time"] = FormatTime(time);
    line["user_property"] = name;
    line["value"] = value;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsAttributes& attributes) {
    writeLine(EventLine(clock_ ? clock_->Now() : LocalDateTime{}, name, attributes));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    writeLine(UserPropertyLine(clock_ ? clock_->Now() : LocalDateTime{}, name, value));
}

void JsonLinesAnalytics::writeLine(const std::string& line) {
    if (!out_.is_open()) return;
    const std::uintmax_t bytes = line.size() + 1;
    if (size_ > 0 && size_ + bytes > rotateBytes_ && !rotate()) return;
    // A failed line leaves the stream failed; each next line tries afresh (a full disk may
    // have room again).
    out_.clear();
    errno = 0;
    out_ << line << '\n';
    out_.flush();
    if (out_.good()) {
        size_ += bytes;
        return;
    }
    const int error = errno;
    reportFailure("cannot write " + path_ + " (" + (error ? std::strerror(error) : "the write failed") +
                  "); analytics lines that cannot be written are dropped, without another line here");
    // What reached the file is not known: ask the file itself, so rotation stays right.
    size_ = regularFileSize(path_);
}

bool JsonLinesAnalytics::rotate() {
    out_.close();
    std::error_code error;
    std::filesystem::rename(path_, PreviousPath(), error);
    // Without the move the file is started afresh anyway: it stays bounded, losing the old lines.
    if (error)
        reportFailure("cannot move " + path_ + " to " + PreviousPath() + " (" + error.message() +
                      "); it starts afresh instead, without its older lines");
    out_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
    size_ = 0;
    if (out_.is_open()) return true;
    reportFailure("cannot open " + path_ + " again (" + std::strerror(errno) + "); analytics are dropped");
    return false;
}

void JsonLinesAnalytics::reportFailure(const std::string& message) {
    if (failureReported_) return;
    failureReported_ = true;
    LogLine("[analytics] " + message);
}

}  // namespace platform
