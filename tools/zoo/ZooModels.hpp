#pragma once
// The zoo's models, built as trees of coloured blocks and written as template files
// (content/ZooPrefabMine/):
//
//   zoo_<Z>_level_<L>   enclosure Z's look at zoo level L, 0 (the unbuilt plot) to its top level
//   enclosure           what every enclosure carries whatever its level: its tap box and the
//                       places of its sign board, markers, idle display, level-up effect and its
//                       four animal slots with their walking paths
//   area_<S>            zoo area S's island: the places of its six enclosures and of the boat,
//                       the walkways, the dock and the scenery between them
//   boat, paizi, build_marker, upgrade_marker, tap_hand
//   animal_<name>       each animal as it walks in its enclosure (ZooAnimalModels.hpp)
//
// Frames. An enclosure's own frame: x across, y up from the island's surface, its front (the
// gate, towards the camera) at +z; every block of a level stays inside its plot (kPlotHalf), so
// neighbours never overlap. An area's frame: enclosure p of the area stands at (0, 0, -p *
// kZooSpacing), so the line of enclosures runs along -z and one at depth d is framed by the
// zoo camera at line position c = d / sqrt(2) (the area turned 45 degrees about y in the
// scene); the camera looks along -z from above, 30 to 45 degrees down. The boat's bow points
// along +x; the tap hand's fingertip is its origin.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace zoo_models {

inline constexpr int kZoosPerArea = 6;
inline constexpr int kAreaCount = 2;
inline constexpr float kZooSpacing = 10.0f;               // depth between neighbouring enclosures
inline constexpr glm::vec2 kPlotHalf{3.8f, 4.0f};         // half the plot across (x) and deep (z)
inline constexpr float kGroundTop = 0.25f;                // a built enclosure's ground surface
inline constexpr int kAnimalSlots = 4;
// The size animals walk at in an enclosure: the animal templates are about 2.5 units tall.
inline constexpr float kAnimalSlotScale = 0.45f;

struct ModelFile {
    std::string path;  // under content/, with ".json": "ZooPrefabMine/zoo_3_level_2.json"
    std::string text;
};

// Every zoo model. `zooTable` is the text of Zoo/ZooLvData.json: the count of a zoo's levels
// is its top level, and zoo i houses the animal at position i of the progress record's animal
// list. Empty, with the reason in `error`, when the table cannot be read or does not hold
// one entry per animal.
std::vector<ModelFile> AllZooModels(const std::string& zooTable, std::string* error);

// The resource path of enclosure `zoo`'s look at `level` ("ZooPrefabMine/zoo_3_level_2").
std::string EnclosureTemplate(int zoo, int level);

}  // namespace zoo_models
