#pragma once
// The eight geometric shapes of the levels, one description each, and the files baked from
// them: the shape record (ball positions and neighbour lists) and the tap collider mesh.
#include <string>
#include <vector>

#include "platform/render/Mesh.hpp"
#include "tools/shapes/BallSurface.hpp"

namespace shapes {

inline constexpr int kShapeCount = 8;

// The shape's name by its model type 0..7 ("Mesh_Box_Hollow" ... "Mesh_Star2").
const char* ShapeName(int modelType);

struct BakedShape {
    int modelType = 0;
    std::string name;
    BallSurface balls;        // centred on the origin, numbered along the surface
    platform::Mesh collider;  // the surface the balls sit on, same centre
};

// The shape of model type 0..7, built from its description; the same every time.
BakedShape BakeShape(int modelType);
// All eight, by model type.
std::vector<BakedShape> BakeAllShapes();

// The shape record as stored: {"verticeLst": [[x, y, z], ...], "aroundIndexLst": [[i, ...], ...]},
// one ball a line, positions to 1e-4 model units.
std::string WriteModelJson(const BallSurface& balls);
// File names under content/shapes/ of the shape record and of the collider.
std::string ModelFileName(const std::string& name);
std::string ColliderFileName(const std::string& name);

}  // namespace shapes
