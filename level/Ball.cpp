#include "level/Ball.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "level/BallColor.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Time.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
// The water fall's horizontal directions. The fall is laid out in a left-handed world whose
// cameras look along +z; here cameras look along -z, so that world's z is our -z: its right
// stays +x, its forward is our -z, and a start position's z reads as -z (see fallingToWater).
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, -1.0f};

constexpr float kDropGravity = 15.0f;   // units/s², drop into place
constexpr float kWaterGravity = 10.0f;  // units/s², fall into the water
constexpr float kWaterLift = -5.0f;     // units/s² under water: the dip turns back up
constexpr float kWaterShrinkSeconds = 0.5f;
constexpr float kDispearMaxSeconds = 1.5f;

}  // namespace

void Ball::Awake() {
    if (!thisTrans) thisTrans = transform();
    if (!ballMeshRender) ballMeshRender = gameObject()->GetComponent<platform::BallRenderer>();
    if (!ballCollider) ballCollider = gameObject()->GetComponent<platform::SphereCollider>();
}

void Ball::SetGroupId(int value) {
    groupId = value;
    isGrouped = true;
}

void Ball::SetLocalPos(glm::vec3 value) {
    localPos = value;
    transform()->localPosition = value;
}

void Ball::Active() { gameObject()->SetActive(true); }

void Ball::OpenCollider() {
    if (ballCollider && !ballCollider->IsEnabled()) ballCollider->SetEnabled(true);
}

void Ball::CloseCollider() {
    if (ballCollider && ballCollider->IsEnabled()) ballCollider->SetEnabled(false);
}

void Ball::endScaleTweens() { platform::KillTweens(gameObject()); }

void Ball::FreshScale() {
    endScaleTweens();
    transform()->localScale = defaultScale;
}

void Ball::SetColor(int value) {
    colorId = value;
    BallColor* colors = BallColor::Instance();
    if (!colors || !ballMeshRender) return;
    if (auto material = colors->GetMaterialByColorId(value)) ballMeshRender->material = std::move(material);
}

void Ball::MarkColor(int id) {
    isMarked = true;
    colorId = id;
}

void Ball::ClearBall() {
    StopSequence(fallCor);
    fallCor = {};
    // A shrink still running belongs to the level that just ended: finish it, so its end (the
    // hide, a water fall's callback) is not lost.
    if (winTween.IsActive()) winTween.Complete();
    if (failTween.IsActive()) failTween.Complete();
    endScaleTweens();
    modelPos.reset();
    isMarked = false;
    isGrouped = false;
    transform()->localScale = defaultScale;
    gameObject()->SetActive(false);
}

bool Ball::IsFalling() const { return IsSequenceRunning(fallCor); }

void Ball::moveBy(glm::vec3 worldOffset) {
    platform::Transform* t = transform();
    t->SetPosition(t->Position() + worldOffset);
}

void Ball::Falling(float allDistance, const std::string& /*fallType*/, std::function<void()> callback) {
    StopSequence(fallCor);
    FreshScale();
    fallCor = StartSequence(fallingStart(allDistance, std::move(callback)));
}

platform::Sequence Ball::fallingStart(float allDistance, std::function<void()> callback) {
    float speed = platform::RandomRange(3.0f, 8.0f);  // downwards, units/s
    float dropped = 0.0f;
    // The first frame only starts the drop; a drop of nothing is over at once.
    while (dropped < allDistance) {
        co_await platform::NextFrame();
        float dt = platform::Time::deltaTime();
        // Exactly this step, with no ½ on the gravity term: it is how far the balls fall.
        float step = speed * dt + kDropGravity * dt * dt;
        speed += kDropGravity * dt;
        dropped += step;
        if (dropped < allDistance) {
            moveBy(kDown * step);
        } else {
            // Only what is left, so the ball stops exactly on its place at any frame rate.
            moveBy(kDown * (step - dropped + allDistance));
        }
    }
    if (callback) callback();
}

void Ball::FallingToWater(std::function<void()> callback) {
    StopSequence(fallCor);
    FreshScale();
    fallCor = StartSequence(fallingToWater(std::move(callback)));
}

