/*
 * Builds a ball sphere in code and lets the player turn and recolour it. Registering stores a
 * builder that creates the camera, water, model, balls and title, and hands the model its camera
 * and four materials. From then on the model's per-frame update sorts pointer input into drags,
 * which rotate the model with its child balls, and taps, which cast a ray and swap one ball's
 * material. Balls share the palette's material objects, so a ball's colour is recognised by
 * comparing pointers.
 */
#include "scenes/DemoScene.hpp"

#include <algorithm>
#include <cmath>

#include "level/ShotRules.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/frame/Input.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/render/Water.hpp"

namespace scenes {
namespace {

using namespace platform;


// The order matters: a place here, counted from 1, is the number BallColorAt reports, and a tap
// steps to the next entry.
const glm::vec4 kPalette[4] = {
    {0.94f, 0.29f, 0.33f, 1.0f},  // red
    {1.00f, 0.80f, 0.22f, 1.0f},  // yellow
    {0.30f, 0.78f, 0.42f, 1.0f},  // green
    {0.27f, 0.55f, 0.96f, 1.0f},  // blue
};

// Broad swirling bands, so the demo shows patches of colour as a level does.
int bandOf(glm::vec3 unit) {
    // One turn round the axis moves `band` by 4, the palette size, so the colours meet without a
    // seam where the angle jumps from 1 to -1.
    float angle = std::atan2(unit.z, unit.x) / 3.14159265f;  // -1..1
    float band = (angle + unit.y * 1.3f) * 2.0f;
    int index = int(std::floor(band)) % 4;
    // `%` keeps the sign of a negative band: at (0, 0, -1) the angle is -0.5, the band -1 and the
    // remainder -1, which becomes 3, blue.
    return index < 0 ? index + 4 : index;
}

void buildDemo(int ballCount) {
    int ballLayer = Layers::AddLayer("ball");
    float radius = DemoSphereRadius(ballCount);

    // The level camera: far enough back that the sphere fills most of a portrait screen's width.
    GameObject* cameraObject = GameObject::Create("LevelCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = CameraClearFlags::Skybox;
    // Distance grows with the radius, so the sphere looks about equally large for any ball count.
    float distance = radius * 4.1f + 0.5f;
    cameraObject->transform()->localPosition = {0.0f, radius * 0.45f, distance};
    cameraObject->transform()->LookAt({0.0f, -radius * 0.05f, 0.0f});

    GameObject* water = GameObject::Create("Water");
    water->SetLayer(4);
    water->transform()->localPosition = {0.0f, -radius - 0.7f, 0.0f};
    Water* surface = water->AddComponent<Water>();
    surface->size = {radius * 40.0f + 40.0f, radius * 40.0f + 40.0f};

    GameObject* model = GameObject::Create("Model");
    DemoModel* behaviour = model->AddComponent<DemoModel>();
    behaviour->camera = camera;
    for (int i = 0; i < 4; ++i) behaviour->palette.push_back(Material::Create("Ball" + std::to_string(i + 1), kPalette[i]));
    std::vector<glm::vec3> centres = FibonacciSphere(ballCount, radius);
    for (size_t i = 0; i < centres.size(); ++i) {
        GameObject* ball = GameObject::Create("Ball", model->transform());
        // ballAt casts against this layer alone; a ball left off it would be drawn but never found
        // by a tap.
        ball->SetLayer(ballLayer);
        ball->transform()->localPosition = centres[i];
        ball->transform()->localScale = glm::vec3(kDemoBallScale);
        BallRenderer* renderer = ball->AddComponent<BallRenderer>();
        // Scaled by 0.06 this is a radius of 0.03, so neighbours 0.1 apart leave a gap of about
        // 0.04. The collider below uses the same radius, so taps match what is seen.
        renderer->radius = 0.5f;
        // Dividing by the radius gives the unit direction bandOf expects; DemoSphereRadius never
        // returns zero here.
        renderer->material = behaviour->palette[size_t(bandOf(centres[i] / radius))];
        renderer->shellCentre = model;
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
    }

    // One line in three scripts: the font tags pick the faces that carry the letters.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(5);
    canvasObject->AddComponent<Canvas>();
    GameObject* title = GameObject::Create("Title", canvasObject->transform());
    title->SetLayer(5);
    RectTransform* rect = title->AddComponent<RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({-80.0f, 200.0f});
    rect->SetAnchoredPosition({0.0f, -140.0f});
    Text* text = title->AddComponent<Text>();
    text->text = "Ball Isle  <font=\"ru_SDF\">Остров шаров</font>  <font=\"zh_tw_SDF\">球之島</font>";
    text->fontSize = 64.0f;
    text->color = {0.08f, 0.16f, 0.32f, 1.0f};
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;  // a title takes no taps: drags may start on it
}

}  // namespace

float DemoSphereRadius(int count, float spacing) {
    // Evenly spread points take a hexagon of sqrt(3)/2 * spacing^2 each of the surface.
    float area = float(std::max(count, 1)) * 0.8660254f * spacing * spacing;
    // Solves area = 4 * pi * r^2 for r. 1000 balls at 0.1 need 8.66 of surface, so r is about
    // 0.83. The lower bound of one spacing takes effect up to 14 balls.
    return std::max(std::sqrt(area / (4.0f * 3.14159265f)), spacing);
}

std::vector<glm::vec3> FibonacciSphere(int count, float radius) {
    std::vector<glm::vec3> points;
    if (count <= 0) return points;
    points.reserve(size_t(count));
    const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        // Heights are the middles of equal slices, so no point sits on a pole: four points get
        // 0.75, 0.25, -0.25 and -0.75.
        float y = count == 1 ? 0.0f : 1.0f - 2.0f * (float(i) + 0.5f) / float(count);
        float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        float angle = golden * float(i);
        points.push_back(glm::vec3(std::cos(angle) * ring, y, std::sin(angle) * ring) * radius);
    }
    return points;
}

void RegisterDemoScene(int ballCount) {
    int count = std::max(ballCount, 1);
    // The count is captured by value because the stored builder outlives this call.
    SceneManager::RegisterScene(kDemoSceneName, [count](Scene&) { buildDemo(count); });
}

void DemoModel::Update() {
    glm::vec2 position = Input::mousePosition();
    // A press on the interface (a card over the model) is the card's, not a drag or a tap.
    if (Input::PressBeganOnInterface()) return;
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        pressPosition_ = lastPosition_ = position;
        pressTime_ = Time::realtimeSinceStartup();
        return;
    }
    // Without a press recorded above, held movement and releases are ignored.
    if (!pressed_) return;
    if (Input::GetMouseButton(0)) {
        glm::vec2 delta = position - lastPosition_;
        lastPosition_ = position;
        if (delta == glm::vec2(0.0f) || !camera) return;
        // Sideways drags turn about the world's up axis, up-down drags about the camera's right.
        Transform* t = transform();
        glm::vec3 centre = t->Position();
        // There is no dead zone: even a tap's small movement turns the model, 0.3 degrees per
        // pixel by default.
        t->RotateAround(centre, {0.0f, 1.0f, 0.0f}, delta.x * degreesPerPixel);
        t->RotateAround(centre, camera->transform()->Right(), -delta.y * degreesPerPixel);
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        // Only the press point, the release point and the time between them are judged, not the
        // path.
        if (level::IsTap(pressPosition_, position, Time::realtimeSinceStartup() - pressTime_)) tap(position);
    }
}

