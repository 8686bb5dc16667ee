#include "tools/zoo/ZooAnimalModels.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <glm/glm.hpp>

#include "tools/animals/AnimalShapes.hpp"

namespace zoo_models {
namespace {

using ordered_json = nlohmann::ordered_json;

// Short decimals in the file, and the same text on every machine.
double tidyCells(float value) { return std::round(double(value) * 10000.0) / 10000.0; }
ordered_json cellVector(glm::vec3 v) { return ordered_json::array({tidyCells(v.x), tidyCells(v.y), tidyCells(v.z)}); }

// Solid parts that move with the head; paint goes with the solid it is painted on.
const std::set<std::string> kHeadParts = {"head", "muzzle", "snout", "ear", "trunk", "trunk_tip", "tusk", "eye_patch",
                                          "antler", "antler_branch", "antler_tine", "antler_brow", "beak"};
// Solid parts that step.
const std::set<std::string> kLimbParts = {"leg", "front_leg", "back_leg", "arm", "haunch", "paw", "foot", "flipper"};

std::string baseName(const std::string& name) {
    if (name.size() > 2 && (name.ends_with("_l") || name.ends_with("_r"))) return name.substr(0, name.size() - 2);
    return name;
}

bool contains(const animals::AnimalPart& outer, const animals::AnimalPart& inner) {
    return glm::all(glm::lessThanEqual(outer.lo, inner.lo)) && glm::all(glm::lessThanEqual(inner.hi, outer.hi));
}
bool holdsCell(const animals::AnimalPart& part, glm::ivec3 cell) {
    return glm::all(glm::lessThanEqual(part.lo, cell)) && glm::all(glm::lessThanEqual(cell, part.hi));
}

// One cube of the model: its cell box widened to the edges of its cells, as the animal stage's
// model has it (a paint part a little prouder, each later part a hair further, so no two faces
// of different colours lie in one plane and flicker).
struct Cube {
    const animals::AnimalPart* part;
    glm::vec3 lo, hi;  // cell edges
};

// A group of cubes that moves as one: the body, the head, the tail or one limb.
struct Group {
    std::string name;       // the pivot object's name; "body" for the body
    glm::vec3 pivot{0.0f};  // cells, in the body's frame
    std::vector<Cube> cubes;
};

class Rigger {
public:
    explicit Rigger(const animals::AnimalShape& shape) : shape_(shape) {}

    ordered_json Build() {
        makeCubes();
        assignSolids();
        assignPaint();
        placePivots();
        return json();
    }

private:
    void makeCubes() {
        int index = 0;
        for (const animals::AnimalPart& part : shape_.parts) {
            float margin = (part.solid ? 0.50f : 0.60f) + 0.002f * float(index++);
            cubes_.push_back({&part, glm::vec3(part.lo) - margin, glm::vec3(part.hi) + margin});
        }
        // The feet on the origin: the lowest cube's bottom at y = 0.
        float bottom = 1e9f;
        for (const Cube& c : cubes_) bottom = std::min(bottom, c.lo.y);
        for (Cube& c : cubes_) {
            c.lo.y -= bottom;
            c.hi.y -= bottom;
        }
        lift_ = -bottom;
    }

    const animals::AnimalPart* solid(const std::string& name) const {
        for (const animals::AnimalPart& part : shape_.parts)
            if (part.solid && part.name == name) return &part;
        return nullptr;
    }

    // The group a solid part moves with ("body", "head", "tail" or its limb's pivot name).
    std::string groupOfSolid(const animals::AnimalPart& part) const {
        std::string base = baseName(part.name);
        if (kHeadParts.count(base) && solid("head")) return "head";
        if (base.starts_with("tail")) return "tail";
        if (!kLimbParts.count(base)) return "body";
        // A hopper's long feet belong to its haunches.
        if (base == "foot" && solid("haunch" + part.name.substr(base.size()))) return limbName(*solid("haunch" + part.name.substr(base.size())));
        return limbName(part);
    }

    static std::string limbName(const animals::AnimalPart& part) {
        glm::ivec3 extent = part.hi - part.lo + 1;
        if (baseName(part.name) == "flipper") return "flap_" + part.name;
        if (extent.y >= extent.z && extent.y >= extent.x) return "swing_" + part.name;
        return "lift_" + part.name;
    }

    void assignSolids() {
        for (Cube& c : cubes_)
            if (c.part->solid) member_[c.part] = groupOfSolid(*c.part);
    }

    // Paint goes with a moving solid that holds all its cells, else with the body.
    void assignPaint() {
        for (Cube& c : cubes_) {
            if (c.part->solid) continue;
            std::string group = "body";
            for (const animals::AnimalPart& other : shape_.parts)
                if (other.solid && member_[&other] != "body" && contains(other, *c.part)) {
                    group = member_[&other];
                    break;
                }
            member_[c.part] = group;
        }
        // Groups in the order their first part is listed, the body first.
        groups_.push_back({"body", glm::vec3(0.0f), {}});
        for (Cube& c : cubes_) {
            const std::string& name = member_[c.part];
            auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == name; });
            if (it == groups_.end()) {
                groups_.push_back({name, glm::vec3(0.0f), {}});
                it = groups_.end() - 1;
            }
            it->cubes.push_back(c);
        }
    }

