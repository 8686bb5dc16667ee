#pragma once
// Triangle meshes stored as resource texts (the shapes' tap colliders): one JSON object with
// exactly two members, "vertices" (an array of [x, y, z] in local units) and "triangles" (an
// array of [a, b, c] vertex indices, counter-clockwise seen from outside).
#include <memory>
#include <string>

#include "platform/render/Mesh.hpp"

namespace platform {

// The mesh in `text`, named `name`, with smooth normals; nothing when the text is not such an
// object (not JSON, a member missing or extra, a vertex not three finite numbers, a triangle
// not three valid indices, no triangles), and then `error` says what is wrong and where.
std::shared_ptr<Mesh> ReadMeshJson(const std::string& text, const std::string& name, std::string& error);
// The mesh's vertices and triangles in the form ReadMeshJson reads, one entry a line; numbers
// are written to 1e-4 so that the same mesh always gives the same text.
std::string WriteMeshJson(const Mesh& mesh);
// A coordinate as content files write it: at most four decimals, no trailing zeros, "-0" as
// "0", so texts compare equal when the values do.
std::string FormatCoordinate(double value);

}  // namespace platform
