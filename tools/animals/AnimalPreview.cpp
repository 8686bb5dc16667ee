// animal_preview: draws every animal template as the game shows it, offscreen with the game's
// renderer, so a content maker can see whether each one looks like its animal.
//
//   animal_preview [--content DIR] [--out DIR] [--pictures] [--only NAME]
//
// For each template it writes, from a three-quarter front view, DIR/<name>_balls.png (the lattice
// shell built from the template's root box colliders, each ball in the colour of the model part
// it lies in) and DIR/<name>_model.png (the blocky model the animal end action shows), and that
// model as the game camera shows it at a phone's size, DIR/<name>_front.png, _side.png and
// _turned.png (25 degrees round, as the win swing leaves the camera). DIR
// defaults to build/animal-preview. With --pictures it then runs the animal photo tool
// (GetAnimalPhoto) over every animal, which writes the pictures the game shows into the content
// folder: AnimalCutMine/<name>_locked.png and <name>_unlocked.png.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <glm/gtc/quaternion.hpp>

#include "level/AnimalLattice.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "tools/animals/AnimalPhotoScene.hpp"
#include "tools/pictures/OffscreenPictures.hpp"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Transform;

// The game's model constants: lattice spacing and a ball's scale, in model units.
constexpr float kDefaultScale = 0.1f;
constexpr float kBallScale = 0.06f;
// The rotation holder's turn on animal stages, in the engine's frame.
constexpr float kHolderYaw = -90.0f;
// Previews are drawn at twice their size and averaged down, for smooth edges.
constexpr int kPreviewSize = 512;

const char* kNames[] = {"monkey", "foxy", "elephant", "zebra", "panda", "tiger", "reindeer",
                        "rabbit", "wolf", "bear", "seals", "penguin", "default"};

// The live scene through `camera` at twice `size` a side, averaged down; each picture has a
// camera of its own, switched off once drawn.
tools::Picture drawFrom(tools::OffscreenDrawer& drawer, platform::Camera* camera, int size) {
    tools::Picture picture = tools::ShrinkPicture(drawer.Draw(camera, size, size), 2);
    camera->gameObject()->SetActive(false);
    return picture;
}

// The colour of the last model part whose cube holds `world` (parts later in the file are the
// details painted over earlier ones); grey when none does.
glm::vec4 partColourAt(GameObject* animal, glm::vec3 world) {
    glm::vec4 colour(0.6f, 0.6f, 0.6f, 1.0f);
    for (platform::MeshRenderer* part : animal->GetComponentsInChildren<platform::MeshRenderer>(true)) {
        glm::vec3 local = part->transform()->InverseTransformPoint(world);
        if (std::abs(local.x) <= 0.501f && std::abs(local.y) <= 0.501f && std::abs(local.z) <= 0.501f)
            colour = part->material->color;
    }
    return colour;
}

// An orthographic camera looking at the model from its front right and a little above, its
// view fitted round `points` with a small margin.
platform::Camera* makeCamera(const std::vector<glm::vec3>& points, glm::vec4 background) {
    GameObject* object = GameObject::Create("Camera");
    platform::Camera* camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100.0f;
    float yaw = glm::radians(35.0f), pitch = glm::radians(18.0f);
    glm::vec3 direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    Transform* t = object->transform();
    t->localPosition = direction * 20.0f;
    t->LookAt(glm::vec3(0.0f));
    glm::mat4 view = camera->ViewMatrix();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec3 p : points) {
        glm::vec3 v = glm::vec3(view * glm::vec4(p, 1.0f));
        lo = glm::min(lo, glm::vec2(v));
        hi = glm::max(hi, glm::vec2(v));
    }
    glm::vec2 centre = (lo + hi) * 0.5f;
    t->localPosition += t->Right() * centre.x + t->Up() * centre.y;
    camera->orthographicSize = std::max(hi.y - lo.y, hi.x - lo.x) * 0.5f * 1.08f;
    return camera;
}

// The game camera as it shows the animal's end pose: perspective, 50 degrees, 5.97 in front of
// the model and 0.31 up, looking straight ahead; swung `yaw` degrees round the model (90 looks
// at its side).
platform::Camera* makeGameCamera(float yaw, glm::vec4 background) {
    GameObject* object = GameObject::Create("GameCamera");
    platform::Camera* camera = object->AddComponent<platform::Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    object->transform()->localPosition = turn * glm::vec3(0.0f, 0.31f, 5.97f);
    object->transform()->localRotation = turn;
    return camera;
}

struct Built {
    GameObject* animal = nullptr;  // the template's tree
    level::AnimalLattice lattice;
    float yaw = 0.0f;
};

// Instantiates the template under a holder turned and scaled as the game's AnimalRote, placed
// where SetAnimalPosRightAndActive puts it, and builds its lattice from the root's boxes.
bool buildAnimal(const platform::ResourceLoader& resources, const std::string& name, Built& built) {
    std::string error;
    platform::TemplateFactory factory = platform::LoadTemplateFile(resources, "AnimalPrefabMine/" + name + "_model", &error);
    if (!factory) {
        std::fprintf(stderr, "animal_preview: %s\n", error.c_str());
        return false;
    }
    GameObject* holder = GameObject::Create("AnimalRote");
    built.animal = platform::Instantiate(factory, holder->transform());
    std::vector<level::LatticeBox> boxes;
    for (platform::BoxCollider* box : built.animal->GetComponents<platform::BoxCollider>())
        boxes.push_back({box->center, box->size});
    Transform* t = built.animal->transform();
    built.lattice = level::BuildAnimalLattice(boxes, t->localScale);
    built.yaw = t->LocalEulerAngles().y;
    holder->transform()->SetLocalEulerAngles({0.0f, kHolderYaw, 0.0f});
    holder->transform()->localScale = glm::vec3(built.lattice.finialScaleNum);
    glm::quat yaw = glm::angleAxis(glm::radians(built.yaw), glm::vec3(0, 1, 0));
    t->localPosition = yaw * (-built.lattice.centerPos * kDefaultScale);
    return true;
}

