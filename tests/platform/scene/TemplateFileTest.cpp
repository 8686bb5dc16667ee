/*
 * Checks how JSON template files become object trees, from the parser up to the template lookup a
 * game uses. Malformed texts must be refused with an exact message, and a good file must build the
 * same tree each time it is instantiated. The last test puts the files behind the resources
 * facility and follows them through Templates and LoadTemplateFile, which word the same failure
 * differently. Engine state and the facilities are global, so the tests that build objects reset
 * the engine at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/headless/MemoryResources.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"

using namespace platform;

namespace {

// One refused file: what is wrong with it, its text, and the error expected for it.
struct Malformed {
    const char* what;
    const char* text;
    const char* message;  // the whole message, file name included
};

// In a message "$" is the root, ".key" enters an object and "[n]" counts from 0, so
// $.children[1].children[0] is the first child of the second child. Messages are compared whole,
// and those for unknown names list the known ones, so adding a key, component type or mesh means
// updating rows here. The two oversized numbers fail at different stages: 1e39 fits a double but
// not a float, so it parses and is refused afterwards, while 1e999 overflows in the JSON parser
// itself.
const Malformed kMalformed[] = {
    {"not JSON", "{\"name\": \"a\",\n \"scale\": [1, 1 1]}",
     "bad.json: not JSON: parse error at line 2, column 17: syntax error while parsing array - unexpected number "
     "literal; expected ']'"},
    {"root is not an object", "[1, 2]", "bad.json: $: expected an object, found an array"},
    {"no name", "{\"position\": [0, 0, 0]}", "bad.json: $: missing \"name\""},
    {"name of the wrong type", "{\"name\": 3}", "bad.json: $.name: expected a string, found a number"},
    {"unknown key", "{\"name\": \"a\", \"scael\": [1, 1, 1]}",
     "bad.json: $: unknown key \"scael\" (known: name, position, rotation, scale, components, children)"},
    {"two numbers for a position", "{\"name\": \"a\", \"position\": [1, 2]}",
     "bad.json: $.position: expected an array of 3 numbers, found 2 entries"},
    {"a string in a rotation", "{\"name\": \"a\", \"rotation\": [0, \"90\", 0]}",
     "bad.json: $.rotation[1]: expected a number, found a string"},
    {"a number too large for the engine", "{\"name\": \"a\", \"position\": [0, 0, 1e39]}",
     "bad.json: $.position[2]: the number is not finite"},
    {"a number too large for JSON", "{\"name\": \"a\", \"position\": [0, 0, 1e999]}",
     "bad.json: not JSON: number overflow parsing '1e999'"},
    {"negative scale", "{\"name\": \"a\", \"scale\": [1, -0.5, 1]}", "bad.json: $.scale[1]: cannot be negative (-0.5)"},
    {"children not a list", "{\"name\": \"a\", \"children\": {\"name\": \"b\"}}",
     "bad.json: $.children: expected an array, found an object"},
    {"deep child without a name", "{\"name\": \"a\", \"children\": [{\"name\": \"b\"}, {\"name\": \"c\", \"children\": [{}]}]}",
     "bad.json: $.children[1].children[0]: missing \"name\""},
    {"component without a type", "{\"name\": \"a\", \"components\": [{\"size\": [1, 1, 1]}]}",
     "bad.json: $.components[0]: missing \"type\""},
    {"unknown component", "{\"name\": \"a\", \"components\": [{\"type\": \"Light\"}]}",
     "bad.json: $.components[0].type: unknown component type \"Light\" (known: BoxCollider, MeshRenderer)"},
    {"box without a size", "{\"name\": \"a\", \"components\": [{\"type\": \"BoxCollider\", \"center\": [0, 0, 0]}]}",
     "bad.json: $.components[0]: missing \"size\""},
    {"negative box size", "{\"name\": \"a\", \"children\": [{\"name\": \"b\", \"components\": "
                          "[{\"type\": \"BoxCollider\", \"size\": [1, 1, -2]}]}]}",
     "bad.json: $.children[0].components[0].size[2]: cannot be negative (-2)"},
    {"a key of another component", "{\"name\": \"a\", \"components\": [{\"type\": \"BoxCollider\", \"size\": [1, 1, 1], "
                                   "\"mesh\": \"cube\"}]}",
     "bad.json: $.components[0]: unknown key \"mesh\" (known: type, center, size)"},
    {"unknown mesh", "{\"name\": \"a\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"teapot\", "
                     "\"color\": \"#ffffff\"}]}",
     "bad.json: $.components[0].mesh: unknown mesh \"teapot\" (known: cube, sphere, capsule, plane)"},
    {"mesh renderer without a colour", "{\"name\": \"a\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"cube\"}]}",
     "bad.json: $.components[0]: missing \"color\""},
    {"short colour", "{\"name\": \"a\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"cube\", \"color\": \"#fff\"}]}",
     "bad.json: $.components[0].color: expected a colour \"#rrggbb\", found \"#fff\""},
    {"colour that is not hex", "{\"name\": \"a\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"cube\", "
                               "\"color\": \"#12345g\"}]}",
     "bad.json: $.components[0].color: expected a colour \"#rrggbb\", found \"#12345g\""},
    {"colour as numbers", "{\"name\": \"a\", \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"cube\", "
                          "\"color\": [1, 0, 0]}]}",
     "bad.json: $.components[0].color: expected a colour \"#rrggbb\", found an array"},
};

// Both tests below use this good file. It has two boxes on one object, the second without a
// center, a colour in mixed case, and a grandchild under a turned parent, so defaults, repeated
// components and nesting are all covered.
const char* kMonkey = R"({
  "name": "monkey",
  "position": [0, 0.5, 0],
  "rotation": [0, 90, 0],
  "scale": [0.1, 0.1, 0.1],
  "components": [
    {"type": "BoxCollider", "center": [0, 2, 0], "size": [6, 4, 3]},
    {"type": "BoxCollider", "size": [1, 1, 1]}
  ],
  "children": [
    {"name": "body", "position": [0, 2, 0], "scale": [6, 4, 3],
     "components": [{"type": "MeshRenderer", "mesh": "cube", "color": "#8B5a2B"}]},
    {"name": "head", "position": [0, 6, 1], "rotation": [-90, 0, 0],
     "children": [{"name": "eye", "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#000000"}]}]}
  ]
})";

}  // namespace

TEST(TemplateFile, MalformedFilesAreRefusedWithTheirPath) {
    for (const Malformed& row : kMalformed) {
        // Declared inside the loop so that a message from one row cannot pass for that of the
        // next.
        std::string error;
        EXPECT_FALSE(ParseTemplateFile("bad.json", row.text, &error).has_value()) << row.what;
        EXPECT_EQ(error, row.message) << row.what;
    }
}

TEST(TemplateFile, AGoodFileBuildsItsTreeFreshEachTime) {
    Engine::Reset();
    std::string error;
    std::optional<TemplateNode> node = ParseTemplateFile("monkey.json", kMonkey, &error);
    ASSERT_TRUE(node.has_value()) << error;
    TemplateFactory factory = MakeTemplateFactory(*node);
    GameObject* holder = GameObject::Create("AnimalRote");
    // The same factory is used twice, once under a parent and once without, so the two trees can
    // be compared at the end.
    GameObject* a = Instantiate(factory, holder->transform());
    GameObject* b = Instantiate(factory);
    ASSERT_TRUE(a && b);

    EXPECT_EQ(a->Name(), "monkey");
    EXPECT_EQ(a->transform()->Parent(), holder->transform());
    // The holder has no say in these values: position and scale are local, exactly as the file
    // gives them.
    EXPECT_EQ(a->transform()->localPosition, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(a->transform()->localScale, glm::vec3(0.1f));
    EXPECT_NEAR(a->transform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    std::vector<BoxCollider*> boxes = a->GetComponents<BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->center, glm::vec3(0, 2, 0));
    EXPECT_EQ(boxes[0]->size, glm::vec3(6, 4, 3));
    // The second box leaves out "center", which then defaults to zero.
    EXPECT_EQ(boxes[1]->center, glm::vec3(0));
    EXPECT_EQ(a->GetComponent<MeshRenderer>(), nullptr) << "the root itself draws nothing";

    ASSERT_EQ(a->transform()->ChildCount(), 2);
    GameObject* body = a->transform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(body->Name(), "body");
    auto* look = body->GetComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->mesh, nullptr);
    // Six faces of two triangles with three indices each give 36.
    EXPECT_EQ(look->mesh->indices.size(), 36u) << "a cube";
    // The mesh stays a unit cube; the 6 by 4 by 3 shape comes from the body's transform, not from
    // the vertices.
    EXPECT_EQ(look->mesh->GetBounds().Size(), glm::vec3(1.0f));
    // Each pair of hex digits is divided by 255, so 8B is 139 / 255, about 0.545. The format has
    // no alpha digits, and alpha is 1.
    EXPECT_EQ(look->material->color, glm::vec4(0x8b / 255.0f, 0x5a / 255.0f, 0x2b / 255.0f, 1.0f))
        << "the colour as written, either case";

    Transform* eye = a->transform()->Find("head/eye");
    ASSERT_NE(eye, nullptr);
    // The head is pitched by -90 degrees about x: its up turns to -z within the monkey.
    glm::vec3 up = a->transform()->InverseTransformDirection(eye->Up());
    // The eye has no rotation of its own, so its up is the head's. Measuring within the monkey
    // undoes the root's 90 degree turn about y, which would otherwise swing this direction onto
    // the x axis.
    EXPECT_NEAR(up.z, -1.0f, 1e-5f);
    // A cube with four vertices on each of its six faces has 24, so more than that rules out such
    // a cube.
    EXPECT_GT(eye->GetGameObject()->GetComponent<MeshRenderer>()->mesh->vertices.size(), 24u) << "a sphere";

    // A second tree shares nothing a game could change with the first.
    GameObject* otherBody = b->transform()->GetChild(0)->GetGameObject();
    EXPECT_NE(otherBody, body);
    // Each tree has its own material, so recolouring one animal leaves the other alone.
    EXPECT_NE(otherBody->GetComponent<MeshRenderer>()->material, look->material);
    // Because the pointer is the same, editing a built-in mesh in place would show on both trees.
    EXPECT_EQ(otherBody->GetComponent<MeshRenderer>()->mesh, look->mesh) << "built-in meshes are shared";
    Engine::Reset();
}

// Without a loader of its own, Templates reads unknown paths as template files from the
// game's resources; a refused file gives no template.
TEST(TemplateFile, TemplatesReadFilesFromTheResources) {
    Engine::Reset();
    // The keys carry no ".json" ending. The broken file uses "size", which is a key of a box
    // component and not of an object.
    auto resources = CreateMemoryResources({{"AnimalPrefabMine/monkey_model", kMonkey},
                                            {"AnimalPrefabMine/broken_model", "{\"name\": \"broken\", \"size\": 1}"}});
    // The facility holds a plain pointer while the local variable owns the resources, so it has to
    // be cleared before this test returns.
    GetFacilities().resources = resources.get();

    GameObject* monkey = Templates::Instantiate("AnimalPrefabMine/monkey_model");
    ASSERT_NE(monkey, nullptr);
    EXPECT_EQ(monkey->GetComponents<BoxCollider>().size(), 2u);
    EXPECT_TRUE(Templates::Has("AnimalPrefabMine/monkey_model")) << "read once, kept";
    // A caller that asks why reports the file itself; without asking, the file is named once.
    std::string problem;
    EXPECT_EQ(Templates::Instantiate("AnimalPrefabMine/broken_model", nullptr, &problem), nullptr);
    // The text gives only the reason, without the file name, so a caller that passes a string has
    // to name the path itself.
    EXPECT_EQ(problem,
              "damaged ($: unknown key \"size\" (known: name, position, rotation, scale, components, children))");
    // Asking for the reason does not use up the one log line for this path: the same path is still
    // logged below.
    EXPECT_EQ(Templates::Instantiate("AnimalPrefabMine/missing_model", nullptr, &problem), nullptr);
    EXPECT_EQ(problem, "missing");
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so it is removed again before that vector
    // goes away.
    SetLogSink([&logged](std::string_view line) { logged.emplace_back(line); });
    EXPECT_EQ(Templates::Instantiate("AnimalPrefabMine/missing_model"), nullptr);
    // The second failure for the same path adds nothing to the log, which keeps a template
    // requested over and over from flooding it.
    EXPECT_EQ(Templates::Instantiate("AnimalPrefabMine/missing_model"), nullptr);
    SetLogSink({});
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "template \"AnimalPrefabMine/missing_model.json\" is missing; nothing is built from it"}));

    std::string error;
    // Loading directly from the resources puts the path in front of the reason, unlike the text
    // from Templates above. Each failure replaces the previous contents of the string.
    EXPECT_FALSE(LoadTemplateFile(*resources, "AnimalPrefabMine/missing_model", &error));
    EXPECT_EQ(error, "AnimalPrefabMine/missing_model: no such template file");
    EXPECT_FALSE(LoadTemplateFile(*resources, "AnimalPrefabMine/broken_model", &error));
    EXPECT_EQ(error, "AnimalPrefabMine/broken_model: $: unknown key \"size\" (known: name, position, rotation, scale, "
                     "components, children)");

    // Cleared while the resources still exist, so the global never points at freed memory.
    GetFacilities().resources = nullptr;
    Engine::Reset();
}
