// Tap picking cost: one ray against a level's ball colliders, and the interface ray cast over a
// page of buttons. Run: scripts/bench raycast
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace {

using namespace platform;

// `count` balls on a sphere (Fibonacci spiral) under a turned holder, as a level lays them out.
Camera* buildLevel(int count) {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    int layer = Layers::AddLayer("ball");
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->localPosition = {0, 0.31f, 5.97f};
    Camera* camera = cam->AddComponent<Camera>();
    GameObject* holder = GameObject::Create("RotateWrap");
    holder->transform()->SetLocalEulerAngles({20, 30, 0});
    float radius = 0.05f * std::sqrt(float(count));
    for (int i = 0; i < count; ++i) {
        float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(count);
        float r = std::sqrt(1.0f - y * y), a = float(i) * 2.399963f;
        GameObject* ball = GameObject::Create("Ball", holder->transform());
        ball->SetLayer(layer);
        ball->transform()->localPosition = glm::vec3(std::cos(a) * r, y, std::sin(a) * r) * radius;
        ball->transform()->localScale = glm::vec3(0.06f);
        ball->AddComponent<SphereCollider>();
    }
    return camera;
}

void BM_PhysicsRaycastBalls(benchmark::State& state) {
    Camera* camera = buildLevel(int(state.range(0)));
    int mask = Layers::GetMask("ball");
    int hits = 0, i = 0;
    for (auto _ : state) {
        // Taps spread over the middle of the screen, where the model is.
        glm::vec2 tap{340.0f + float(i * 37 % 400), 760.0f + float(i * 53 % 400)};
        ++i;
        RaycastHit hit;
        hits += Physics::Raycast(camera->ScreenPointToRay(tap), hit, 100.0f, mask) ? 1 : 0;
    }
    state.counters["hit_share"] = double(hits) / double(std::max(i, 1));
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycastBalls)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InterfaceRaycast(benchmark::State& state) {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    // A page of panels, each with a button and two child pictures.
    for (int p = 0; p < int(state.range(0)); ++p) {
        GameObject* panel = GameObject::Create("Panel", canvasObject->transform());
        auto* rt = panel->AddComponent<RectTransform>();
        rt->SetSizeDelta({300, 120});
        rt->SetAnchoredPosition({float(p % 3) * 320 - 320, float(p / 3) * 140 - 800});
        panel->AddComponent<Image>();
        panel->AddComponent<Button>();
        for (int c = 0; c < 2; ++c) {
            GameObject* child = GameObject::Create("Icon", panel->transform());
            child->AddComponent<RectTransform>()->SetSizeDelta({60, 60});
            child->AddComponent<Image>();
        }
    }
    int i = 0;
    for (auto _ : state) {
        glm::vec2 tap{float(i * 97 % 1080), float(i * 131 % 1920)};
        ++i;
        benchmark::DoNotOptimize(UIRaycast(tap));
    }
    Engine::Reset();
}
BENCHMARK(BM_InterfaceRaycast)->Arg(12)->Arg(36)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
