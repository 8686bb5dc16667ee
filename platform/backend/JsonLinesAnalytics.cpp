#include "platform/backend/JsonLinesAnalytics.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace platform {

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& dataDir, const DeviceClock* clock)
    : path_((dataDir.empty() ? std::string(".") : dataDir) + "/analytics.jsonl"), clock_(clock) {
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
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
    out_ << line << '\n';
    out_.flush();
}

}  // namespace platform
