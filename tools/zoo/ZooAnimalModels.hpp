#pragma once
// The zoo's walking animals: each animal of the animal stages rebuilt from its part list
// (tools/animals/AnimalShapes.cpp) as a model whose legs, head and tail hang from pivots a clip
// can turn, written as ZooPrefabMine/animal_<name>. The animal stage's own templates
// (AnimalPrefabMine) and the photos made from them are left as they are.
//
// A zoo animal's tree, in the root's frame (the root is what the zoo moves and turns; its
// animation controller is added by the game, scenes/zoo/ZooAnimals.hpp):
//
//   animal_<name>        no turn, no scale; the feet stand at y = 0 on its origin
//     model              the one turn: yaw -90, so the face (the part list's +z) points along
//                        the root's -x, the front the zoo walks animals by; scale 0.1 per cell
//       body             the pivot of the whole animal at its feet: bob, sway, breath
//         <parts>        cubes of the body, in cells from the pivot
//         head           pivot where the head meets the body or neck; its parts below it
//         tail           pivot where the tail leaves the body
//         swing_<part>   a leg or arm hanging down: pivot at its top, swings about x
//         lift_<part>    a limb lying along z (a sitting monkey's legs, a penguin's feet):
//                        pivot at its back top edge, only ever lifts its front
//         flap_<part>    a limb lying along x (a seal's flippers): pivot at its inner top
//                        edge, only ever lifts its outer end
//
// Limb names keep the part's name ("swing_front_leg_l"): the "_l"/"_r" ending says the side
// and "back" or "haunch" a hind limb, so a clip can step the legs in turn. A zoo animal has
// no colliders: taps go through it to its enclosure.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zoo_models {

struct ZooAnimalModel {
    std::string name;             // "animal_monkey", ..., "animal_default"
    nlohmann::ordered_json root;  // the template's object tree
};

// The twelve animals in the animal table's order, then the stand-in "default".
std::vector<ZooAnimalModel> ZooAnimalModels();

// Template units per lattice cell: the size of the animal stage's own models.
inline constexpr float kZooAnimalUnitsPerCell = 0.1f;

}  // namespace zoo_models
