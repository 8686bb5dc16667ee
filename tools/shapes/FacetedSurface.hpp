#pragma once
// Shapes made of flat faces (box frame, diamond, pyramid, icosphere, pushed-in cube, star):
// the description, the balls spread over it and the tap collider that matches it.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"
#include "tools/shapes/BallSurface.hpp"

namespace shapes {

// Corners and flat convex faces; a face lists corner indices in order round its edge, and
// faces that meet share the corners of the edge between them.
struct FacetedSurface {
    std::vector<glm::dvec3> vertices;
    std::vector<std::vector<int>> faces;
};

struct FacetSampling {
    double spacing = 0.1;  // model units between neighbouring balls
    int edgeCount = 0;     // steps along every edge; 0: each edge its length / spacing, rounded
};

// Balls on every corner, along every edge in even steps (shared by the faces on both sides)
// and over every face: a triangular grid on a triangle whose three edges have as many steps,
// a quad grid on a quad whose opposite edges have as many, else rows parallel to the face's
// first edge, evened out. Neighbours are balls of one face at most 1.35 steps apart, so they
// never join across a fold or a gap.
BallSurface SampleFacets(const FacetedSurface& surface, const FacetSampling& sampling);

// The faces as triangles (a fan per face), corners shared. With `cuts` > 1 every face must be
// a triangle and is cut into cuts x cuts triangles; `warp`, when given, moves every vertex.
platform::Mesh TriangulateFacets(const FacetedSurface& surface, int cuts = 1,
                                 const std::function<glm::dvec3(glm::dvec3)>& warp = {});

// Turns every face to wind counter-clockwise seen from outside, taking "outside" as away from
// the origin: right for shapes that every ray from the origin leaves once.
void OrientFacesOutward(FacetedSurface& surface);

}  // namespace shapes
