#include "tools/animals/AnimalPhotoScene.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tools/animals/GetAnimalPhoto.hpp"
#include "tools/pictures/OffscreenPictures.hpp"

namespace tools {
namespace {

using platform::GameObject;

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
// The animal's turn from facing the camera: three-quarters, its right side towards the viewer.
constexpr float kPoseYaw = -90.0f + 35.0f;
// The share of the capture square the animal's larger side fills.
constexpr float kFill = 0.84f;
// Slots of the background colour list: one per picture, 55 in all.
constexpr int kBackColorSlots = 55;

// A picture `height` pixels tall fading from `top` to `bottom`, with a soft light in its middle.
std::shared_ptr<platform::Sprite> backdrop(glm::vec3 top, glm::vec3 bottom) {
    const int width = 64, height = 256;
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float t = float(y) / float(height - 1);
            glm::vec2 d((x + 0.5f) / width - 0.5f, t - 0.55f);
            float glow = std::max(0.0f, 1.0f - glm::length(d) * 1.6f) * 0.12f;
            glm::vec3 c = glm::clamp(glm::mix(top, bottom, t) + glow, 0.0f, 1.0f);
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(c[k] * 255.0f + 0.5f);
            p[3] = 255;
        }
    return platform::Sprite::FromPixels(width, height, std::move(rgba));
}

GameObject* light(const char* name, glm::vec3 direction, glm::vec3 colour, float intensity, bool main) {
    GameObject* object = GameObject::Create(name);
    platform::Light* l = object->AddComponent<platform::Light>();
    l->isMainLight = main;
    l->color = colour;
    l->intensity = intensity;
    l->ambient = 0.38f;
    object->transform()->localRotation = glm::quatLookAt(glm::normalize(direction), glm::vec3(0, 1, 0));
    return object;
}

// Moves and scales `pose` so the model it holds fills the capture square of `photo`, centred.
void frame(const GetAnimalPhoto& photo, const platform::Camera& camera, GameObject* pose, GameObject* animal) {
    const glm::vec2 centre(photo.capx + photo.capwidth * 0.5f, photo.capy + photo.capheight * 0.5f);
    const float distance = glm::length(camera.transform()->Position());
    for (int round = 0; round < 3; ++round) {  // perspective: a few rounds settle size and place
        std::vector<glm::vec3> points = ModelCorners(animal);
        glm::vec3 lo(1e9f), hi(-1e9f);
        glm::vec2 slo(1e9f), shi(-1e9f);
        for (glm::vec3 p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            glm::vec3 s = camera.WorldToScreenPoint(p);
            slo = glm::min(slo, glm::vec2(s));
            shi = glm::max(shi, glm::vec2(s));
        }
        const float extent = std::max(shi.x - slo.x, shi.y - slo.y);
        platform::Transform* t = pose->transform();
        if (extent > 0.0f) t->localScale *= kFill * float(photo.capwidth) / extent;
        // The model's middle on screen goes to the square's middle, at the camera's distance to
        // the origin.
        glm::vec3 middle = camera.ScreenToWorldPoint(glm::vec3((slo + shi) * 0.5f, distance));
        glm::vec3 wanted = camera.ScreenToWorldPoint(glm::vec3(centre, distance));
        t->localPosition += wanted - middle;
    }
}

}  // namespace

std::vector<glm::vec3> ModelCorners(GameObject* animal) {
    std::vector<glm::vec3> points;
    for (platform::MeshRenderer* part : animal->GetComponentsInChildren<platform::MeshRenderer>(true))
        for (int i = 0; i < 8; ++i)
            points.push_back(part->transform()->TransformPoint(
                {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}));
    return points;
}

