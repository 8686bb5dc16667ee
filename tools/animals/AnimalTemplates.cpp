// animal_templates: writes the animal templates the game reads (AnimalPrefabMine/<name>_model.json)
// from the part lists of AnimalShapes.cpp.
//
//   animal_templates [--out DIR]     DIR defaults to the build's content/AnimalPrefabMine
//
// Each template's root carries one box collider per solid part, sized so that the lattice fill
// covers exactly the part's cells, the scale and yaw, and one cube child per part in its
// colour: the blocky model the animal stage shows at its end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/animals/AnimalShapes.hpp"

namespace {

using ordered_json = nlohmann::ordered_json;

// Short decimals in the file: cell multiples of 0.2 would otherwise print as 0.6000000000000001.
double tidy(float value) { return std::round(double(value) * 10000.0) / 10000.0; }

ordered_json vector3(glm::vec3 v) { return ordered_json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

ordered_json templateOf(const animals::AnimalShape& shape) {
    using animals::kUnitsPerCell;
    ordered_json colliders = ordered_json::array();
    ordered_json children = ordered_json::array();
    int index = 0;
    for (const animals::AnimalPart& part : shape.parts) {
        glm::vec3 lo(part.lo), hi(part.hi);
        glm::vec3 centre = (lo + hi) * 0.5f * kUnitsPerCell;
        if (part.solid) {
            if (glm::any(glm::lessThan(hi - lo, glm::vec3(1.0f)))) {
                std::fprintf(stderr, "animal_templates: %s/%s spans fewer than two cells a side\n", shape.name.c_str(),
                             part.name.c_str());
                std::exit(1);
            }
            // The lattice adds one layer on every side of a box: a box two cells smaller than
            // the part fills exactly its cells.
            colliders.push_back({{"type", "BoxCollider"}, {"center", vector3(centre)},
                                 {"size", vector3((hi - lo - 1.0f) * kUnitsPerCell)}});
        }
        // A solid cube fills its cells to their edges: past the outer ball centres by a little
        // more than a ball's radius, so the model takes the place of the balls without
        // shrinking, and flush against the cube of any part whose cells touch its own, so no
        // slit between them shows the sky or the far side through the animal. Paint stands a
        // little prouder still. Each later part reaches a hair further, so no two faces of
        // different colours lie in one plane and flicker.
        float margin = (part.solid ? 0.50f : 0.60f) + 0.002f * float(index++);
        glm::vec3 size = (hi - lo + 2.0f * margin) * kUnitsPerCell;
        children.push_back({{"name", part.name},
                            {"position", vector3(centre)},
                            {"scale", vector3(size)},
                            {"components", ordered_json::array({{{"type", "MeshRenderer"}, {"mesh", "cube"},
                                                                 {"color", part.color}}})}});
    }
    return {{"name", shape.name},
            {"rotation", vector3({0.0f, animals::kTemplateYaw, 0.0f})},
            {"scale", vector3(glm::vec3(animals::kTemplateScale))},
            {"components", colliders},
            {"children", children}};
}

// One line per key of the root and per component or child, so a change reads well in a diff.
std::string format(const ordered_json& root) {
    std::string text = "{\n";
    bool firstKey = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        text += firstKey ? "" : ",\n";
        firstKey = false;
        text += "  " + ordered_json(it.key()).dump() + ": ";
        if (it->is_array() && !it->empty() && it->front().is_object()) {
            text += "[\n";
            for (std::size_t i = 0; i < it->size(); ++i)
                text += "    " + (*it)[i].dump() + (i + 1 < it->size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += it->dump();
        }
    }
    return text + "\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(BALL_ISLE_CONTENT_DIR) / "AnimalPrefabMine";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: animal_templates [--out DIR]\n");
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const animals::AnimalShape& shape : animals::AllAnimalShapes()) {
        std::filesystem::path file = out / (shape.name + "_model.json");
        std::ofstream stream(file);
        stream << format(templateOf(shape));
        if (!stream) {
            std::fprintf(stderr, "animal_templates: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
