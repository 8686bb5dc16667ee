#pragma once
// The baked shape records: per shape the resting place of every ball and the neighbours each
// ball tries in order, read from the resource texts "shapes/<shape name>_Model".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "level/ModelRules.hpp"
#include "progress/ModelType.hpp"

namespace platform {
class ResourceLoader;
}  // namespace platform

namespace level {

// One shape's record: ball i rests at verticeLst[i] (model units) and tries the neighbours
// aroundIndexLst[i] in order. Both lists hold one entry per ball; every index is a valid ball.
struct ModelData {
    std::vector<glm::vec3> verticeLst;
    std::shared_ptr<const NeighbourLists> aroundIndexLst;  // shared by every level of the shape
};

// The record's resource name for a shape type ("Mesh_Sphere"); "" for a type that is no shape.
std::string ShapeName(ModelType type);
// The resource path of a shape's record ("shapes/Mesh_Sphere_Model") and collider mesh
// ("shapes/Mesh_Sphere_Collider").
std::string ShapeRecordPath(ModelType type);
std::string ShapeColliderPath(ModelType type);

// The record in `text`: one JSON object with exactly the members "verticeLst" (an array with
// one array of at least three numbers per ball; the first three are used) and "aroundIndexLst"
// (one array of whole numbers per ball, each a valid ball index). Nothing when the text is not
// such a record; `error` then says what is wrong and where.
std::optional<ModelData> ReadModelData(const std::string& text, std::string& error);

// Loads the record of `type` from `resources`; nothing when it is missing or malformed, and
// `error` then names the resource and the fault.
std::optional<ModelData> LoadModelData(const platform::ResourceLoader& resources, ModelType type, std::string& error);

}  // namespace level
