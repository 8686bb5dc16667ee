#pragma once
// One attribute value of an analytics event: a text, a whole number or a real number, kept as
// the game gave it so the report carries numbers as numbers ("time": 12.5, "coin_num": 40).
#include <iosfwd>
#include <map>
#include <string>

namespace platform {

struct AnalyticsValue {
    enum class Kind { Text, Whole, Real };

    AnalyticsValue() : kind(Kind::Text) {}
    AnalyticsValue(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    AnalyticsValue(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    AnalyticsValue(int value) : kind(Kind::Whole), whole(value) {}
    AnalyticsValue(long long value) : kind(Kind::Whole), whole(value) {}
    AnalyticsValue(double value) : kind(Kind::Real), real(value) {}

    Kind kind;
    std::string text;     // Text
    long long whole = 0;  // Whole
    double real = 0;      // Real

    bool operator==(const AnalyticsValue& other) const = default;
};

// An event's attributes by name.
using AnalyticsAttributes = std::map<std::string, AnalyticsValue>;

// Prints the value as the report writes it (texts quoted), for logs and test messages.
std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value);

}  // namespace platform
