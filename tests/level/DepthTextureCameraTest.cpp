// The animal's shadow camera: where it looks, what it publishes, and only while it is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "level/DepthTextureCamera.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Shader.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"

namespace {

namespace Shader = platform::Shader;

// The layout's Euler angles (37.2, -46.109, -90.489), z then x then y, turn its +z view into
// (sin y cos x, -sin x, cos y cos x) in its left-handed world; mirrored in z for this engine's.
glm::vec3 layoutView() {
    const float x = glm::radians(37.2f), y = glm::radians(-46.109f);
    return {std::sin(y) * std::cos(x), -std::sin(x), -std::cos(y) * std::cos(x)};
}

TEST(DepthTextureCameraTest, LooksAlongTheLayoutsViewAndPublishesWhileShown) {
    platform::SceneHarness harness;
    DepthTextureCamera* shadows = nullptr;
    platform::GameObject* holder = nullptr;
    platform::SceneManager::RegisterScene("Shadows", [&](platform::Scene&) {
        holder = platform::GameObject::Create("AnimalLight");
        platform::GameObject* object = platform::GameObject::Create("DepthTextureCamera", holder->transform());
        object->transform()->SetPosition(DepthTextureCamera::ViewRotation() * glm::vec3(0, 0, 10));
        object->transform()->SetEulerAngles({12, 34, 56});  // put right every frame
        shadows = object->AddComponent<DepthTextureCamera>();
    });
    ASSERT_TRUE(harness.Boot("Shadows"));
    harness.RunFrames(1);
    platform::Camera* camera = shadows->_camera.get();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 view = camera->transform()->Forward();
    EXPECT_LT(glm::length(view - layoutView()), 1e-4f) << view.x << " " << view.y << " " << view.z;
    EXPECT_EQ(camera->cullingMask, 1 << platform::Layers::NameToLayer("game_animal"));
    EXPECT_EQ(camera->TargetTexture(), shadows->_rt.get());
    EXPECT_EQ(camera->TargetSize(), glm::ivec2(1024, 1024));

    // The published matrix takes the origin, ten units ahead on the camera's axis, to the
    // picture's middle, and a point a unit nearer the camera to a smaller depth.
    const glm::mat4* matrix = Shader::GetGlobalMatrix("quelt_ProjectionMatrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("quelt_DepthTexture"), shadows->_rt.get());
    const glm::vec4 origin = *matrix * glm::vec4(0, 0, 0, 1);
    const glm::vec4 nearer = *matrix * glm::vec4(-view, 1);
    EXPECT_NEAR(origin.x, 0.5f, 1e-4f);
    EXPECT_NEAR(origin.y, 0.5f, 1e-4f);
    EXPECT_NEAR(origin.z, (10.0f - 0.3f) / (20.0f - 0.3f), 1e-4f);
    EXPECT_NEAR(nearer.z, origin.z - 1.0f / (20.0f - 0.3f), 1e-4f);

    // Hidden with the animal's light: nothing reads a picture no longer drawn; back on, again.
    holder->SetActive(false);
    EXPECT_EQ(Shader::GetGlobalTexture("quelt_DepthTexture"), nullptr);
    EXPECT_EQ(Shader::GetGlobalMatrix("quelt_ProjectionMatrix"), nullptr);
    holder->SetActive(true);
    EXPECT_EQ(Shader::GetGlobalTexture("quelt_DepthTexture"), shadows->_rt.get());
}

}  // namespace