// Looks the object up by the name buildDemo gives it, so the two must change together.
DemoModel* DemoModel::Find() {
    GameObject* model = GameObject::Find("Model");
    return model ? model->GetComponent<DemoModel>() : nullptr;
}

BallRenderer* DemoModel::ballAt(glm::vec2 screen) const {
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screen), hit, level::kAimDistance, Layers::GetMask("ball")))
        return nullptr;
    GameObject* ball = hit.gameObject();
    return ball ? ball->GetComponent<BallRenderer>() : nullptr;
}

std::optional<int> DemoModel::BallColorAt(glm::vec2 screenPoint) const {
    BallRenderer* ball = ballAt(screenPoint);
    if (!ball) return std::nullopt;
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == ball->material) return int(i) + 1;
    // Reached when the ball wears a material that is not in the palette.
    return std::nullopt;
}

// Counts every tap, and clears the last hit first so that a miss leaves it null. An empty palette
// counts as a miss, which keeps the indexing below valid.
void DemoModel::tap(glm::vec2 screen) {
    ++taps_;
    lastTapped_ = nullptr;
    BallRenderer* renderer = palette.empty() ? nullptr : ballAt(screen);
    if (!renderer) return;
    // The next colour of the palette, so every tap shows.
    size_t next = 0;
    // The last colour wraps to the first: blue at 3 gives (3 + 1) % 4 = 0, red. A material outside
    // the palette also leads to entry 0.
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == renderer->material) next = (i + 1) % palette.size();
    renderer->material = palette[next];
    lastTapped_ = renderer->gameObject();
}

}  // namespace scenes
