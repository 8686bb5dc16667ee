// The area's boat, from its template, with what the park's taps and the boat's rules need: a
// capsule round the hull (a tap on it sails or opens the trip popup), the counter sign on the
// dock with its own capsule (a tap on it reaches the boat as a counter tap) and its words, and
// the marker that stands in the counter's place once the boat sails at once.
#include "scenes/zoo/ZooLayouts.hpp"

#include <string>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "scenes/UiKit.hpp"
#include "services/LocalizationController.hpp"
#include "zoo/Chuan.hpp"

namespace scenes {

using namespace platform;

namespace {

constexpr const char* kBoatTemplatePath = "ZooPrefabMine/boat";
// Where the words sit on a sign's face, in the sign's frame (as the template has the counter's).
const glm::vec3 kBoatSignWords{0.0f, 1.375f, 0.1f};
constexpr float kBoatSignWordsHeight = 0.42f;  // line height, world units: the face is 0.55 high
// The sign turned on its post to face the zoo camera, which looks at the park from over its
// front right, and made big enough to read at the park's zoom.
const glm::vec3 kBoatSignTurn{0.0f, 45.0f, 0.0f};
constexpr float kBoatSignScale = 1.5f;

// Turns and sizes a sign standing on the dock so the camera reads it.
void turnBoatSignToCamera(GameObject* sign) {
    sign->transform()->SetLocalEulerAngles(kBoatSignTurn);
    sign->transform()->localScale = glm::vec3(kBoatSignScale);
}

// Makes `words` the world text on a sign's face, in `colour`, and its sign's first child.
TextMesh* makeBoatSignWords(GameObject* words, glm::vec4 colour) {
    TextMesh* mesh = words->AddComponent<TextMesh>();
    mesh->fontSize = kBoatSignWordsHeight;
    mesh->color = colour;
    words->transform()->SetAsFirstSibling();
    return mesh;
}

TemplateNode markerBlock(const char* name, glm::vec3 position, glm::vec3 scale, glm::vec4 colour) {
    TemplateNode node;
    node.name = name;
    node.position = position;
    node.scale = scale;
    node.meshRenderers.push_back({"cube", colour});
    return node;
}

// The marker of a boat that sails at once: a green board on a post where the counter stands,
// with "Go" on its face.
GameObject* buildBoatMarker(Transform* boat, glm::vec3 at) {
    TemplateNode marker;
    marker.name = "marker";
    marker.position = at;
    TemplateNode words;
    words.name = "text";
    words.position = kBoatSignWords;
    marker.children.push_back(words);
    marker.children.push_back(markerBlock("post", {0.0f, 0.5f, -0.05f}, {0.18f, 1.0f, 0.18f}, {0.48f, 0.29f, 0.15f, 1.0f}));
    // Wider than the counter: the word is longer than "5/6" in most languages.
    marker.children.push_back(markerBlock("frame", {0.0f, 1.375f, 0.0f}, {2.3f, 0.75f, 0.16f}, kDeepGreen));
    marker.children.push_back(markerBlock("face", {0.0f, 1.375f, 0.06f}, {2.1f, 0.55f, 0.06f}, kWhite));
    marker.children.push_back(markerBlock("top", {0.0f, 1.81f, 0.0f}, {2.5f, 0.12f, 0.26f}, kDeepGreen));
    GameObject* object = BuildTemplateObjects(marker, boat);
    GameObject* text = object->GetChildObject(0);
    makeBoatSignWords(text, kDeepGreen)->text = "Go";
    text->AddComponent<LocalizationController>();
    return object;
}

// A tap target round a sign on a post: upright round the counter's board and the upper post,
// lying along the marker's wider board.
void addBoatSignCapsule(GameObject* sign, bool wide) {
    auto* capsule = sign->AddComponent<CapsuleCollider>();
    capsule->direction = wide ? 0 : 1;
    capsule->center = {0.0f, wide ? 1.375f : 1.2f, 0.0f};
    capsule->radius = wide ? 0.6f : 0.8f;
    capsule->height = wide ? 2.6f : 2.4f;
}

}  // namespace

Chuan* BuildBoat(ZooBuild& build, GameObject* parent) {
    GameObject* boat = Templates::Instantiate(kBoatTemplatePath, parent ? parent->transform() : nullptr);
    if (!boat) return nullptr;
    // Taps find the boat by its capsules; the template's box stays for nothing else.
    for (BoxCollider* box : boat->GetComponents<BoxCollider>()) box->SetEnabled(false);
    auto* hull = boat->AddComponent<CapsuleCollider>();
    hull->direction = 0;  // the bow points along +x
    hull->center = {0.0f, 0.9f, 0.0f};
    hull->radius = 1.1f;
    hull->height = 4.6f;

    Chuan* chuan = boat->AddComponent<Chuan>();
    chuan->thisSceneIndex = build.area;
    chuan->goToIndex = Chuan::DestinationOf(build.area);

    Transform* counter = boat->transform()->Find("counter_sign");
    if (counter) {
        GameObject* sign = counter->GetGameObject();
        if (Transform* words = counter->Find("text")) makeBoatSignWords(words->GetGameObject(), kInk);
        addBoatSignCapsule(sign, false);
        turnBoatSignToCamera(sign);
        chuan->jindu = sign;
        GameObject* marker = buildBoatMarker(boat->transform(), counter->localPosition);
        addBoatSignCapsule(marker, true);
        turnBoatSignToCamera(marker);
        marker->SetActive(false);
        chuan->newTrans = marker;
    }
    return chuan;
}

}  // namespace scenes
