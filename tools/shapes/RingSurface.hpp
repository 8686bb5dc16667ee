#pragma once
// Round shapes turned about the vertical axis (the hourglass): a profile of (radius, height)
// pieces from the bottom centre to the top centre, the balls in rings along it and the tap
// collider that matches it.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"
#include "tools/shapes/BallSurface.hpp"

namespace shapes {

// One piece of the profile: `at(t)` for t from 0 to 1 gives (radius, height) in model units;
// each piece starts where the one before it ends.
struct ProfilePiece {
    std::function<glm::dvec2(double)> at;
    bool straight = false;  // a straight line (the collider needs only its two ends)
};

// Rings of balls along the profile, a triangle's height of `spacing` apart (every piece in
// whole steps, so its corners get a ring), each ring with its balls `spacing` apart and turned
// half a step from the ring before. Neighbours are the balls beside each other in a ring and the strip of triangles
// between one ring and the next.
BallSurface SampleRings(const std::vector<ProfilePiece>& profile, double spacing);

// The profile turned into triangles: `segments` round, curved pieces cut every `curveStep`
// model units, wound counter-clockwise seen from outside.
platform::Mesh TriangulateRings(const std::vector<ProfilePiece>& profile, int segments, double curveStep);

}  // namespace shapes
