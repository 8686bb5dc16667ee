// zoo_preview: draws each zoo area offscreen with the game's renderer, from the zoo camera's
// angle, so a content maker sees the park as a player will.
//
//   zoo_preview [--content DIR] [--out DIR]     DIR defaults to build/zoo-preview
//
// For each area it writes area_<S>_low.png (its first enclosure just built, the next one an
// unbuilt plot, the rest waiting as plots: a first visit) and area_<S>_top.png (every enclosure
// at its top level, its animals in it), each a tall strip down the whole line, and the same two
// as a phone shows them, area_<S>_low_phone.png and _top_phone.png (10.8 x 19.2 units, 540 x
// 960 pixels, the camera on the second enclosure). The animals are the zoo's own, caught in
// mid-stride; area_<S>_effects_phone.png shows the first enclosure as its upgrade zooms in on
// it, its three effects bursting (a level-up, an animal level-up, its sign board landing);
// animals.png every animal at the same scale idling, walking and hopping.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/ZooLvData.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/tween/AnimalController.hpp"
#include "scenes/zoo/ZooAnimals.hpp"
#include "scenes/zoo/ZooEffects.hpp"
#include "tools/pictures/OffscreenPictures.hpp"
#include "tools/zoo/ZooModels.hpp"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Transform;

constexpr float kPitch = 38.0f;  // the zoo camera's look down, degrees

GameObject* instantiate(const platform::ResourceLoader& resources, const std::string& path, Transform* parent) {
    std::string error;
    platform::TemplateFactory factory = platform::LoadTemplateFile(resources, path, &error);
    if (!factory) {
        std::fprintf(stderr, "zoo_preview: %s\n", error.c_str());
        return nullptr;
    }
    return platform::Instantiate(factory, parent);
}

Transform* child(GameObject* parent, const std::string& name) { return parent->transform()->Find(name); }

// An orthographic camera looking along -z, `kPitch` down, centred on the line at depth `depth`.
platform::Camera* makeCamera(float depth, float halfHeight) {
    GameObject* object = GameObject::Create("ZooCamera");
    platform::Camera* camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = halfHeight;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 400.0f;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.45f, 0.74f, 0.97f, 1.0f};
    glm::vec3 target(0.0f, 0.5f, -depth);
    float pitch = glm::radians(kPitch);
    object->transform()->localPosition = target + glm::vec3(0.0f, std::sin(pitch), std::cos(pitch)) * 120.0f;
    object->transform()->LookAt(target);
    return camera;
}

// The animals of the area being drawn, each with its slot's number.
struct Walker {
    GameObject* animal;
    int slot;
};
std::vector<Walker> walkers;

