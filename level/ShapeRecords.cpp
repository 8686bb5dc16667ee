/*
 * Turns the baked JSON texts into shape records and keeps one library of them for the process.
 * ReadModelData checks and converts a text, LoadModelData adds the fetch, and ReadShapeLibrary
 * runs that for each shape beside its collider mesh, gathering faults until it can tell which
 * shape stands in. Shapes() holds the result in a function-local optional; the registered reset
 * empties it, so a reference obtained earlier must not be used after a reset.
 */
#include "level/ShapeRecords.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/render/MeshFile.hpp"

namespace level {
namespace {

// Indexed by the ModelType value, so the order here has to follow that enum: value 6 yields
// "Mesh_Sphere". An entry missing at the end would be a null pointer, which ShapeName cannot turn
// into a string.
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

// Stops at the first fault and builds the record in a local, so a caller gets a complete record or
// none. `error` is written on failure only.
std::optional<ModelData> ReadModelData(const std::string& text, std::string& error) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Runs before the presence check, so a misspelt member such as "verticeList" is reported by
    // its own name instead of as a missing "verticeLst".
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
    // From here on one count serves both lists and is also the upper bound for neighbour indices.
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
        // `good` in the loop condition keeps entry[k] from being read on a non-array or a short
        // one, and stops at the first bad component: [1, 2] fails on size, [1, "a", 3] at k = 1.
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
        // Kept for the whole run, one list per ball of every shape: no room beyond its length.
        (*lists)[size_t(i)].reserve(entry.size());
        for (const nlohmann::json& index : entry) {
            // Compared as long long before the narrowing to int, so 4294967296 is refused rather
            // than becoming ball 0. With 3 balls, 2 passes while 3, -1 and 1.0 (a float to the
            // parser) fail. An empty neighbour list is accepted.
            if (!index.is_number_integer() || index.get<long long>() < 0 || index.get<long long>() >= ballCount) {
                error = "\"aroundIndexLst\" entry " + std::to_string(i) + " holds " + index.dump() +
                        ", not a ball index below " + std::to_string(ballCount);
                return std::nullopt;
            }
            (*lists)[size_t(i)].push_back(index.get<int>());
        }
    }
    // The pointer is to const lists, so copies of the record share them and cannot change them
    // through it.
    data.aroundIndexLst = std::move(lists);
    return data;
}

std::optional<ModelData> LoadModelData(const platform::ResourceLoader& resources, ModelType type,
                                       std::string& problem) {
    std::optional<std::string> text = resources.LoadText(ShapeRecordPath(type));
    if (!text) {
        problem = platform::MissingContent();
        return std::nullopt;
    }
    std::string why;
    std::optional<ModelData> data = ReadModelData(*text, why);
    if (!data) problem = platform::DamagedContent(why);
    return data;
}

// Starts at k = 0, so `wanted` itself is tried first, and the modulo wraps the search: with wanted
// 6 and only shape 1 usable it tries 6, 7, 0 and 1.
ModelType StandInShape(ModelType wanted, const std::array<bool, ShapeModelTypeCount>& usable) {
    int start = int(wanted);
    if (start < 0 || start >= ShapeModelTypeCount) start = 0;
    for (int k = 0; k < ShapeModelTypeCount; ++k) {
        int i = (start + k) % ShapeModelTypeCount;
        if (usable[size_t(i)]) return ModelType(i);
    }
    return ModelType(start);
}

std::array<bool, ShapeModelTypeCount> ShapeLibrary::Usable() const {
    std::array<bool, ShapeModelTypeCount> usable{};
    for (size_t i = 0; i < usable.size(); ++i) usable[i] = records[i] && colliders[i];
    return usable;
}

bool ShapeLibrary::AnyUsable() const {
    std::array<bool, ShapeModelTypeCount> usable = Usable();
    return std::find(usable.begin(), usable.end(), true) != usable.end();
}

// Works in two passes: the first reads each record and collider and notes the faults, the second
// logs them. A shape with both files bad yields two faults and so two log lines.
ShapeLibrary ReadShapeLibrary(const platform::ResourceLoader* resources) {
    ShapeLibrary library;
    // Each fault is told once every shape is read, so the line can say which shape stands in.
    struct Fault {
        ModelType type;
        const char* what;
        std::string file, problem;
    };
    std::vector<Fault> faults;
    for (int i = 0; i < ShapeModelTypeCount; ++i) {
        ModelType type = ModelType(i);
        // Preset because LoadModelData is not called without resources; the fault then still
        // carries a reason.
        std::string problem = platform::MissingContent();
        if (resources) library.records[size_t(i)] = LoadModelData(*resources, type, problem);
        if (!library.records[size_t(i)])
            faults.push_back({type, "shape record", ShapeRecordPath(type) + ".json", problem});

        // An empty collider slot can mean no text or an unreadable mesh; whether `text` holds a
        // value tells the two apart when the fault is recorded.
        std::optional<std::string> text = resources ? resources->LoadText(ShapeColliderPath(type)) : std::nullopt;
        std::string why;
        if (text) library.colliders[size_t(i)] = platform::ReadMeshJson(*text, ShapeName(type), why);
        if (!library.colliders[size_t(i)]) {
            // The mesh reader puts the shape's name in front of its fault; the report names the file.
            const std::string prefix = ShapeName(type) + ": ";
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test; an empty `why` is left alone.
            if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
            faults.push_back({type, "shape collider", ShapeColliderPath(type) + ".json",
                              text ? platform::DamagedContent(why) : platform::MissingContent()});
        }
    }
    const std::array<bool, ShapeModelTypeCount> usable = library.Usable();
    const bool any = library.AnyUsable();
    for (const Fault& fault : faults)
        platform::LogContentProblem(fault.what, fault.file, fault.problem,
                                    any ? "the levels of " + ShapeName(fault.type) + " use " +
                                              ShapeName(StandInShape(fault.type, usable))
                                        : std::string("no shape is left to stand in"));
    return library;
}

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// source files initialise their globals.
std::optional<ShapeLibrary>& processShapes() {
    static std::optional<ShapeLibrary> shapes;
    return shapes;
}

// Beside the state it resets: each test reads the shapes of its own resources.
[[maybe_unused]] const bool resetRegisteredShapes =
    platform::ProcessRecords::RegisterReset("shape library", [] { processShapes().reset(); });

}  // namespace

// The result is kept even when files were missing, so they are not tried again before a reset. The
// facilities' resources must therefore be in place before the first call.
const ShapeLibrary& Shapes() {
    std::optional<ShapeLibrary>& shapes = processShapes();
    if (!shapes) shapes = ReadShapeLibrary(platform::GetFacilities().resources);
    return *shapes;
}

}  // namespace level
