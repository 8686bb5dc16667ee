#pragma once
// An animal model's lattice: the volume of the animal's box colliders filled with cells one
// lattice unit apart, of which only the outer shell holds balls (no ball hides inside where
// no tap can reach it). Plain data and functions, so the shape of every animal can be checked
// without a scene.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace level {

// One box collider of the animal template's root: centre and full size in the template's
// local units.
struct LatticeBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

struct AnimalLattice {
    int countX = 0, countY = 0, countZ = 0;
    glm::vec3 orignPos{0.0f};   // the lattice's minimum corner, lattice units
    glm::vec3 centerPos{0.0f};  // the lattice's centre, lattice units
    float finialScaleNum = 1.0f;  // display scale of the whole model
    std::vector<char> modelArray;  // 1 where a cell holds a ball; x outermost, z innermost

    // Whether (x, y, z) lies in the lattice and holds a ball.
    bool IsInModel(int x, int y, int z) const;
    // The cell's place in `modelArray`.
    int CellIndex(int x, int y, int z) const { return (x * countY + y) * countZ + z; }
    // The number of cells holding a ball.
    int BallCount() const;
};

// Whether the cell (x, y, z) lies deep inside `filled` (isInbox): all 27 cells of the 3 x 3 x 3
// block centred on it lie in the lattice and are filled. A border cell never does. `filled` has
// the lattice's size and layout.
bool IsInbox(const AnimalLattice& lattice, const std::vector<char>& filled, int x, int y, int z);

// Fills the boxes, scaled by 10 * `animalScale` (a box of size 1 at scale 0.1 spans one lattice
// unit), each with one extra layer on every side so thin parts still get balls, and keeps the
// shell: a cell is dropped only when the whole 3 x 3 x 3 block around it is inside and filled.
AnimalLattice BuildAnimalLattice(const std::vector<LatticeBox>& boxes, glm::vec3 animalScale);

// A random order of the axes 0 (x), 1 (y), 2 (z) for one ball's neighbour list: the vertical
// comes first one time in five, second three in ten, last half the time. Draws two numbers
// from the game's random source.
std::array<int, 3> RandomAxisOrder();

// The balls beside cell `cell`: for each axis of `axisOrder`, the cell one step down then one
// step up along it, where it holds a ball; at most six.
std::vector<glm::ivec3> LatticeNeighbours(const AnimalLattice& lattice, glm::ivec3 cell, std::array<int, 3> axisOrder);
// The same cells, in the same order, as their places in `modelArray` (CellIndex), written to
// `cells` without allocating; returns how many there are.
int LatticeNeighbourCells(const AnimalLattice& lattice, glm::ivec3 cell, std::array<int, 3> axisOrder,
                          std::array<int, 6>& cells);

// `p` turned about the vertical by `rotateAngle` degrees (rotateWithYaxis), as the engine turns
// by a positive yaw: with a = -rotateAngle in radians, (cos a·x - sin a·z, y, sin a·x + cos a·z).
glm::vec3 RotateWithYaxis(glm::vec3 p, float rotateAngle);

// A turn about the vertical worked out once, for turning every ball of a model by it.
struct YawTurn {
    float cosA = 1.0f, sinA = 0.0f;  // of a = -angle
    explicit YawTurn(float angleDegrees = 0.0f);
    glm::vec3 Apply(glm::vec3 p) const { return {cosA * p.x - sinA * p.z, p.y, sinA * p.x + cosA * p.z}; }
};

// A ball's resting place in the model, model units: the cell relative to the lattice centre,
// `spacing` apart, turned about the vertical by the animal's yaw (degrees, as the engine turns).
glm::vec3 LatticeBallPosition(const AnimalLattice& lattice, glm::ivec3 cell, float spacing, float yawDegrees);
// The same with the yaw's turn worked out beforehand (YawTurn of the yaw mod 360).
glm::vec3 LatticeBallPosition(const AnimalLattice& lattice, glm::ivec3 cell, float spacing, const YawTurn& turn);

}  // namespace level
