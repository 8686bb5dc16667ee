#pragma once
#include <optional>
#include <string>
#include <vector>

// Prices and stars of one zoo, as shipped in the resource text "Zoo/ZooLvData".
struct ZooLvData {
    // One entry per zoo level L: {coins to raise the zoo from L to L + 1, stars that step awards}.
    // Entry 0 is the build. The count is the zoo's top level.
    std::vector<std::vector<int>> zooLv;
    // One entry per animal level A: stars for raising the animals from A to A + 1.
    // Entry 0 is only shown while the zoo is unbuilt; the count bounds the animal level.
    std::vector<int> animalLv;

    friend bool operator==(const ZooLvData&, const ZooLvData&) = default;
};

namespace progress {

// Parses the zoo table text (a JSON array of {"zooLv": [[price, stars], ...], "animalLv": [stars, ...]}).
// Nothing when the text is not that form: a wrong type, a number outside int, a level with
// fewer than two numbers.
std::optional<std::vector<ZooLvData>> ParseZooLvDataLst(const std::string& text);
// The stored form: compact JSON, members in the order zooLv, animalLv.
std::string ZooLvDataLstToJson(const std::vector<ZooLvData>& table);

}  // namespace progress
