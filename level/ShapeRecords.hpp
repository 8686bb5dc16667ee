#pragma once
// The baked shape records: per shape the resting place of every ball and the neighbours each
// ball tries in order, read from the resource texts "shapes/<shape name>_Model".
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "level/ModelRules.hpp"
#include "progress/ModelType.hpp"

namespace platform {
class Mesh;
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
// ("shapes/Mesh_Sphere_Collider"); both are ".json" files.
std::string ShapeRecordPath(ModelType type);
std::string ShapeColliderPath(ModelType type);

// The record in `text`: one JSON object with exactly the members "verticeLst" (an array with
// one array of at least three numbers per ball; the first three are used) and "aroundIndexLst"
// (one array of whole numbers per ball, each a valid ball index). Nothing when the text is not
// such a record; `error` then says what is wrong and where.
std::optional<ModelData> ReadModelData(const std::string& text, std::string& error);

// Loads the record of `type` from `resources`; nothing when it is missing or malformed, and
// `problem` then says which, as platform::MissingContent or DamagedContent word it.
std::optional<ModelData> LoadModelData(const platform::ResourceLoader& resources, ModelType type, std::string& problem);

// The shape whose levels are played for `wanted` when only the shapes marked in `usable` (by
// ModelType) can be: `wanted` itself when usable, else the next usable one in ModelType order,
// wrapping round; `wanted` (or Mesh_Box_Hollow for a type that is no shape) when none is.
ModelType StandInShape(ModelType wanted, const std::array<bool, ShapeModelTypeCount>& usable);

// The eight shapes as the game reads them. A shape can be played when both its record and its
// collider mesh read: without the mesh a tap would find nothing to hit.
struct ShapeLibrary {
    std::array<std::optional<ModelData>, ShapeModelTypeCount> records;                 // by ModelType
    std::array<std::shared_ptr<const platform::Mesh>, ShapeModelTypeCount> colliders;  // by ModelType

    std::array<bool, ShapeModelTypeCount> Usable() const;
    bool AnyUsable() const;
};

// Reads the eight records and collider meshes from `resources` (nullptr: none can be read).
// Each missing or damaged file is named in the log once (platform::LogContentProblem) with the
// shape that stands in for its levels, or that none is left.
ShapeLibrary ReadShapeLibrary(const platform::ResourceLoader* resources);

// The process's shapes: read from the facilities' resources at the first call, then kept; read
// afresh after the process records are reset.
const ShapeLibrary& Shapes();

}  // namespace level
