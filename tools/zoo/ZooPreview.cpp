// zoo_preview: draws each zoo area offscreen with the game's renderer, from the zoo camera's
// angle, so a content maker sees the park as a player will.
//
//   zoo_preview [--content DIR] [--out DIR]     DIR defaults to build/zoo-preview
//
// For each area it writes area_<S>_low.png (its first enclosure just built, the next one an
// unbuilt plot, the rest waiting as plots: a first visit) and area_<S>_top.png (every enclosure
// at its top level, its animals in it), each a tall strip down the whole line, and the same two
// as a phone shows them, area_<S>_low_phone.png and _top_phone.png (10.8 x 19.2 units, 540 x
// 960 pixels, the camera on the second enclosure).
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

void freshScene() {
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
        std::string name = ApplicationModel::AnimalNameDic.at(ApplicationModel::AnimalIdLst[std::size_t(zoo)]);
        for (int k = 0; k < std::min(zoo_models::kAnimalSlots, levels[std::size_t(p)] - 1); ++k) {
            Transform* slot = slots->GetChild(2 * k);
            Transform* path = slots->GetChild(2 * k + 1);
            GameObject* animal = instantiate(resources, "AnimalPrefabMine/" + name + "_model", slot);
            if (!animal) return false;
            // Facing along its round, towards the path's second point. The template's own yaw
            // turns the animal's face (+z of its parts) to +x of the slot.
            glm::vec3 from = path->GetChild(0)->localPosition, to = path->GetChild(1)->localPosition;
            float yaw = glm::degrees(std::atan2(-(to.z - from.z), to.x - from.x));
            slot->SetLocalEulerAngles({0.0f, yaw, 0.0f});
        }
    }
    Transform* boatAt = child(area, "boat");
    if (!boatAt || !instantiate(resources, "ZooPrefabMine/boat", boatAt)) return false;
    return true;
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
        };
        // The whole line as one strip, and the first enclosures as a phone shows them.
        float middle = zoo_models::kZooSpacing * float(zoo_models::kZoosPerArea) * 0.5f - 2.0f;
        const Shot shots[] = {{"low", low, middle, 21.0f, 540, 1680},
                              {"top", top, middle, 21.0f, 540, 1680},
                              {"low_phone", low, 8.0f, 9.6f, 540, 960},
                              {"top_phone", top, 8.0f, 9.6f, 540, 960}};
        for (const Shot& shot : shots) {
            freshScene();
            if (!buildArea(*resources, s, shot.levels, top, true)) {
                ++failures;
                continue;
            }
            platform::Camera* camera = makeCamera(shot.depth, shot.halfHeight);
            tools::Picture picture = tools::ShrinkPicture(drawer.Draw(camera, 2 * shot.width, 2 * shot.height), 2);
            std::string file = "area_" + std::to_string(s) + "_" + shot.name + ".png";
            if (!tools::WritePng(out / file, picture, "zoo_preview")) ++failures;
        }
    }
    platform::Engine::Reset();
    platform::GetFacilities().resources = nullptr;
    return failures == 0 ? 0 : 1;
}
