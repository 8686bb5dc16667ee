// The shot rules the driver, the bot and the demo share: what counts as a tap, and what a tap
// aims at on a built model.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "level/ShotRules.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/Templates.hpp"
#include "tests/level/ModelWorld.hpp"

namespace {

using model_test::ModelWorld;

// The edges of the tap: 20 pixels and 0.15 s, both included, however the move is made up.
TEST(ShotRules, ATapIsLetGoWithinTwentyPixelsAndFifteenHundredthsOfASecond) {
    const struct {
        glm::vec2 moved;
        double held;
        bool tap;
    } cases[] = {
        {{0, 0}, 0.0, true},       {{20, 0}, 0.0, true},      {{0, -20}, 0.15, true},  {{12, 16}, 0.1, true},
        {{20.01f, 0}, 0.0, false}, {{12, 16.1f}, 0.0, false}, {{0, 0}, 0.1501, false},
    };
    const glm::vec2 press(300.0f, 700.0f);
    for (const auto& c : cases)
        EXPECT_EQ(level::IsTap(press, press + c.moved, c.held), c.tap)
            << "moved (" << c.moved.x << ", " << c.moved.y << "), held " << c.held;
}

// A tap aims at a ball only through what stands for the model: a ball's own collider on an
// animal stage, the shape's tap collider on a shape stage. Anything else on the ball layer in
// front of the model, or nothing at all, aims at no ball.
TEST(ShotRules, ATapAimsOnlyThroughTheModelsOwnColliders) {
    const struct {
        const char* name;
        bool animal;
        bool blockerInFront;
        bool aimsAtABall;
    } cases[] = {
        {"shape", false, false, true},
        {"shape behind another collider", false, true, false},
        {"animal", true, false, true},
        {"animal behind another collider", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelWorld world;
        platform::Templates::Register("AnimalPrefabMine/monkey_model", [](platform::Transform* parent) {
            return model_test::MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {8, 6, 5}}});
        });
        if (c.animal)
            world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
        else
            world.Build(6, 0, ModelType::Mesh_Sphere);
        ASSERT_TRUE(world.Fall());
        const int ballLayer = platform::Layers::GetMask("ball");
        ASSERT_NE(ballLayer, 0);
        const glm::vec3 centre = world.model->RotateWrap->transform()->Position();
        const glm::vec2 at(world.camera->WorldToScreenPoint(centre));
        if (c.blockerInFront) {
            platform::GameObject* blocker = platform::GameObject::Create("Blocker");
            blocker->SetLayer(platform::Layers::AddLayer("ball"));
            blocker->transform()->localPosition = glm::mix(world.cameraObject->transform()->Position(), centre, 0.5f);
            blocker->AddComponent<platform::BoxCollider>()->size = glm::vec3(0.5f);
        }
        Ball* target = level::AimedBall(*world.camera, at, ballLayer, *world.model, c.animal);
        EXPECT_EQ(target != nullptr, c.aimsAtABall);
        if (target) {
            // The front of the model under the pointer.
            const glm::vec3 screen = world.camera->WorldToScreenPoint(target->transform()->Position());
            EXPECT_LT(glm::distance(glm::vec2(screen), at), 40.0f);
            EXPECT_LT(screen.z, glm::distance(world.cameraObject->transform()->Position(), centre));
        }
        EXPECT_EQ(level::AimedBall(*world.camera, {5.0f, 1915.0f}, ballLayer, *world.model, c.animal), nullptr)
            << "the sky";
    }
}

}  // namespace
