#include "progress/StoredForms.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "progress/JsonInt.hpp"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;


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

std::string DateTimeToJson(const platform::LocalDateTime& time) { return json(platform::FormatIsoDateTime(time)).dump(); }

std::optional<platform::LocalDateTime> DateTimeFromJson(const std::string& text, int localOffsetMinutes) {
    json value = parseOrDiscard(text);
    if (!value.is_string()) return std::nullopt;
    std::optional<platform::LocalDateTime> time = platform::ParseIsoDateTime(value.get<std::string>());
    if (!time) return std::nullopt;
    return time->WithOffset(localOffsetMinutes);
}
