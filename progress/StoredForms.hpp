#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.hpp"

// The exact texts the progress record stores under its JSON keys, and their strict readers.
// Every reader returns nothing for a text that is not its form (bad JSON, wrong type, a number
// that does not fit), so the caller can treat a damaged value as absent.

// List of int: [6,5,1,4,3,2,0,7]; [] when empty.
std::string IntListToJson(const std::vector<int>& list);
std::optional<std::vector<int>> IntListFromJson(const std::string& text);

// List of double: shortest round-trip decimals, whole numbers with ".0": [0.0,12.5].
std::string DoubleListToJson(const std::vector<double>& list);
std::optional<std::vector<double>> DoubleListFromJson(const std::string& text);

// Zoo index -> {zoo level, animal level}: {"0":[2,1],"3":[1,1]}, members by ascending index.
// Reading takes the first two numbers of each array (a missing one reads as 0, a negative one
// as 0); member names must be decimal ints.
using ZooLevelMap = std::map<int, std::array<int, 2>>;
std::string ZooLevelMapToJson(const ZooLevelMap& map);
std::optional<ZooLevelMap> ZooLevelMapFromJson(const std::string& text);

// ISO 8601 local date-time with offset, without quotes: 2026-12-18T09:41:07.5242311+01:00.
// The fraction of a second appears only when it is not zero, trailing zeros dropped.
std::string FormatIsoDateTime(const platform::LocalDateTime& time);
// Reads that form ("Z" is taken as +00:00); the moment keeps the offset it was written in.
std::optional<platform::LocalDateTime> ParseIsoDateTime(const std::string& iso);

// The stored date: the ISO text as a JSON string literal, quotes included.
std::string DateTimeToJson(const platform::LocalDateTime& time);
// Reads a stored date and shows the same moment at the device's offset `localOffsetMinutes`.
std::optional<platform::LocalDateTime> DateTimeFromJson(const std::string& text, int localOffsetMinutes);
