#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/facilities/DateTime.hpp"

namespace progress {

// The exact texts the progress record stores under its JSON keys, and their strict readers.
// Every reader returns nothing for a text that is not its form (bad JSON, wrong type, a number
// that does not fit), so the caller can treat a damaged value as absent.

// List of int: [6,5,1,4,3,2,0,7]; [] when empty.
std::string IntListToJson(const std::vector<int>& list);
std::optional<std::vector<int>> IntListFromJson(const std::string& text);

// List of double: shortest round-trip decimals, whole numbers with ".0": [0.0,12.5].
std::string DoubleListToJson(const std::vector<double>& list);
// One double of such a list: the fewest digits that read back to the same double, written
// plainly from 1e-4 up to below 1e15 (12.5, 0.0001, 220000000.0), else with an exponent
// (1e+15, 5e-324); "null" for an infinity or NaN, which JSON cannot hold.
std::string DoubleToJson(double value);
std::optional<std::vector<double>> DoubleListFromJson(const std::string& text);

// Zoo index -> {zoo level, animal level}: {"0":[2,1],"3":[1,1]}, members by ascending index.
// Reading takes the first two numbers of each array (a missing one reads as 0, a negative one
// as 0); member names must be decimal ints.
using ZooLevelMap = std::map<int, std::array<int, 2>>;
std::string ZooLevelMapToJson(const ZooLevelMap& map);
std::optional<ZooLevelMap> ZooLevelMapFromJson(const std::string& text);

// The stored date: the ISO text of platform::FormatIsoDateTime as a JSON string literal,
// quotes included.
std::string DateTimeToJson(const platform::LocalDateTime& time);
// Reads a stored date and shows the same moment at the device's offset `localOffsetMinutes`.
std::optional<platform::LocalDateTime> DateTimeFromJson(const std::string& text, int localOffsetMinutes);

}  // namespace progress
