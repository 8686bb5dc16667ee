#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace progress {

// The value of a JSON integer that fits a 32-bit int; nothing for any other value
// (a fraction, a string, a number beyond int), so a huge stored number never wraps.
std::optional<int> JsonToInt(const nlohmann::json& value);
// The int written as plain decimal digits with an optional '-'; nothing for anything else.
std::optional<int> DecimalToInt(const std::string& text);

}  // namespace progress