GetAnimalPhoto* BuildAnimalPhotoScene(const std::vector<std::string>& names, const std::filesystem::path& outputFolder,
                                      std::string* error) {
    platform::Screen::SetSize(kScreenWidth, kScreenHeight);
    GameObject* canvas = GameObject::Create("PhotoCanvas");
    canvas->AddComponent<platform::Canvas>();
    GameObject* back = GameObject::Create("ColorBack", canvas->transform());
    back->AddComponent<platform::RectTransform>()->StretchToParent();
    platform::Image* backImage = back->AddComponent<platform::Image>();
    back->SetActive(false);

    GameObject* cameraObject = GameObject::Create("PhotoCamera");
    platform::Camera* camera = cameraObject->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100.0f;
    // Drawn over the background canvas, keeping it, as the game camera over its sky.
    camera->clearFlags = platform::CameraClearFlags::Depth;
    camera->drawInInterface = true;
    cameraObject->transform()->SetPosition({0.0f, 5.8f, 10.0f});
    cameraObject->transform()->SetEulerAngles({-30.0f, 0.0f, 0.0f});
    // The game's sun and the real animal's warm fill light, so the pictures look like the end.
    light("Sun", {-0.4f, -0.8f, -0.45f}, glm::vec3(1.0f), 1.0f, true);
    light("AnimalLight", {0.35f, -0.3f, -0.89f}, {1.0f, 0.95f, 0.86f}, 0.6f, false);

    GameObject* holder = GameObject::Create("AnimalModel");
    GameObject* tool = GameObject::Create("GetAnimalPhoto");
    GetAnimalPhoto* photo = tool->AddComponent<GetAnimalPhoto>();
    photo->camera = camera;
    photo->colorBack = backImage;
    // Locked: a quiet grey card; unlocked: the animal stage's warm meadow.
    photo->graySprite = backdrop({0.80f, 0.82f, 0.85f}, {0.60f, 0.63f, 0.68f});
    photo->normalSprite = backdrop({0.62f, 0.86f, 0.72f}, {0.98f, 0.93f, 0.70f});
    photo->animalModel = holder;
    photo->backColor.assign(kBackColorSlots, "#FFFFFF");
    photo->outputFolder = outputFolder;

    const platform::ResourceLoader* resources = platform::GetFacilities().resources;
    for (const std::string& name : names) {
        std::string problem;
        platform::TemplateFactory factory =
            resources ? platform::LoadTemplateFile(*resources, "AnimalPrefabMine/" + name + "_model", &problem)
                      : platform::TemplateFactory{};
        if (!factory) {
            if (error) *error = problem.empty() ? "no resources to read " + name + "'s template from" : problem;
            return nullptr;
        }
        GameObject* pose = GameObject::Create(name + "_model", holder->transform());
        pose->transform()->SetLocalEulerAngles({0.0f, kPoseYaw, 0.0f});
        GameObject* animal = platform::Instantiate(factory, pose->transform());
        frame(*photo, *camera, pose, animal);
        pose->SetActive(false);
    }
    return photo;
}

bool TakeAnimalPhotos(OffscreenDrawer& drawer, const std::vector<std::string>& names,
                      const std::filesystem::path& outputFolder, std::vector<std::filesystem::path>* written,
                      std::string* error) {
    platform::Engine::Reset();
    platform::SceneManager::RegisterScene("AnimalPhoto", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("AnimalPhoto");
    GetAnimalPhoto* photo = BuildAnimalPhotoScene(names, outputFolder, error);
    bool ok = photo != nullptr;
    if (ok) {
        platform::Engine::SetRenderCallback([&drawer] { drawer.RenderFrame(); });
        // Two passes of one animal a frame, with a frame between animals: a bound, not a wait.
        const size_t frames = 4 * names.size() + 8;
        for (size_t i = 0; i < frames && !photo->Done(); ++i) platform::Engine::Tick(1.0f / 60.0f);
        ok = photo->Done() && photo->Failures() == 0;
        if (!ok && error) *error = "the photo tool did not read or write every picture";
        if (written) *written = photo->Written();
    }
    platform::Engine::Reset();
    return ok;
}

}  // namespace tools
