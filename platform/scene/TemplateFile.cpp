/*
 * Turns a JSON description of an object tree into live game objects in two stages.
 * ParseTemplateFile has Reader check the text and copy it into a TemplateNode tree before any
 * object exists; the first fault ends the reading and leaves a message. BuildTemplateObjects then
 * creates the objects from that tree, each parent before its children. LoadTemplateFile joins the
 * stages for a resource and returns a factory that can build the same tree repeatedly without
 * reading the file again.
 */
#include "platform/scene/TemplateFile.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/facilities/Resources.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {
namespace {

using json = nlohmann::json;

// Catches the parser's message for text that is not JSON (the browser build has no
// exceptions to carry it).
class SyntaxErrorCatcher : public nlohmann::json_sax<json> {
public:
    // Stays empty unless parse_error runs, which ParseTemplateFile uses to choose its fallback
    // wording.
    std::string message;
    // Returning true tells the parser to go on, so this and the handlers below pass over the
    // values until the text itself is at fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // "[json.exception.parse_error.101] parse error at line 2, ..." reads better without the tag.
        std::size_t tag = message.find("] ");
        // Cuts only when the message starts with the tag; the 2 added removes the "] " as well.
        if (message.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) message.erase(0, tag + 2);
        return false;
    }
};

// Walks the tree, stopping at the first fault; every check names the JSON path it looked at.
class Reader {
public:
    explicit Reader(std::string fileName) : fileName_(std::move(fileName)) {}

