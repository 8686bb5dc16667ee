#pragma once
// A model's solid core: a sphere round the model's centre (its rotation holder's origin) that
// lies inside the model's solid and holds no ball. A sight line through it crosses the model's
// surface before it, so the balls behind it are hidden whatever the model's shape, concave
// ones included; the renderer skips them (BallRenderer::shellCoreRadius).
#include "level/AnimalLattice.hpp"

namespace platform {
class Mesh;
}

namespace level {

// The radius (the mesh's local units) of the largest sphere round the mesh's origin inside the
// closed mesh, less `margin`; 0 when the origin is outside the mesh (a frame with open faces,
// say) or the margin takes it all.
float SolidCoreRadius(const platform::Mesh& mesh, float margin);

// The core of an animal's lattice, in lattice units round its centre: the distance to the
// nearest ball, less `margin`, when the cell at the centre is inside the shell; else 0 (the
// centre falls outside the body, between the legs, say).
float LatticeCoreRadius(const AnimalLattice& lattice, float margin);

}  // namespace level
