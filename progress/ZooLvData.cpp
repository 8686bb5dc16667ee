/*
 * Reads the zoo table from JSON text and writes it back as compact JSON. Parsing is all or
 * nothing: one bad entry, level or number rejects the whole table, so a caller never gets a partly
 * filled one.
 */
#include "progress/ZooLvData.hpp"

#include <nlohmann/json.hpp>

#include "progress/JsonInt.hpp"

namespace progress {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::optional<std::vector<int>> intArray(const json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<int> list;
    for (const json& element : value) {
        std::optional<int> number = JsonToInt(element);
        if (!number) return std::nullopt;
        list.push_back(*number);
    }
    return list;
}

}  // namespace

std::optional<std::vector<ZooLvData>> ParseZooLvDataLst(const std::string& text) {
    // With exceptions off, malformed text yields a discarded value, which is no array and so fails
    // the next test.
    json value = json::parse(text, nullptr, false);
    if (!value.is_array()) return std::nullopt;
    std::vector<ZooLvData> table;
    for (const json& entry : value) {
        // The contains checks must precede the lookups below: operator[] on a const json object is
        // undefined for a missing key.
        if (!entry.is_object() || !entry.contains("zooLv") || !entry.contains("animalLv")) return std::nullopt;
        const json& zooLv = entry["zooLv"];
        if (!zooLv.is_array()) return std::nullopt;
        ZooLvData data;
        for (const json& level : zooLv) {
            std::optional<std::vector<int>> priceAndStars = intArray(level);
            // Every level is read for its price (element 0) and its stars (element 1).
            if (!priceAndStars || priceAndStars->size() < 2) return std::nullopt;
            // Numbers after the second are kept as well, so a level [100,5,7] is stored with all
            // three.
            data.zooLv.push_back(*priceAndStars);
        }
        std::optional<std::vector<int>> animalLv = intArray(entry["animalLv"]);
        if (!animalLv) return std::nullopt;
        data.animalLv = *animalLv;
        table.push_back(std::move(data));
    }
    return table;
}

std::string ZooLvDataLstToJson(const std::vector<ZooLvData>& table) {
    ordered_json array = ordered_json::array();
    for (const ZooLvData& data : table) {
        // ordered_json keeps insertion order; plain json would sort animalLv ahead of zooLv.
        ordered_json entry = ordered_json::object();
        entry["zooLv"] = data.zooLv;
        entry["animalLv"] = data.animalLv;
        array.push_back(std::move(entry));
    }
    return array.dump();
}

}  // namespace progress