    // Fills `node` from one JSON object and calls itself for the children, lengthening the path on
    // the way, as in "$.children[0].position[2]". Absent optional keys leave the node's existing
    // values. A failed check returns false at once and leaves `node` partly filled, so the caller
    // must drop the result.
    bool ReadNode(const json& value, const std::string& path, TemplateNode& node) {
        if (!value.is_object()) return refuseAt(path, "expected an object, found " + describe(value));
        // Unknown keys are refused rather than skipped, so that a misspelt "postion" is reported
        // instead of leaving the object at its default place.
        if (!onlyKeys(value, path, {"name", "position", "rotation", "scale", "components", "children"})) return false;
        if (!value.contains("name")) return refuseAt(path, "missing \"name\"");
        if (!value["name"].is_string()) return refuseAt(path + ".name", "expected a string, found " + describe(value["name"]));
        node.name = value["name"].get<std::string>();
        if (value.contains("position") && !readVector(value["position"], path + ".position", false, node.position))
            return false;
        if (value.contains("rotation") && !readVector(value["rotation"], path + ".rotation", false, node.rotation))
            return false;
        if (value.contains("scale") && !readVector(value["scale"], path + ".scale", true, node.scale)) return false;
        if (value.contains("components")) {
            const json& list = value["components"];
            std::string at = path + ".components";
            if (!list.is_array()) return refuseAt(at, "expected an array, found " + describe(list));
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!readComponent(list[i], at + "[" + std::to_string(i) + "]", node)) return false;
        }
        if (value.contains("children")) {
            const json& list = value["children"];
            std::string at = path + ".children";
            if (!list.is_array()) return refuseAt(at, "expected an array, found " + describe(list));
            // Sized once before the loop, so each child is read straight into its final slot.
            node.children.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!ReadNode(list[i], at + "[" + std::to_string(i) + "]", node.children[i])) return false;
        }
        return true;
    }

    // Always returns false, so a failing check can record its message and leave in one statement.
    // A second call would replace the message, which is why callers stop at the first.
    bool Refuse(const std::string& what) {
        error_ = fileName_ + ": " + what;
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    bool refuseAt(const std::string& path, const std::string& what) { return Refuse(path + ": " + what); }

    static std::string describe(const json& value) {
        switch (value.type()) {
            case json::value_t::null: return "null";
            case json::value_t::boolean: return "a boolean";
            case json::value_t::string: return "a string";
            case json::value_t::array: return "an array";
            case json::value_t::object: return "an object";
            // Integer, unsigned and floating values all end here.
            default: return "a number";
        }
    }

    // Refuses the first key outside `known` and lists the allowed ones in the message. The key is
    // a string object, so == compares the text and not the pointers.
    bool onlyKeys(const json& object, const std::string& path, std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) {
                std::string list;
                for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                return refuseAt(path, "unknown key \"" + it.key() + "\" (known: " + list + ")");
            }
        }
        return true;
    }

    // Needs exactly three numbers. `notNegative` is set for scales and box sizes, where zero still
    // passes. Entries are written to `out` one by one, so a fault in the last leaves the first two
    // already changed.
    bool readVector(const json& value, const std::string& path, bool notNegative, glm::vec3& out) {
        if (!value.is_array() || value.size() != 3)
            return refuseAt(path, "expected an array of 3 numbers, found " +
                                  (value.is_array() ? std::to_string(value.size()) + " entries" : describe(value)));
        for (std::size_t i = 0; i < 3; ++i) {
            std::string at = path + "[" + std::to_string(i) + "]";
            if (!value[i].is_number()) return refuseAt(at, "expected a number, found " + describe(value[i]));
            double number = value[i].get<double>();
            float f = float(number);
            // Both forms are tested because a number can fit a double and still be too big for a
            // float: 1e39 is finite as the first and infinite as the second.
            if (!std::isfinite(number) || !std::isfinite(f)) return refuseAt(at, "the number is not finite");
            if (notNegative && f < 0.0f) return refuseAt(at, "cannot be negative (" + value[i].dump() + ")");
            out[int(i)] = f;
        }
        return true;
    }

    // The type is read first because it decides which other keys are allowed. An entry joins the
    // node only after all its fields have passed. Each type has its own list, so the file's order
    // is kept among colliders and among renderers, but not between the two.
    bool readComponent(const json& value, const std::string& path, TemplateNode& node) {
        if (!value.is_object()) return refuseAt(path, "expected an object, found " + describe(value));
        if (!value.contains("type")) return refuseAt(path, "missing \"type\"");
        if (!value["type"].is_string()) return refuseAt(path + ".type", "expected a string, found " + describe(value["type"]));
        std::string type = value["type"].get<std::string>();
        if (type == "BoxCollider") {
            if (!onlyKeys(value, path, {"type", "center", "size"})) return false;
            TemplateBoxCollider box;
            if (value.contains("center") && !readVector(value["center"], path + ".center", false, box.center)) return false;
            if (!value.contains("size")) return refuseAt(path, "missing \"size\"");
            if (!readVector(value["size"], path + ".size", true, box.size)) return false;
            node.boxColliders.push_back(box);
            return true;
        }
        if (type == "MeshRenderer") {
            if (!onlyKeys(value, path, {"type", "mesh", "color"})) return false;
            TemplateMeshRenderer renderer;
            if (!value.contains("mesh")) return refuseAt(path, "missing \"mesh\"");
            const json& mesh = value["mesh"];
            if (!mesh.is_string()) return refuseAt(path + ".mesh", "expected a string, found " + describe(mesh));
            renderer.mesh = mesh.get<std::string>();
            // The name has to be checked here, because builtInMesh makes a box for any name it
            // does not recognise.
            if (renderer.mesh != "cube" && renderer.mesh != "sphere" && renderer.mesh != "capsule" && renderer.mesh != "plane")
                return refuseAt(path + ".mesh", "unknown mesh \"" + renderer.mesh + "\" (known: cube, sphere, capsule, plane)");
            if (!value.contains("color")) return refuseAt(path, "missing \"color\"");
            if (!readColour(value["color"], path + ".color", renderer.color)) return false;
            node.meshRenderers.push_back(renderer);
            return true;
        }
        return refuseAt(path + ".type", "unknown component type \"" + type + "\" (known: BoxCollider, MeshRenderer)");
    }

    // Accepts exactly seven characters, a '#' and six hex digits in either case. The text has no
    // alpha, so the colour is always opaque.
    bool readColour(const json& value, const std::string& path, glm::vec4& out) {
        if (!value.is_string()) return refuseAt(path, "expected a colour \"#rrggbb\", found " + describe(value));
        std::string text = value.get<std::string>();
        bool ok = text.size() == 7 && text[0] == '#';
        // The cast matters for bytes above 127: as a plain char they may be negative, which
        // isxdigit does not accept.
        for (std::size_t i = 1; ok && i < text.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (!ok) return refuseAt(path, "expected a colour \"#rrggbb\", found \"" + text + "\"");
        // The digit pairs start at 1, 3 and 5. "#ff8000" gives 255, 128 and 0, which become 1,
        // about 0.502 and 0. The check above has left only hex digits, so stoi always finds a
        // number.
        for (int c = 0; c < 3; ++c) out[c] = float(std::stoi(text.substr(1 + 2 * std::size_t(c), 2), nullptr, 16)) / 255.0f;
        out.a = 1.0f;
        return true;
    }

    std::string fileName_;
    std::string error_;
};

