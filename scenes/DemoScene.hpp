#pragma once
// The renderer's demo (`--demo balls N`): N balls spread evenly over a sphere above the water,
// seen by a perspective level camera, with a line of text in Latin, Cyrillic and Chinese.
// Dragging turns the sphere; a tap (released within 20 px and 0.15 s of the press) recolours
// the ball under the pointer. Presses that begin on the interface (a card over the model) are
// neither.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/render/Material.hpp"

namespace platform {
class BallRenderer;
class Camera;
class GameObject;
}  // namespace platform

namespace scenes {

inline constexpr const char* kDemoSceneName = "DemoScene";
inline constexpr float kDemoBallScale = 0.06f;     // local scale of a ball, as in a level
inline constexpr float kDemoBallSpacing = 0.1f;    // centre-to-centre distance of neighbours

// Registers the demo scene with `ballCount` balls (at least 1) under kDemoSceneName.
void RegisterDemoScene(int ballCount);

// Centres of `count` points spread evenly over a sphere of `radius` (a Fibonacci spiral).
std::vector<glm::vec3> FibonacciSphere(int count, float radius);
// The sphere radius at which `count` evenly spread balls sit `spacing` apart.
float DemoSphereRadius(int count, float spacing = kDemoBallSpacing);

// The behaviour on the demo's model: turns it by drags and recolours tapped balls.
class DemoModel : public platform::Behaviour {
public:
    platform::Camera* camera = nullptr;
    std::vector<std::shared_ptr<platform::Material>> palette;
    float degreesPerPixel = 0.3f;

    void Update() override;

    // The colour of the ball under screen pixel `screenPoint` (origin bottom-left), as its place
    // in the palette from 1; none when no ball is there. The same ray a tap there would cast.
    std::optional<int> BallColorAt(glm::vec2 screenPoint) const;
    // The ball the last tap hit (nullptr when it hit nothing), for tests.
    platform::GameObject* LastTapped() const { return lastTapped_; }
    int Taps() const { return taps_; }

    // The demo's model in the loaded scenes, or nullptr when the demo is not running.
    static DemoModel* Find();

private:
    void tap(glm::vec2 screen);
    platform::BallRenderer* ballAt(glm::vec2 screen) const;

    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    double pressTime_ = 0.0;
    bool pressed_ = false;
    platform::GameObject* lastTapped_ = nullptr;
    int taps_ = 0;
};

}  // namespace scenes
