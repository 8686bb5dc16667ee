/*
 * Turns a shape type into resource names and parses the JSON text behind them into a ModelData.
 * LoadModelData builds the path, fetches the text and hands it to ReadModelData, which checks the
 * overall structure first, then the ball positions, then the neighbour lists, and stops at the
 * first fault. A failure comes back as an empty optional, with the reason passed through the error
 * string.
 */
#include "level/ShapeRecords.hpp"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/facilities/Resources.hpp"

namespace level {
namespace {

// Indexed by the numeric value of ModelType, so the order must follow that enum. A name left out
// would leave a null pointer at the end of the array.
constexpr std::array<const char*, ShapeModelTypeCount> kShapeNames = {
    "Mesh_Box_Hollow", "Mesh_Diam",        "Mesh_HourGlass", "Mesh_Icosphere",
    "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere",    "Mesh_Star2",
};

}  // namespace

std::string ShapeName(ModelType type) {
    int i = int(type);
    return i >= 0 && i < ShapeModelTypeCount ? kShapeNames[size_t(i)] : "";
}

std::string ShapeRecordPath(ModelType type) { return "shapes/" + ShapeName(type) + "_Model"; }
std::string ShapeColliderPath(ModelType type) { return "shapes/" + ShapeName(type) + "_Collider"; }

std::optional<ModelData> ReadModelData(const std::string& text, std::string& error) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested next,
    // instead of a throw.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Runs before the check for missing members, so a misspelt name is reported as itself and not
    // as the absence of the right one.
    for (const auto& [key, value] : json.items())
        if (key != "verticeLst" && key != "aroundIndexLst") {
            error = "unknown member \"" + key + "\"";
            return std::nullopt;
        }
    for (const char* member : {"verticeLst", "aroundIndexLst"})
        if (!json.contains(member) || !json[member].is_array()) {
            error = std::string("member \"") + member + "\" missing or not an array";
            return std::nullopt;
        }
    const nlohmann::json& vertices = json["verticeLst"];
    const nlohmann::json& around = json["aroundIndexLst"];
    if (vertices.empty()) {
        error = "\"verticeLst\" holds no ball";
        return std::nullopt;
    }
    if (vertices.size() != around.size()) {
        error = "\"verticeLst\" has " + std::to_string(vertices.size()) + " entries but \"aroundIndexLst\" " +
                std::to_string(around.size());
        return std::nullopt;
    }
    ModelData data;
    const int ballCount = int(vertices.size());
    data.verticeLst.reserve(size_t(ballCount));
    for (int i = 0; i < ballCount; ++i) {
        const nlohmann::json& entry = vertices[size_t(i)];
        bool good = entry.is_array() && entry.size() >= 3;
        // Testing good first keeps entry[k] from being read on an entry that is no array or too
        // short.
        for (size_t k = 0; good && k < 3; ++k) good = entry[k].is_number() && std::isfinite(entry[k].get<double>());
        if (!good) {
            error = "\"verticeLst\" entry " + std::to_string(i) + " is not an array of at least three numbers";
            return std::nullopt;
        }
        data.verticeLst.emplace_back(entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>());
    }
    auto lists = std::make_shared<NeighbourLists>(size_t(ballCount));
    for (int i = 0; i < ballCount; ++i) {
        const nlohmann::json& entry = around[size_t(i)];
        if (!entry.is_array()) {
            error = "\"aroundIndexLst\" entry " + std::to_string(i) + " is not an array";
            return std::nullopt;
        }
        for (const nlohmann::json& index : entry) {
            // The type test comes first because get would throw on a string; 2.0 is refused too,
            // being a float. Comparing as long long stops 4294967296 from being cut down to ball
            // 0. With 3 balls, 0 to 2 pass while -1 and 3 fail.
            if (!index.is_number_integer() || index.get<long long>() < 0 || index.get<long long>() >= ballCount) {
                error = "\"aroundIndexLst\" entry " + std::to_string(i) + " holds " + index.dump() +
                        ", not a ball index below " + std::to_string(ballCount);
                return std::nullopt;
            }
            (*lists)[size_t(i)].push_back(index.get<int>());
        }
    }
    data.aroundIndexLst = std::move(lists);
    return data;
}

std::optional<ModelData> LoadModelData(const platform::ResourceLoader& resources, ModelType type, std::string& error) {
    std::string path = ShapeRecordPath(type);
    std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        error = "shape record \"" + path + "\" is missing";
        return std::nullopt;
    }
    // Keeps the parser's reason apart so the path can be put before it; on success the caller's
    // error is left untouched.
    std::string why;
    std::optional<ModelData> data = ReadModelData(*text, why);
    if (!data) error = "shape record \"" + path + "\" is malformed: " + why;
    return data;
}

}  // namespace level
