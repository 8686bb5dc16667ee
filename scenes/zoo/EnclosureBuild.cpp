// The enclosures of a zoo area and the scene's shared effects, built from the zoo's templates
// (content/ZooPrefabMine): the carrier every enclosure stands on (its tap box and the places of
// its sign, markers, idle display, effect and four animal slots with their paths), one look per
// zoo level, the sign board, the two markers and the tap hand.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/zoo/ZooAnimals.hpp"
#include "scenes/zoo/ZooEffects.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "services/I18n.hpp"
#include "services/LocalizationController.hpp"
#include "zoo/AnimalMove.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"

using namespace platform;

namespace scenes {

namespace {

constexpr int kZoosPerArea = 6;
constexpr int kAnimalSlots = 4;
// Per slot, units per second (and seconds of the turn before a walk). The third never walks
// and shows off its idle flourish instead, so a full enclosure always has one animal playing.
constexpr float kAnimalSpeed[kAnimalSlots] = {0.8f, 1.0f, 0.0f, 1.2f};
// The sign board's size at its place by the gate.
constexpr float kSignScale = 1.0f;
// The tap hand's fingertip against the build marker's tile, and its size there.
constexpr glm::vec3 kHandAtMarker{0.6f, -0.6f, 0.6f};
constexpr float kHandScale = 0.6f;

std::string enclosureLook(int zooIndex, int level) {
    return "ZooPrefabMine/zoo_" + std::to_string(zooIndex) + "_level_" + std::to_string(level);
}

TemplateFactory templateAt(const std::string& path) {
    return [path](Transform* parent) { return Templates::Instantiate(path, parent); };
}

// The place `name` below `carrier`, or `fallback` when the carrier has none.
Transform* placeOf(GameObject* carrier, const std::string& name, Transform* fallback) {
    Transform* at = carrier ? carrier->transform()->Find(name) : nullptr;
    return at ? at : fallback;
}

// A world-space word on `label`: `key` in English, translated as the label first shows, at
// `largest` line height or smaller, so that its translation fits `width` (local units).
void labelWith(Transform* label, const std::string& key, float width, float largest, glm::vec4 colour) {
    if (!label) return;
    // A glyph runs at most about 0.6 of the line height wide in the Latin and Cyrillic fonts;
    // the Chinese ones are wider but their words are short.
    const std::string shown = I18n::Instance().__(key);
    const auto glyphs = std::count_if(shown.begin(), shown.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    GameObject* object = label->GetGameObject();
    TextMesh* text = object->AddComponent<TextMesh>();
    text->text = key;
    text->fontSize = std::min(largest, width / (0.6f * float(std::max<std::ptrdiff_t>(glyphs, 1))));
    text->color = colour;
    object->AddComponent<LocalizationController>();
}

// Turns `object` so that its face (+z) looks at the zoo camera: markers and the hand lean back
// by the camera's look down as well; a sign on its post only turns about the vertical. Without
// a camera the template's own facing stays.
glm::quat facing(const Camera& camera, bool lean) {
    glm::vec3 towards = -camera.transform()->Forward();
    if (!lean) towards.y = 0.0f;
    return LookRotation(towards, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
}
glm::quat facingYaw(const Camera& camera) { return facing(camera, false); }

void faceCamera(GameObject* object, const Camera* camera, bool lean) {
    if (object && camera) object->transform()->SetRotation(facing(*camera, lean));
}

// The first enclosure's carrier under `mainGo`, or null.
GameObject* firstCarrier(GameObject* mainGo) {
    if (!mainGo) return nullptr;
    for (int i = 0; i < mainGo->transform()->ChildCount(); ++i) {
        Transform* child = mainGo->transform()->GetChild(i);
        if (!child->GetGameObject()->GetComponent<Zoo>()) continue;
        Transform* carrier = child->Find("enclosure");
        return carrier ? carrier->GetGameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace

Zoo* BuildEnclosure(ZooBuild& build, int zooIndex, GameObject* parent) {
    if (zooIndex < build.area * kZoosPerArea || zooIndex >= (build.area + 1) * kZoosPerArea ||
        zooIndex >= int(ApplicationModel::AnimalIdLst.size()))
        return nullptr;
    GameObject* object = GameObject::Create("zoo_" + std::to_string(zooIndex), parent ? parent->transform() : nullptr);
    Zoo* zoo = object->AddComponent<Zoo>();
    zoo->zooIndex = zooIndex;
    Transform* own = object->transform();
    // The carrier is a child of the enclosure, so its tap box is a box collider whose parent
    // carries the Zoo: what the driver's tap looks for.
    GameObject* carrier = Templates::Instantiate("ZooPrefabMine/enclosure", own);

    zoo->spriteGo = GameObject::Create("sprite", own);
    const int top = ApplicationModel::GetMaxLevel(zooIndex, 0);
    for (int level = 0; level <= top; ++level) zoo->spriteLst.push_back(templateAt(enclosureLook(zooIndex, level)));

    const std::string animal = ApplicationModel::GetAnimalNameByIndex(zooIndex);
    zoo->animalGo = ZooAnimalTemplate(zooIndex);
    if (Transform* slots = placeOf(carrier, "animals", nullptr)) {
        for (int s = 0; s < kAnimalSlots; ++s) {
            Transform* slot = slots->Find("slot_" + std::to_string(s));
            Transform* path = slots->Find("path_" + std::to_string(s));
            if (!slot || !path) break;
            AnimalMove* move = slot->GetGameObject()->AddComponent<AnimalMove>();
            move->pathManager = path->GetGameObject();
            zoo->currentAnimalMove.emplace_back(move);
            zoo->animalSpeed.push_back(kAnimalSpeed[s]);
        }
    }

    if (GameObject* board = Templates::Instantiate("ZooPrefabMine/paizi", placeOf(carrier, "paizi", own))) {
        board->transform()->localScale = glm::vec3(kSignScale);
        faceCamera(board, build.zooCamera, false);
        // The animal's name in ink on the cream face.
        labelWith(board->transform()->Find("text"), animal, 1.3f, 0.34f, kInk);
        board->SetActive(false);
        zoo->paizi = board;
    }
    if (GameObject* marker = Templates::Instantiate("ZooPrefabMine/build_marker", placeOf(carrier, "build_marker", own))) {
        faceCamera(marker, build.zooCamera, true);
        marker->SetActive(false);
        zoo->addGo = marker;
    }
    if (GameObject* marker = Templates::Instantiate("ZooPrefabMine/upgrade_marker", placeOf(carrier, "upgrade_marker", own))) {
        // The word in white on the deep blue plate.
        labelWith(marker->transform()->GetChild(0), "upgrade", 1.7f, 0.34f, kWhite);
        faceCamera(marker, build.zooCamera, true);
        marker->SetActive(false);
        zoo->updateGo = marker;
    }
    if (Transform* anchor = placeOf(carrier, "guaji", nullptr))
        if (Guaji* display = BuildGuaji(build, *zoo, anchor->GetGameObject())) zoo->guaji = display;
    return zoo;
}

void BuildZooEffects(ZooBuild& build) {
    ZooManager* manager = build.manager;
    if (!manager) return;
    GameObject* carrier = firstCarrier(build.mainGo);
    manager->zooLevelUpEff = BuildZooLevelUpEffect(build.world);
    manager->animalLevelUpEff = BuildAnimalLevelUpEffect(build.world);
    manager->paiziEff = BuildPaiziEffect(build.world);

    // The hand points at the first enclosure's build marker: where the first visit's one tap goes.
    // It hangs in a holder the driver pulses (scale 1 to 1.5), itself smaller than the marker, its
    // fingertip on the tile's lower corner so the plus stays in sight.
    Transform* at = placeOf(carrier, "build_marker", build.world ? build.world->transform() : nullptr);
    GameObject* holder = GameObject::Create("xiaoShou", at);
    if (GameObject* hand = Templates::Instantiate("ZooPrefabMine/tap_hand", holder->transform())) {
        hand->transform()->localScale = glm::vec3(kHandScale);
        faceCamera(hand, build.zooCamera, true);
    }
    // The fingertip's offset turns with the marker, which faces the camera too.
    glm::vec3 offset = carrier ? kHandAtMarker : glm::vec3(0.0f);
    if (build.zooCamera && at) offset = glm::inverse(at->Rotation()) * facingYaw(*build.zooCamera) * offset;
    holder->transform()->localPosition = offset;
    holder->SetActive(false);
    manager->xiaoShou = holder;
}

}  // namespace scenes