void freshScene() {
    walkers.clear();
    platform::Engine::Reset();
    platform::Screen::SetSize(64, 64);
    platform::SceneManager::RegisterScene("Preview", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Preview");
}

// Builds area `s` with enclosure p at `levels[p]` (its top `tops[p]`), its markers, and, where `animals`, a walking animal at the
// start of each of the first slots its level would fill.
bool buildArea(const platform::ResourceLoader& resources, int s, const std::vector<int>& levels,
               const std::vector<int>& tops, bool animals) {
    GameObject* area = instantiate(resources, "ZooPrefabMine/area_" + std::to_string(s), nullptr);
    if (!area) return false;
    for (int p = 0; p < zoo_models::kZoosPerArea; ++p) {
        Transform* at = child(area, "zoo_" + std::to_string(p));
        int zoo = s * zoo_models::kZoosPerArea + p;
        GameObject* frame = instantiate(resources, "ZooPrefabMine/enclosure", at);
        if (!at || !frame || !instantiate(resources, zoo_models::EnclosureTemplate(zoo, levels[std::size_t(p)]), at))
            return false;
        if (levels[std::size_t(p)] > 0) {
            GameObject* sign = instantiate(resources, "ZooPrefabMine/paizi", child(frame, "paizi"));
            if (!sign) return false;
            sign->transform()->localScale = glm::vec3(0.6f);
        }
        // The first unbuilt enclosure carries the build marker (with the tap hand on a first
        // visit); a built one below its top the upgrade marker.
        bool firstUnbuilt = levels[std::size_t(p)] == 0 && (p == 0 || levels[std::size_t(p - 1)] > 0);
        if (firstUnbuilt) {
            if (!instantiate(resources, "ZooPrefabMine/build_marker", child(frame, "build_marker"))) return false;
            GameObject* hand = instantiate(resources, "ZooPrefabMine/tap_hand", child(frame, "build_marker"));
            if (!hand) return false;
            hand->transform()->localPosition = {0.35f, -0.35f, 0.5f};
        } else if (levels[std::size_t(p)] > 0 && levels[std::size_t(p)] < tops[std::size_t(p)]) {
            if (!instantiate(resources, "ZooPrefabMine/upgrade_marker", child(frame, "upgrade_marker"))) return false;
        }
        if (!animals || levels[std::size_t(p)] == 0) continue;
        Transform* slots = child(frame, "animals");
        for (int k = 0; k < std::min(zoo_models::kAnimalSlots, levels[std::size_t(p)] - 1); ++k) {
            Transform* slot = slots->GetChild(2 * k);
            Transform* path = slots->GetChild(2 * k + 1);
            GameObject* animal = platform::Instantiate(scenes::ZooAnimalTemplate(zoo), slot);
            if (!animal) return false;
            // Facing along its round, towards the path's second point: the zoo animal's front
            // is its -x.
            glm::vec3 from = path->GetChild(0)->localPosition, to = path->GetChild(1)->localPosition;
            float yaw = glm::degrees(std::atan2(to.z - from.z, -(to.x - from.x)));
            animal->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
            walkers.push_back({animal, k});
        }
    }
    Transform* boatAt = child(area, "boat");
    if (!boatAt || !instantiate(resources, "ZooPrefabMine/boat", boatAt)) return false;
    return true;
}

// Every zoo animal at the zoo camera's scale, one row each, in three poses side by side: idling
// with its head turned, walking with its legs spread, and in the air of its flourish's hop.
bool drawAnimalSheet(tools::OffscreenDrawer& drawer, const fs::path& out) {
    constexpr float kCell = 1.6f;
    constexpr int kFinalFrame = 72;
    freshScene();
    int rows = int(ApplicationModel::AnimalIdLst.size()) + 1;  // and the stand-in
    struct Start {
        platform::AnimalController* controller;
        const char* state;
        int frame;
    };
    std::vector<Start> starts;
    for (int row = 0; row < rows; ++row) {
        int zoo = row < rows - 1 ? row : -1;
        const char* states[] = {scenes::kZooAnimalIdleState, scenes::kZooAnimalWalkState, scenes::kZooAnimalFlourishState};
        // Frames before the end: the head's first look, a quarter step, the top of the hop.
        const int before[] = {66, 8, 30};
        for (int column = 0; column < 3; ++column) {
            GameObject* slot = GameObject::Create("slot");
            slot->transform()->localPosition = {(float(column) - 1.0f) * kCell, 0.0f, -float(row) * kCell};
            slot->transform()->localScale = glm::vec3(zoo_models::kAnimalSlotScale);
            GameObject* animal = platform::Instantiate(scenes::ZooAnimalTemplate(zoo), slot->transform());
            if (!animal) return false;
            starts.push_back({animal->GetComponent<platform::AnimalController>(), states[column], kFinalFrame - before[column]});
        }
    }
    for (int frame = 0; frame < kFinalFrame; ++frame) {
        for (const Start& s : starts)
            if (s.frame == frame) s.controller->Play(s.state);
        platform::Engine::Tick(1.0f / 60.0f);
    }
    // Rows along the line show kPitch foreshortened.
    float halfHeight = float(rows) * kCell * 0.5f * std::sin(glm::radians(kPitch)) + 0.8f;
    platform::Camera* camera = makeCamera(float(rows - 1) * kCell * 0.5f, halfHeight);
    // 50 pixels a unit, as a 540-pixel-wide phone shows the zoo, and three times that to look closer.
    bool written = true;
    for (int pixelsPerUnit : {50, 150}) {
        int height = int(halfHeight * 2.0f * float(pixelsPerUnit)), width = int(3.0f * kCell * float(pixelsPerUnit));
        tools::Picture picture = tools::ShrinkPicture(drawer.Draw(camera, 2 * width, 2 * height), 2);
        std::string file = pixelsPerUnit == 50 ? "animals.png" : "animals_large.png";
        written = tools::WritePng(out / file, picture, "zoo_preview") && written;
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = platform::DefaultContentRoot();
    fs::path out = "build/zoo-preview";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) content = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "usage: zoo_preview [--content DIR] [--out DIR]\n");
            return 2;
        }
    }
    std::ifstream tableFile(content / "Zoo" / "ZooLvData.json", std::ios::binary);
    std::optional<std::vector<ZooLvData>> table = progress::ParseZooLvDataLst(
        std::string((std::istreambuf_iterator<char>(tableFile)), std::istreambuf_iterator<char>()));
    if (!table || table->size() < std::size_t(zoo_models::kAreaCount * zoo_models::kZoosPerArea)) {
        std::fprintf(stderr, "zoo_preview: the zoo table is not readable\n");
        return 1;
    }
    tools::OffscreenDrawer drawer;
    std::string error;
    if (!drawer.Init("zoo_preview", &error)) {
        std::fprintf(stderr, "zoo_preview: %s\n", error.c_str());
        return 1;
    }
    auto resources = platform::CreateFolderResources(content.string());
    platform::GetFacilities().resources = resources.get();
    int failures = 0;
    for (int s = 0; s < zoo_models::kAreaCount; ++s) {
        std::vector<int> low(zoo_models::kZoosPerArea, 0), top;
        low[0] = 2;
        for (int p = 0; p < zoo_models::kZoosPerArea; ++p)
            top.push_back(int((*table)[std::size_t(s * zoo_models::kZoosPerArea + p)].zooLv.size()));
        struct Shot {
            const char* name;
            const std::vector<int>& levels;
            float depth, halfHeight;
            int width, height;
            bool effects = false;
        };
        // The whole line as one strip, and the first enclosures as a phone shows them.
        float middle = zoo_models::kZooSpacing * float(zoo_models::kZoosPerArea) * 0.5f - 2.0f;
        const Shot shots[] = {{"low", low, middle, 21.0f, 540, 1680},
                              {"top", top, middle, 21.0f, 540, 1680},
                              {"low_phone", low, 8.0f, 9.6f, 540, 960},
                              {"top_phone", top, 8.0f, 9.6f, 540, 960},
                              // Zoomed in on the first enclosure as its upgrade page opens it.
                              {"effects_phone", top, 0.0f, 9.6f / 1.4f, 540, 960, true}};
        for (const Shot& shot : shots) {
            freshScene();
            if (!buildArea(*resources, s, shot.levels, top, true)) {
                ++failures;
                continue;
            }
            // Every animal walks, each slot a little further into its step, so a picture shows
            // the gait's range; the effects are caught in mid-burst.
            for (const Walker& w : walkers) w.animal->GetComponent<platform::AnimalController>()->Play(scenes::kZooAnimalWalkState);
            std::vector<GameObject*> effects;
            if (shot.effects) {
                Transform* first = child(GameObject::Find("area_" + std::to_string(s)), "zoo_0");
                effects = {scenes::BuildZooLevelUpEffect(first->GetGameObject()),
                           scenes::BuildAnimalLevelUpEffect(first->GetGameObject()),
                           scenes::BuildPaiziEffect(first->GetGameObject())};
                Transform* frame = child(first->GetGameObject(), "enclosure");
                effects[1]->transform()->localPosition = child(frame->GetGameObject(), "animals/slot_0")->localPosition + glm::vec3(1.2f, 1.0f, -1.2f);
                effects[2]->transform()->localPosition = child(frame->GetGameObject(), "paizi")->localPosition + glm::vec3(1.2f, 1.0f, -1.2f);
            }
            for (int frame = 0; frame < 20; ++frame) {
                if (frame == 0) for (GameObject* e : effects) e->SetActive(true);
                platform::Engine::Tick(1.0f / 60.0f);
                for (const Walker& w : walkers)
                    if (frame == 4 * w.slot) w.animal->GetComponent<platform::AnimalController>()->Play(scenes::kZooAnimalWalkState);
            }
            platform::Camera* camera = makeCamera(shot.depth, shot.halfHeight);
            tools::Picture picture = tools::ShrinkPicture(drawer.Draw(camera, 2 * shot.width, 2 * shot.height), 2);
            std::string file = "area_" + std::to_string(s) + "_" + shot.name + ".png";
            if (!tools::WritePng(out / file, picture, "zoo_preview")) ++failures;
        }
    }
    if (!drawAnimalSheet(drawer, out)) ++failures;
    platform::Engine::Reset();
    platform::GetFacilities().resources = nullptr;
    return failures == 0 ? 0 : 1;
}
