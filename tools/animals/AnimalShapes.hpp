#pragma once
// The blocky animals of the animal stages, described once as boxes of lattice cells.
//
// Every part is a box of ball cells, inclusive on both ends, in the animal's own frame: x across
// (its left is -x), y up from the feet at 0, z along its length with the face towards +z.
// A solid part becomes a root box collider whose lattice fill covers exactly those cells, and a
// cube of the model around them; a paint part only colours: a cube of the model a little
// proud of the solid surface, for eyes, noses, bellies and socks. The same list gives the
// template the game reads and the colours the previews give the balls.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace animals {

struct AnimalPart {
    std::string name;
    glm::ivec3 lo{0}, hi{0};  // ball cells, inclusive; solid parts span at least two cells a side
    std::string color;        // "#rrggbb" as shown
    bool solid = true;
};

struct AnimalShape {
    std::string name;          // the animal's name as the game spells it ("monkey", ...)
    std::vector<AnimalPart> parts;
};

// The twelve animals of the animal table in its order, then "default".
std::vector<AnimalShape> AllAnimalShapes();

// Template file units per lattice cell, and the root scale that makes them one cell again.
constexpr float kUnitsPerCell = 0.2f;
constexpr float kTemplateScale = 0.1f / kUnitsPerCell;
// The model's yaw in degrees: the game's rotation holder turns animals by -90 degrees about
// the vertical, so a face built towards +z meets the camera.
constexpr float kTemplateYaw = 90.0f;

}  // namespace animals
