#include "level/ShapeRecords.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/facilities/Resources.hpp"
#include "platform/render/Mesh.hpp"

namespace level {
namespace {

constexpr std::array<const char*, ShapeModelTypeCount> kShapeNames = {
    "Mesh_Box_Hollow", "Mesh_Diam", "Mesh_HourGlass", "Mesh_Icosphere",
    "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere", "Mesh_Star2",
};

// The point of triangle abc nearest to p (the usual region test on the triangle's corners,
// edges and face).
glm::vec3 closestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether the ray from `origin` along `dir` crosses triangle abc (either side).
bool rayCrosses(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 e1 = b - a, e2 = c - a;
    glm::vec3 h = glm::cross(dir, e2);
    float det = glm::dot(e1, h);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    glm::vec3 s = origin - a;
    float u = glm::dot(s, h) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    return glm::dot(e2, q) * inv > 0.0f;
}

}  // namespace

std::string ShapeName(ModelType type) {
    int i = int(type);
    return i >= 0 && i < ShapeModelTypeCount ? kShapeNames[size_t(i)] : "";
}

std::string ShapeRecordPath(ModelType type) { return "shapes/" + ShapeName(type) + "_Model"; }
std::string ShapeColliderPath(ModelType type) { return "shapes/" + ShapeName(type) + "_Collider"; }

std::optional<ModelData> ReadModelData(const std::string& text, std::string& error) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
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
    std::string why;
    std::optional<ModelData> data = ReadModelData(*text, why);
    if (!data) error = "shape record \"" + path + "\" is malformed: " + why;
    return data;
}

float SolidCoreRadius(const platform::Mesh& mesh, float margin) {
    const glm::vec3 origin(0.0f);
    // An odd direction, so the ray meets no edge or corner of a baked shape's regular layout.
    const glm::vec3 dir = glm::normalize(glm::vec3(0.5773f, 0.6124f, 0.5402f));
    int crossings = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
                  c = mesh.vertices[mesh.indices[t + 2]];
        if (rayCrosses(origin, dir, a, b, c)) ++crossings;
        nearest = std::min(nearest, glm::length(closestOnTriangle(origin, a, b, c)));
    }
    if (crossings % 2 == 0 || !std::isfinite(nearest)) return 0.0f;
    return std::max(nearest - margin, 0.0f);
}

}  // namespace level
