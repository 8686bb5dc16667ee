/*
 * Reads a mesh from strictly checked JSON text and writes one back in a fixed layout. ReadMeshJson
 * fills a new mesh in a set order: vertices, then triangles, whose indices are checked against the
 * vertices already stored, then normals. The first bad entry stops the reading with a message, and
 * the partly filled mesh is dropped, so a caller gets a whole mesh or null. WriteMeshJson passes
 * each coordinate through FormatCoordinate and writes no normals or uv.
 */
#include "platform/render/MeshFile.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using nlohmann::json;

// Returns false so that a check can store its message and leave in one statement.
bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool readVertices(const json& list, Mesh& mesh, std::string& error) {
    if (!list.is_array()) return fail(error, "\"vertices\" is not an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        if (!entry.is_array() || entry.size() != 3)
            return fail(error, "vertex " + std::to_string(i) + " is not a list of three numbers");
        glm::vec3 v;
        for (int axis = 0; axis < 3; ++axis) {
            if (!entry[axis].is_number())
                return fail(error, "vertex " + std::to_string(i) + " has a coordinate that is not a number");
            // Checked as a double first: a number beyond a float's range has no float value.
            const double value = entry[axis].get<double>();
            if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<float>::max()))
                return fail(error, "vertex " + std::to_string(i) + " has a coordinate out of range");
            v[axis] = float(value);
        }
        mesh.vertices.push_back(v);
    }
    return true;
}

// Needs the vertices read first: their count is the limit for every index.
bool readTriangles(const json& list, Mesh& mesh, std::string& error) {
    if (!list.is_array()) return fail(error, "\"triangles\" is not an array");
    if (list.empty()) return fail(error, "there are no triangles");
    const std::uint64_t count = mesh.vertices.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        if (!entry.is_array() || entry.size() != 3)
            return fail(error, "triangle " + std::to_string(i) + " is not a list of three indices");
        for (const json& index : entry) {
            // A parsed -1 or 1.0 does not count as unsigned, so both fail before the conversion.
            // With 4 vertices, 0 to 3 pass and 4 fails.
            if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= count)
                return fail(error, "triangle " + std::to_string(i) + " names a vertex that does not exist");
            mesh.indices.push_back(std::uint32_t(index.get<std::uint64_t>()));
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> ReadMeshJson(const std::string& text, const std::string& name, std::string& error) {
    // The false turns parse exceptions off; bad text gives a discarded value to test instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = name + ": not JSON";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    std::string problem;
    bool ok = true;
    // Exactly two members with both names present leaves no room for an extra one. The && chain
    // below then skips both reads after a failure, so root is not indexed by name unless it is an
    // object.
    if (!root.is_object() || root.size() != 2 || !root.contains("vertices") || !root.contains("triangles"))
        ok = fail(problem, "not an object of exactly \"vertices\" and \"triangles\"");
    ok = ok && readVertices(root["vertices"], *mesh, problem) && readTriangles(root["triangles"], *mesh, problem);
    if (!ok) {
        error = name + ": " + problem;
        return nullptr;
    }
    mesh->RecalculateNormals();
    return mesh;
}

std::string FormatCoordinate(double value) {
    double rounded = std::round(value * 10000.0) / 10000.0;
    // Negative zero equals zero, so this replaces it with plain zero: -0.00001 rounds to -0 and
    // would otherwise print as "-0".
    if (rounded == 0.0) rounded = 0.0;
    // Room for any finite float: sign, 39 digits, point, four decimals and the terminator take 46
    // bytes.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
    // The format writes a decimal point, which stops the trimming: "10.0000" becomes "10." and
    // then "10", not "1".
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string WriteMeshJson(const Mesh& mesh) {
    std::string out = "{\n\"vertices\": [\n";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3& v = mesh.vertices[i];
        out += "[" + FormatCoordinate(v.x) + "," + FormatCoordinate(v.y) + "," + FormatCoordinate(v.z) + "]";
        // JSON allows no comma after the last entry.
        out += i + 1 < mesh.vertices.size() ? ",\n" : "\n";
    }
    out += "],\n\"triangles\": [\n";
    // Whole triangles only: 7 indices give 2, and the leftover index is not written.
    const std::size_t triangles = mesh.indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        out += "[" + std::to_string(mesh.indices[3 * t]) + "," + std::to_string(mesh.indices[3 * t + 1]) + "," +
               std::to_string(mesh.indices[3 * t + 2]) + "]";
        out += t + 1 < triangles ? ",\n" : "\n";
    }
    out += "]\n}\n";
    return out;
}

}  // namespace platform