// One mesh per built-in name for the whole process: meshes are plain shared data.
std::shared_ptr<Mesh> builtInMesh(const std::string& name) {
    // Renderers that use the same mesh name share one Mesh, so a change made to it through one of
    // them shows in all.
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    // Indexing adds an empty entry for a new name, and the reference lets the code below fill that
    // entry in place.
    std::shared_ptr<Mesh>& mesh = meshes[name];
    if (!mesh) {
        if (name == "sphere") mesh = Mesh::CreateUVSphere(0.5f);
        else if (name == "capsule") mesh = Mesh::CreateCapsule(0.5f, 2.0f);
        else if (name == "plane") mesh = Mesh::CreatePlane();
        else mesh = Mesh::CreateBox();
        mesh->name = name;
    }
    return mesh;
}

// Does the reverse of readColour and leaves alpha out: 0.502 times 255 rounds to 128, which is 8 *
// 16 + 0 and gives "80". Channels must lie in 0..1, as readColour makes them, for v / 16 to stay
// within the 16 digits.
std::string colourName(glm::vec4 c) {
    static const char* digits = "0123456789abcdef";
    std::string name = "#";
    for (int i = 0; i < 3; ++i) {
        int v = int(std::lround(c[i] * 255.0f));
        name += digits[v / 16];
        name += digits[v % 16];
    }
    return name;
}

}  // namespace

std::optional<TemplateNode> ParseTemplateFile(const std::string& fileName, const std::string& text, std::string* error) {
    Reader reader(fileName);
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    json value = json::parse(text, nullptr, false);
    TemplateNode root;
    bool ok;
    if (value.is_discarded()) {
        SyntaxErrorCatcher catcher;
        // The parse above keeps no message, so the text is gone through a second time, only on
        // failure, to get one.
        json::sax_parse(text, &catcher);
        ok = reader.Refuse("not JSON: " + (catcher.message.empty() ? std::string("unreadable") : catcher.message));
    } else {
        ok = reader.ReadNode(value, "$", root);
    }
    if (!ok) {
        // The caller may pass null when it does not want the message; on success `error` is left
        // untouched.
        if (error) *error = reader.Error();
        return std::nullopt;
    }
    return root;
}

// Builds the object for `node`, then the ones below it, and returns the topmost. With a null
// `parent` that object becomes a root of the active scene.
GameObject* BuildTemplateObjects(const TemplateNode& node, Transform* parent) {
    GameObject* object = GameObject::Create(node.name, parent);
    Transform* t = object->transform();
    t->localPosition = node.position;
    t->SetLocalEulerAngles(node.rotation);
    t->localScale = node.scale;
    // Colliders are added before renderers, whatever their order in the file, so AllComponents
    // lists them that way.
    for (const TemplateBoxCollider& box : node.boxColliders) {
        auto* collider = object->AddComponent<BoxCollider>();
        collider->center = box.center;
        collider->size = box.size;
    }
    for (const TemplateMeshRenderer& look : node.meshRenderers) {
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = builtInMesh(look.mesh);
        // Unlike the mesh, the material is asked for once per renderer; its name is its colour,
        // such as "#ff8000".
        renderer->material = Material::Create(colourName(look.color), look.color);
    }
    for (const TemplateNode& child : node.children) BuildTemplateObjects(child, t);
    return object;
}

// The tree moves into shared constant storage held by the returned function. Copies of the factory
// share that one tree, and it lives until the last copy is gone.
TemplateFactory MakeTemplateFactory(TemplateNode node) {
    auto shared = std::make_shared<const TemplateNode>(std::move(node));
    return [shared](Transform* parent) { return BuildTemplateObjects(*shared, parent); };
}

// The path also serves as the file name in messages. Parsing happens here, so a faulty file is
// reported at load time and not when the factory is first called. Both failures return a
// default-made factory.
TemplateFactory LoadTemplateFile(const ResourceLoader& resources, const std::string& path, std::string* error) {
    std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        if (error) *error = path + ": no such template file";
        return {};
    }
    std::optional<TemplateNode> root = ParseTemplateFile(path, *text, error);
    if (!root) return {};
    return MakeTemplateFactory(std::move(*root));
}

}  // namespace platform