    bool inBody(glm::ivec3 cell) const {
        for (const animals::AnimalPart& part : shape_.parts)
            if (part.solid && member_.at(&part) == "body" && holdsCell(part, cell)) return true;
        return false;
    }

    // Cells of the part list, lifted as the cubes are.
    glm::vec3 lifted(glm::vec3 cell) const { return cell + glm::vec3(0.0f, lift_, 0.0f); }

    Cube* cubeOf(Group& group, const animals::AnimalPart* part) {
        for (Cube& c : group.cubes)
            if (c.part == part) return &c;
        return nullptr;
    }

    void placePivots() {
        const animals::AnimalPart* body = solid("body");
        for (Group& g : groups_) {
            if (g.name == "body") continue;
            if (g.name == "head") {
                const animals::AnimalPart* head = solid("head");
                glm::vec3 lo(head->lo), hi(head->hi), mid = (lo + hi) * 0.5f;
                // Where the head meets the body's front, or its own middle when it sits on top.
                float z = body ? std::clamp(float(body->hi.z) + 0.5f, lo.z - 0.5f, mid.z) : mid.z;
                g.pivot = lifted({mid.x, lo.y - 0.5f, z});
                // A head in front of the body reaches a cell into it, so turning it opens no slit.
                if (inBody({int(std::round(mid.x)), head->lo.y, head->lo.z - 1})) cubeOf(g, head)->lo.z -= 1.0f;
            } else if (g.name == "tail") {
                // The tail turns where it leaves the body: at the front of its foremost part.
                const animals::AnimalPart* root = nullptr;
                for (const Cube& c : g.cubes)
                    if (c.part->solid && (!root || c.part->hi.z > root->hi.z)) root = c.part;
                glm::vec3 mid = (glm::vec3(root->lo) + glm::vec3(root->hi)) * 0.5f;
                g.pivot = lifted({mid.x, mid.y, float(root->hi.z) + 0.5f});
                if (inBody({int(std::round(mid.x)), int(std::round(mid.y)), root->hi.z + 1})) cubeOf(g, root)->hi.z += 1.0f;
            } else {
                const animals::AnimalPart* limb = nullptr;
                for (const Cube& c : g.cubes)
                    if (c.part->solid && limbName(*c.part) == g.name) limb = c.part;
                glm::vec3 lo(limb->lo), hi(limb->hi), mid = (lo + hi) * 0.5f;
                if (g.name.starts_with("swing_")) {
                    g.pivot = lifted({mid.x, hi.y + 0.5f, mid.z});
                    // A leg under the body reaches a cell into it, so its swing opens no slit.
                    glm::ivec3 above(int(std::round(mid.x)), limb->hi.y + 1, int(std::round(mid.z)));
                    if (inBody(above)) cubeOf(g, limb)->hi.y += 1.0f;
                } else if (g.name.starts_with("lift_")) {
                    g.pivot = lifted({mid.x, hi.y + 0.5f, lo.z - 0.5f});
                } else {
                    float inner = mid.x < 0.0f ? hi.x + 0.5f : lo.x - 0.5f;
                    g.pivot = lifted({inner, hi.y + 0.5f, mid.z});
                }
            }
        }
    }

    static ordered_json cubeJson(const Cube& c, glm::vec3 pivot) {
        return {{"name", c.part->name},
                {"position", cellVector((c.lo + c.hi) * 0.5f - pivot)},
                {"scale", cellVector(c.hi - c.lo)},
                {"components", ordered_json::array({{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"color", c.part->color}}})}};
    }

    ordered_json json() const {
        ordered_json bodyChildren = ordered_json::array();
        for (const Cube& c : groups_.front().cubes) bodyChildren.push_back(cubeJson(c, glm::vec3(0.0f)));
        for (std::size_t i = 1; i < groups_.size(); ++i) {
            const Group& g = groups_[i];
            ordered_json parts = ordered_json::array();
            for (const Cube& c : g.cubes) parts.push_back(cubeJson(c, g.pivot));
            bodyChildren.push_back({{"name", g.name}, {"position", cellVector(g.pivot)}, {"children", parts}});
        }
        ordered_json body = {{"name", "body"}, {"children", bodyChildren}};
        ordered_json model = {{"name", "model"},
                              {"rotation", cellVector({0.0f, -90.0f, 0.0f})},
                              {"scale", cellVector(glm::vec3(kZooAnimalUnitsPerCell))},
                              {"children", ordered_json::array({body})}};
        return {{"name", "animal_" + shape_.name}, {"children", ordered_json::array({model})}};
    }

    const animals::AnimalShape& shape_;
    std::vector<Cube> cubes_;
    std::map<const animals::AnimalPart*, std::string> member_;
    std::vector<Group> groups_;
    float lift_ = 0.0f;
};

}  // namespace

std::vector<ZooAnimalModel> ZooAnimalModels() {
    std::vector<ZooAnimalModel> models;
    for (const animals::AnimalShape& shape : animals::AllAnimalShapes())
        models.push_back({"animal_" + shape.name, Rigger(shape).Build()});
    return models;
}

}  // namespace zoo_models