// The balls of the lattice under a second holder turned like the first, coloured by the
// model part each lies in; the model itself is switched off.
void showBalls(Built& built) {
    GameObject* holder = GameObject::Create("RotateWrap");
    holder->transform()->SetLocalEulerAngles({0.0f, kHolderYaw, 0.0f});
    holder->transform()->localScale = glm::vec3(built.lattice.finialScaleNum);
    const level::AnimalLattice& lattice = built.lattice;
    std::vector<glm::vec4> colours;
    std::vector<glm::vec3> places;
    for (int x = 0; x < lattice.countX; ++x)
        for (int y = 0; y < lattice.countY; ++y)
            for (int z = 0; z < lattice.countZ; ++z) {
                if (!lattice.IsInModel(x, y, z)) continue;
                glm::vec3 local = level::LatticeBallPosition(lattice, {x, y, z}, kDefaultScale, built.yaw);
                places.push_back(local);
                colours.push_back(partColourAt(built.animal, holder->transform()->TransformPoint(local)));
            }
    std::map<uint32_t, std::shared_ptr<platform::Material>> materials;
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject* ball = GameObject::Create("Ball", holder->transform());
        ball->transform()->localPosition = places[i];
        ball->transform()->localScale = glm::vec3(kBallScale);
        glm::u8vec4 key = glm::u8vec4(glm::round(colours[i] * 255.0f));
        auto& material = materials[uint32_t(key.r) << 16 | uint32_t(key.g) << 8 | key.b];
        if (!material) material = platform::Material::Create("ball", colours[i]);
        ball->AddComponent<platform::BallRenderer>()->material = material;
    }
    built.animal->transform()->Parent()->GetGameObject()->SetActive(false);
}

// A fresh, empty scene for the next picture.
void freshScene() {
    platform::Engine::Reset();
    platform::Screen::SetSize(64, 64);
    platform::SceneManager::RegisterScene("Preview", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Preview");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = platform::DefaultContentRoot();
    fs::path out = "build/animal-preview";
    bool pictures = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) content = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--pictures") pictures = true;
        else {
            std::fprintf(stderr, "usage: animal_preview [--content DIR] [--out DIR] [--pictures] [--only NAME]\n");
            return 2;
        }
    }
    tools::OffscreenDrawer drawer;
    std::string error;
    // The photo tool reads its pictures off a phone-sized screen drawn at full size.
    if (!(pictures ? drawer.Init("animal_preview", &error, 1080, 1920, true) : drawer.Init("animal_preview", &error))) {
        std::fprintf(stderr, "animal_preview: %s\n", error.c_str());
        return 1;
    }
    auto resources = platform::CreateFolderResources(content.string());
    platform::GetFacilities().resources = resources.get();
    const glm::vec4 backdrop(0.80f, 0.88f, 0.95f, 1.0f);
    const glm::vec4 clear(0.0f);
    int failures = 0;
    for (const char* name : kNames) {
        if (!only.empty() && only != name) continue;
        Built built;
        freshScene();
        if (!buildAnimal(*resources, name, built)) {
            ++failures;
            continue;
        }
        std::vector<glm::vec3> corners = tools::ModelCorners(built.animal);
        tools::Picture model = drawFrom(drawer, makeCamera(corners, backdrop), 2 * kPreviewSize);
        bool ok = tools::WritePng(out / (std::string(name) + "_model.png"), model, "animal_preview");
        // As the game camera sees the end pose, pixel for pixel (a phone's 540 x 960), from the
        // front, from the side and turned a little as the win swing leaves it: what shows
        // through where it should not, or a part that does not read, is plain here.
        for (auto [view, yaw] : {std::pair{"front", 0.0f}, std::pair{"side", 90.0f}, std::pair{"turned", -25.0f}}) {
            platform::Camera* camera = makeGameCamera(yaw, backdrop);
            tools::Picture seen = drawer.Draw(camera, 540, 960);
            camera->gameObject()->SetActive(false);
            ok = tools::WritePng(out / (std::string(name) + "_" + view + ".png"), seen, "animal_preview") && ok;
        }
        showBalls(built);
        tools::Picture balls = drawFrom(drawer, makeCamera(corners, backdrop), 2 * kPreviewSize);
        ok = tools::WritePng(out / (std::string(name) + "_balls.png"), balls, "animal_preview") && ok;
        std::printf("%s: lattice %d x %d x %d, %d balls\n", name, built.lattice.countX, built.lattice.countY,
                    built.lattice.countZ, built.lattice.BallCount());
        if (!ok) ++failures;
    }
    if (pictures) {
        // The default animal stands in for a missing template and has no pictures.
        std::vector<std::string> animals;
        for (const char* name : kNames)
            if (std::string(name) != "default" && (only.empty() || only == name)) animals.push_back(name);
        if (!tools::TakeAnimalPhotos(drawer, animals, content / "AnimalCutMine", nullptr, &error)) {
            std::fprintf(stderr, "animal_preview: %s\n", error.c_str());
            ++failures;
        }
    }
    platform::Engine::Reset();
    platform::GetFacilities().resources = nullptr;
    return failures == 0 ? 0 : 1;
}
