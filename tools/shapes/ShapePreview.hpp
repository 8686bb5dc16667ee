#pragma once
// A picture of a baked shape for looking at it while authoring: on the left its balls (from a
// three-quarter view unless told otherwise), coloured by a rough patch division (index order,
// 60 a patch, as the level's growth pass makes them) and shaded by the face they sit on; on the
// right the tap collider, with the ball centres as dots.
#include <string>

#include "tools/shapes/ShapeCatalogue.hpp"

namespace shapes {

struct PreviewView {
    double yaw = 35.0;    // degrees turned about the vertical
    double pitch = 25.0;  // degrees tipped toward the viewer (90 looks straight down)
    double span = 3.8;    // model units across a half
};

// Writes the picture as a PNG file; false when the file cannot be written.
bool WriteShapePreview(const BakedShape& shape, const std::string& file, const PreviewView& view = {});

}  // namespace shapes
