#include "progress/StoredForms.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "progress/JsonInt.hpp"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;


// Parses without exceptions; a discarded value means the text is not JSON.
json parseOrDiscard(const std::string& text) { return json::parse(text, nullptr, false); }

bool readDigits(const std::string& s, size_t& pos, int count, int& value) {
    if (pos + count > s.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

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
    json array = json::array();
    for (double d : list) array.push_back(d);  // stored as floats, so 0 prints as 0.0
    return array.dump();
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

std::string FormatIsoDateTime(const platform::LocalDateTime& time) {
    platform::LocalDateTime::Fields f = time.LocalFields();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    std::string text = buffer;
    if (f.ticks != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(f.ticks));
        std::string fraction = buffer;
        while (fraction.back() == '0') fraction.pop_back();
        text += fraction;
    }
    int offset = time.offsetMinutes;
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0) offset = -offset;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", sign, offset / 60, offset % 60);
    return text + buffer;
}

std::optional<platform::LocalDateTime> ParseIsoDateTime(const std::string& s) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!readDigits(s, pos, 4, year) || !expect(s, pos, '-') || !readDigits(s, pos, 2, month) ||
        !expect(s, pos, '-') || !readDigits(s, pos, 2, day) || !expect(s, pos, 'T') ||
        !readDigits(s, pos, 2, hour) || !expect(s, pos, ':') || !readDigits(s, pos, 2, minute) ||
        !expect(s, pos, ':') || !readDigits(s, pos, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    int64_t ticks = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < 7) {
            ticks = ticks * 10 + (s[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 7; ++i) ticks *= 10;
    }
    int offsetMinutes = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else {
        if (pos >= s.size() || (s[pos] != '+' && s[pos] != '-')) return std::nullopt;
        int sign = s[pos] == '-' ? -1 : 1;
        ++pos;
        int oh, om;
        if (!readDigits(s, pos, 2, oh) || !expect(s, pos, ':') || !readDigits(s, pos, 2, om)) return std::nullopt;
        if (oh > 14 || om > 59) return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
    }
    if (pos != s.size()) return std::nullopt;
    return platform::LocalDateTime::FromLocal(year, month, day, hour, minute, second, ticks, offsetMinutes);
}

std::string DateTimeToJson(const platform::LocalDateTime& time) { return json(FormatIsoDateTime(time)).dump(); }

std::optional<platform::LocalDateTime> DateTimeFromJson(const std::string& text, int localOffsetMinutes) {
    json value = parseOrDiscard(text);
    if (!value.is_string()) return std::nullopt;
    std::optional<platform::LocalDateTime> time = ParseIsoDateTime(value.get<std::string>());
    if (!time) return std::nullopt;
    return time->WithOffset(localOffsetMinutes);
}