platform::Sequence Ball::fallingToWater(std::function<void()> callback) {
    float gravity = kWaterGravity;
    float speed = platform::RandomRange(1.0f, 2.0f);  // downwards, units/s
    const float lifetime = platform::RandomRange(0.0f, 3.0f);
    float elapsed = 0.0f;
    const float waterLevel = -0.5f * defaultScaleFloat - 2.0f;  // world height
    const glm::vec3 start = transform()->Position();
    const float startRight = start.x;
    const float startForward = -start.z;  // the start's z as the left-handed layout reads it
    const float r1 = platform::RandomRange(0.2f, 1.5f);
    const float r2 = platform::RandomRange(0.2f, 1.5f);
    const float r3 = platform::RandomRange(-0.05f, 0.05f);
    const float m = std::max(r1 * startRight, r2 * startForward);
    // Outwards from the vertical axis, faster the further out the ball starts. Kept as speeds
    // (units/s) times each frame's time, so the drift covers the same ground at any frame rate
    // (at a steady rate this is the per-frame step dt·(r·p + r3·m)/3).
    float rightSpeed = (r1 * startRight + r3 * m) / 3.0f;
    float forwardSpeed = (r2 * startForward + r3 * m) / 3.0f;
    auto drift = [&](float dt) { return kRight * (rightSpeed * dt) + kForward * (forwardSpeed * dt); };

    while (transform()->Position().y > waterLevel) {
        float dt = platform::Time::deltaTime();
        elapsed += dt;
        float step = speed * dt + gravity * dt * dt;
        speed += gravity * dt;
        moveBy(kDown * step + drift(dt));
        co_await platform::NextFrame();
    }

    // The splash: the water pushes back, the ball slows and drifts faster.
    gravity = kWaterLift;
    rightSpeed *= 2.0f;
    forwardSpeed *= 2.0f;
    speed *= 0.2f;

    while (transform()->Position().y < waterLevel && elapsed < lifetime) {
        float dt = platform::Time::deltaTime();
        elapsed += dt;
        float step = speed * dt + gravity * dt * dt;
        speed += gravity * dt;
        moveBy(drift(dt));
        glm::vec3 p = transform()->Position();
        if (p.y - step >= waterLevel) {
            p.y = waterLevel;
        } else {
            p.y -= step;
        }
        transform()->SetPosition(p);
        co_await platform::NextFrame();
    }

    // Floating: bobbing on the surface, each ball in its own phase.
    glm::vec3 floating = transform()->Position();
    const float phase = platform::RandomRange(-1.0f, 1.0f);
    while (elapsed < lifetime) {
        float dt = platform::Time::deltaTime();
        floating += drift(dt);
        transform()->SetPosition(floating - kUp * (std::sin(platform::Time::time() + phase) * defaultScaleFloat * 0.5f));
        elapsed += dt;
        co_await platform::NextFrame();
    }

    winTween = platform::DOScale(transform(), 0.0f, kWaterShrinkSeconds).OnComplete([this, callback] {
        gameObject()->SetActive(false);
        if (callback) callback();
    });
}

void Ball::Dispear() {
    endScaleTweens();
    failTween = platform::DOScale(transform(), 0.0f, platform::RandomRange(0.0f, kDispearMaxSeconds))
                    .OnComplete([this] { gameObject()->SetActive(false); });
}

namespace level {

platform::GameObject* CreateBall(platform::Transform* parent) {
    platform::GameObject* object = platform::GameObject::Create("Ball", parent);
    object->SetLayer(platform::Layers::AddLayer("ball"));
    auto* renderer = object->AddComponent<platform::BallRenderer>();
    renderer->radius = 0.5f;
    auto* collider = object->AddComponent<platform::SphereCollider>();
    collider->radius = 0.5f;
    collider->SetEnabled(false);
    auto* ball = object->AddComponent<Ball>();
    ball->thisTrans = object->transform();
    ball->ballMeshRender = renderer;
    ball->ballCollider = collider;
    object->transform()->localScale = ball->defaultScale;
    return object;
}

void RegisterBallTemplate() { platform::Templates::Register(BallTemplatePath, CreateBall); }

}  // namespace level
