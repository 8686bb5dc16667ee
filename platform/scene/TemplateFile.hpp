#pragma once
// Templates written as content files: a JSON object tree that Templates builds on request.
//
// A file describes one object, its components and its children, each child in the same form:
//
//   { "name": "body",
//     "position": [0, 1, 0],        local units; optional, default 0
//     "rotation": [0, 90, 0],       Euler degrees as Transform takes them; optional, default 0
//     "scale": [1, 1, 1],           finite and not negative; optional, default 1
//     "components": [
//       { "type": "BoxCollider", "center": [0, 0, 0], "size": [2, 1, 1] },
//       { "type": "MeshRenderer", "mesh": "cube", "color": "#c08040" } ],
//     "children": [ ... ] }
//
// "center" is optional (default 0); "size", "mesh" and "color" are required. Built-in meshes:
// "cube" (1 x 1 x 1), "sphere" (diameter 1), "capsule" (diameter 1, 2 tall along y) and
// "plane" (1 x 1 in x-z, facing +y). A colour is "#rrggbb", the value shown on screen, put in
// the material as it is. Unknown keys, wrong types, missing fields, non-finite numbers and
// negative sizes or scales are refused with a message naming the file and the JSON path
// ("$.children[1].components[0].size[2]"), so a content maker finds the mistake at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Templates.hpp"

namespace platform {

class GameObject;
class ResourceLoader;
class Transform;

// A box collider of a template object, in the object's local units.
struct TemplateBoxCollider {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// A mesh renderer of a template object: a built-in mesh in one colour.
struct TemplateMeshRenderer {
    std::string mesh;              // "cube", "sphere", "capsule" or "plane"
    glm::vec4 color{1.0f};         // RGBA 0..1 as the file gives it; alpha 1
};

// One object of a template file, as read and checked.
struct TemplateNode {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};      // Euler degrees (Transform's order: z, then x, then y)
    glm::vec3 scale{1.0f};
    std::vector<TemplateBoxCollider> boxColliders;    // in file order
    std::vector<TemplateMeshRenderer> meshRenderers;  // in file order
    std::vector<TemplateNode> children;               // in file order
};

// Reads and checks the template file `text`; `fileName` only names it in messages. Nothing
// on failure, with one line naming the file, the JSON path and the fault in `error`.
std::optional<TemplateNode> ParseTemplateFile(const std::string& fileName, const std::string& text, std::string* error);

// Builds the object tree of `node` under `parent` (nullptr: a root of the active scene) and
// returns its root. Each call makes fresh objects and materials; built-in meshes are shared.
GameObject* BuildTemplateObjects(const TemplateNode& node, Transform* parent);

// A factory building `node`'s tree, for Templates::Register; it keeps its own copy.
TemplateFactory MakeTemplateFactory(TemplateNode node);

// The factory for the template file at resource `path` ("AnimalPrefabMine/monkey_model", read
// as its ".json" file), or an empty function, with the reason in `error`, when the file is
// missing or refused.
TemplateFactory LoadTemplateFile(const ResourceLoader& resources, const std::string& path, std::string* error);

}  // namespace platform
