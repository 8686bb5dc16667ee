#include "progress/StoredForms.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "progress/JsonInt.hpp"

namespace progress {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;


// `value` (finite, positive) as d.ddde±x with the fewest digits that read back to it.
std::string shortestScientific(double value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) return {};
    return std::string(buffer, size_t(end - buffer));
#else
    // The browser's library has no floating-point to_chars: the first correctly rounded
    // precision that reads back. It is the shortest; at an exact power of two a farther
    // decimal of the same length could be chosen by to_chars, never a shorter one.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.16e", value);
    return buffer;
#endif
}

// Parses without exceptions; a discarded value means the text is not JSON.
json parseOrDiscard(const std::string& text) { return json::parse(text, nullptr, false); }

}  // namespace

std::string IntListToJson(const std::vector<int>& list) { return json(list).dump(); }

std::optional<std::vector<int>> IntListFromJson(const std::string& text) {
    json value = parseOrDiscard(text);
    if (!value.is_array()) return std::nullopt;
    std::vector<int> list;
    list.reserve(value.size());
    for (const json& element : value) {
        std::optional<int> number = JsonToInt(element);
        if (!number) return std::nullopt;
        list.push_back(*number);
    }
    return list;
}

std::string DoubleListToJson(const std::vector<double>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += DoubleToJson(list[i]);
    }
    return text + "]";
}

std::string DoubleToJson(double value) {
    if (!std::isfinite(value)) return "null";  // as the JSON library writes them
    std::string out = std::signbit(value) ? "-" : "";
    value = std::fabs(value);
    if (value == 0) return out + "0.0";
    // The shortest digits that read back to the same double, as d.ddde±x. The JSON library's
    // own printing is not always shortest (221610067.9862241 came out as ...98622411).
    std::string scientific = shortestScientific(value);
    if (scientific.empty()) return "null";
    size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    if (e > 1) digits += scientific.substr(2, e - 2);
    int exponent = std::atoi(scientific.c_str() + e + 1);

    // Laid out as the JSON library lays numbers out, so the stored form stays as it was:
    // plain decimals with the point at `point` from 1e-4 up to below 1e15, a whole number
    // with ".0", else d.ddde+XX with at least two exponent digits.
    const int count = int(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    if (count <= point && point <= 15) return out + digits + std::string(size_t(point - count), '0') + ".0";
    if (0 < point && point <= 15) return out + digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
    if (-4 < point && point <= 0) return out + "0." + std::string(size_t(-point), '0') + digits;
    out += digits.substr(0, 1);
    if (count > 1) out += "." + digits.substr(1);
    int shown = point - 1;
    out += shown < 0 ? "e-" : "e+";
    std::string magnitude = std::to_string(shown < 0 ? -shown : shown);
    return out + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

std::optional<std::vector<double>> DoubleListFromJson(const std::string& text) {
    json value = parseOrDiscard(text);
    if (!value.is_array()) return std::nullopt;
    std::vector<double> list;
    list.reserve(value.size());
    for (const json& element : value) {
        if (!element.is_number()) return std::nullopt;
        list.push_back(element.get<double>());
    }
    return list;
}

std::string ZooLevelMapToJson(const ZooLevelMap& map) {
    ordered_json object = ordered_json::object();  // keeps ascending zoo order, not text order
    for (const auto& [zoo, levels] : map) object[std::to_string(zoo)] = {levels[0], levels[1]};
    return object.dump();
}

std::optional<ZooLevelMap> ZooLevelMapFromJson(const std::string& text) {
    json value = parseOrDiscard(text);
    if (!value.is_object()) return std::nullopt;
    ZooLevelMap map;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& name = it.key();
        std::optional<int> zoo = DecimalToInt(name);
        if (!zoo || !it.value().is_array()) return std::nullopt;
        std::array<int, 2> levels{0, 0};
        size_t index = 0;
        for (const json& element : it.value()) {
            std::optional<int> number = JsonToInt(element);
            if (!number) return std::nullopt;
            if (index < 2) levels[index] = *number < 0 ? 0 : *number;
            ++index;
        }
        map[*zoo] = levels;
    }
    return map;
}

std::string DateTimeToJson(const platform::LocalDateTime& time) { return json(platform::FormatIsoDateTime(time)).dump(); }

std::optional<platform::LocalDateTime> DateTimeFromJson(const std::string& text, int localOffsetMinutes) {
    json value = parseOrDiscard(text);
    if (!value.is_string()) return std::nullopt;
    std::optional<platform::LocalDateTime> time = platform::ParseIsoDateTime(value.get<std::string>());
    if (!time) return std::nullopt;
    return time->WithOffset(localOffsetMinutes);
}

}  // namespace progress
