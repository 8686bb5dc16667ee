// The scene's lights, from the Light components to the pixels: which lights a camera's view gets,
// and what a light's direction and colour, and extra lights, do to balls (plain and dressed),
// meshes and water.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "GlContext.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "scenes/InGameLayout.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"
#include "tests/support/VectorCompare.hpp"

using namespace platform;
using rendertest::kSize;

namespace {

// What is lit: one sphere of radius 1 in the middle of the picture, light grey.
enum class Subject { PlainBall, DressedBall, Mesh };
const Subject kSubjects[] = {Subject::PlainBall, Subject::DressedBall, Subject::Mesh};
const char* nameOf(Subject s) { return s == Subject::PlainBall ? "plain ball" : s == Subject::DressedBall ? "dressed ball" : "mesh"; }

const glm::vec4 kGrey{0.7f, 0.7f, 0.7f, 1.0f};
const glm::vec3 kFromLeft{1.0f, 0.0f, 0.0f};   // travelling to +x: lights the side facing -x
const glm::vec3 kFromRight{-1.0f, 0.0f, 0.0f};

gl::ExtraLight extra(glm::vec3 direction, glm::vec3 colour) { return {direction, colour}; }

class LightDrawTest : public rendertest::RendererFixture {
protected:
    // A pass seen from +z (orthographic, so every pixel sees the sphere straight on), black
    // behind, with the default lights; tests change them.
    static gl::CameraPass lightsOnly() {
        gl::CameraPass pass;
        pass.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
        pass.projection = glm::ortho(-1.25f, 1.25f, -1.25f, 1.25f, 0.1f, 50.0f);
        pass.orthographic = true;
        pass.clearColour = {0, 0, 0, 1};
        return pass;
    }

    std::vector<uint8_t> draw(Subject subject, gl::CameraPass pass) {
        gl::BallInstance ball{glm::vec3(0), 1.0f, kGrey};
        if (subject == Subject::PlainBall) {
            gl::BallGroup group;
            group.balls = {ball};
            pass.ballGroups = {group};
        } else if (subject == Subject::DressedBall) {
            pass.dressedBalls.push_back({ball, glm::quat(1, 0, 0, 0), BallLook{}});
        } else {
            gl::MeshInstance sphere;
            sphere.mesh = sphereMesh_;
            sphere.colour = kGrey;
            pass.meshes = {sphere};
        }
        gl::DrawList list;
        list.passes = {pass};
        renderer.Render(list, kSize, kSize);
        return renderer.ReadPixels(0, 0, 0, kSize, kSize);
    }

    // The pixel at (x, y) of the sphere's own outline, each -1..1, y up.
    static glm::ivec4 on(const std::vector<uint8_t>& pixels, float x, float y) {
        float half = kSize / 2.0f;
        float radiusPx = half / 1.25f;
        return rendertest::PixelAt(pixels, kSize, int(half + x * radiusPx), int(half - y * radiusPx));
    }

    std::shared_ptr<gl::MeshData> sphereMesh_ = gl::MeshData::Sphere(1.0f, 4);
};

}  // namespace

// The side the light comes from is the bright one, for either side.
TEST_F(LightDrawTest, TheLightsDirectionPicksTheBrightSide) {
    for (Subject subject : kSubjects) {
        for (bool fromLeft : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(subject)) + (fromLeft ? ", from the left" : ", from the right"));
            gl::CameraPass pass = lightsOnly();
            pass.lightDirection = fromLeft ? kFromLeft : kFromRight;
            auto pixels = draw(subject, pass);
            glm::ivec4 left = on(pixels, -0.7f, 0.0f), right = on(pixels, 0.7f, 0.0f);
            if (fromLeft) EXPECT_GT(left.g, right.g + 60);
            else EXPECT_GT(right.g, left.g + 60);
        }
    }
}

// A red light shows only the red of a grey surface, in its light and in its shade (the ambient
// share is of the main light too).
TEST_F(LightDrawTest, TheLightsColourIsWhatTheSurfaceShows) {
    for (Subject subject : kSubjects) {
        SCOPED_TRACE(nameOf(subject));
        gl::CameraPass pass = lightsOnly();
        pass.lightDirection = kFromLeft;
        pass.lightColour = {1.0f, 0.0f, 0.0f};
        auto pixels = draw(subject, pass);
        for (float x : {-0.7f, 0.7f}) {
            glm::ivec4 c = on(pixels, x, 0.0f);
            EXPECT_GT(c.r, 50) << x;
            EXPECT_LE(c.g, 2) << x;
            EXPECT_LE(c.b, 2) << x;
        }
        // Brighter light, brighter surface.
        pass.lightColour = {0.5f, 0.5f, 0.5f};
        glm::ivec4 dim = on(draw(subject, pass), -0.7f, 0.0f);
        pass.lightColour = {1.0f, 1.0f, 1.0f};
        glm::ivec4 full = on(draw(subject, pass), -0.7f, 0.0f);
        EXPECT_GT(full.g, dim.g + 40);
    }
}

// Extra lights add to the main one: a green light from the left brightens only the left side,
// in green; two extra lights give the sum of what each gives alone; the third extra counts too.
TEST_F(LightDrawTest, ExtraLightsAddTheirLight) {
    for (Subject subject : kSubjects) {
        SCOPED_TRACE(nameOf(subject));
        gl::CameraPass main = lightsOnly();
        main.lightDirection = kFromRight;
        main.ambient = 0.2f;
        auto alone = draw(subject, main);

        gl::CameraPass withGreen = main;
        withGreen.extraLights[0] = extra(kFromLeft, {0.0f, 1.0f, 0.0f});
        withGreen.extraLightCount = 1;
        auto green = draw(subject, withGreen);
        glm::ivec4 leftBefore = on(alone, -0.7f, 0.0f), leftAfter = on(green, -0.7f, 0.0f);
        EXPECT_GT(leftAfter.g, leftBefore.g + 60);
        EXPECT_NEAR(leftAfter.r, leftBefore.r, 2);
        EXPECT_NEAR(leftAfter.b, leftBefore.b, 2);
        // The right side faces away from the green light: as it was.
        glm::ivec4 rightBefore = on(alone, 0.7f, 0.0f), rightAfter = on(green, 0.7f, 0.0f);
        EXPECT_LE(glm::length(glm::vec4(rightAfter - rightBefore)), 2.0f);

        // Two soft lights from the front, each on its own and both together.
        const glm::vec3 frontLeft = glm::normalize(glm::vec3(0.5f, 0.0f, -1.0f));
        const glm::vec3 frontUp = glm::normalize(glm::vec3(0.0f, -0.5f, -1.0f));
        gl::CameraPass a = main, b = main, both = main;
        a.extraLights[0] = extra(frontLeft, glm::vec3(0.3f));
        a.extraLightCount = 1;
        b.extraLights[0] = extra(frontUp, glm::vec3(0.3f));
        b.extraLightCount = 1;
        both.extraLights[0] = a.extraLights[0];
        both.extraLights[1] = b.extraLights[0];
        both.extraLightCount = 2;
        auto pa = draw(subject, a), pb = draw(subject, b), pboth = draw(subject, both);
        for (glm::vec2 at : {glm::vec2(-0.3f, 0.3f), glm::vec2(0.0f, -0.2f)}) {
            glm::ivec4 base = on(alone, at.x, at.y);
            glm::ivec4 sum = on(pa, at.x, at.y) - base + on(pb, at.x, at.y) - base;
            glm::ivec4 got = on(pboth, at.x, at.y) - base;
            EXPECT_GT(got.g, 30) << at.x << "," << at.y;
            EXPECT_NEAR(got.g, sum.g, 3) << at.x << "," << at.y;
        }

        // The last of the extra lights is drawn as the first is.
        gl::CameraPass full = main;
        for (int i = 0; i < gl::kMaxExtraLights; ++i) full.extraLights[size_t(i)] = extra(kFromRight, glm::vec3(0.0f));
        full.extraLights[gl::kMaxExtraLights - 1] = extra(kFromLeft, {0.0f, 1.0f, 0.0f});
        full.extraLightCount = gl::kMaxExtraLights;
        EXPECT_NEAR(on(draw(subject, full), -0.7f, 0.0f).g, leftAfter.g, 2);
    }
}

// The water's colours are taken under the main light's colour, and every light glints on it.
TEST_F(LightDrawTest, WaterTakesTheLightsColourAndGlintsForEachLight) {
    auto drawWater = [&](const gl::CameraPass& lights) {
        gl::CameraPass pass = lights;
        pass.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
        pass.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f);
        pass.orthographic = false;
        gl::WaterDraw water;
        water.waveHeight = 0.0f;  // a flat mirror: the glint's place is worked out below
        water.model = glm::translate(glm::mat4(1), glm::vec3(0, -2, 0)) * glm::scale(glm::mat4(1), glm::vec3(100, 1, 100));
        pass.water = {water};
        gl::DrawList list;
        list.passes = {pass};
        renderer.Render(list, kSize, kSize);
        return renderer.ReadPixels(0, 0, 0, kSize, kSize);
    };
    gl::CameraPass plain = lightsOnly();
    auto before = drawWater(plain);
    const int x = kSize / 2, y = kSize - 8;  // water near the bottom edge
    glm::ivec4 water = rendertest::PixelAt(before, kSize, x, y);
    ASSERT_GT(water.b, water.r + 40);

    gl::CameraPass red = plain;
    red.lightColour = {1.0f, 0.2f, 0.2f};
    glm::ivec4 reddened = rendertest::PixelAt(drawWater(red), kSize, x, y);
    EXPECT_LT(reddened.b, water.b - 40);
    EXPECT_NEAR(reddened.r, water.r, 6);

    // A light mirrored into the eye off the water at the bottom row's middle.
    glm::vec3 eye(0, 0, 5);
    float tanHalf = std::tan(glm::radians(30.0f));
    glm::vec3 ray = glm::normalize(glm::vec3(0.0f, (1.0f - 2.0f * (y + 0.5f) / kSize) * tanHalf, -1.0f));
    glm::vec3 hit = eye + ray * ((-2.0f - eye.y) / ray.y);
    glm::vec3 toEye = glm::normalize(eye - hit);
    glm::vec3 travel = -glm::vec3(-toEye.x, toEye.y, -toEye.z);  // reflected about the flat water's up
    gl::CameraPass glinting = plain;
    glinting.extraLights[0] = extra(travel, {1.0f, 1.0f, 0.0f});
    glinting.extraLightCount = 1;
    glm::ivec4 glint = rendertest::PixelAt(drawWater(glinting), kSize, x, y);
    EXPECT_GT(glint.r, water.r + 30);
    EXPECT_NEAR(glint.b, water.b, 6);  // the glint is the light's colour
}

// Which lights a camera's view gets, from the Light components of the scene.
TEST(SceneLights, AViewGetsTheFirstMainLightAndAddsTheOthers) {
    std::string why;
    if (!rendertest::UseContext(&why)) SKIP_WITHOUT_DISPLAY(why);
    const glm::vec3 down{0.0f, -1.0f, 0.0f}, ahead{0.0f, 0.0f, -1.0f}, right{1.0f, 0.0f, 0.0f};
    const int uiLayer = 5;

    // A light on its own object, its forward turned to `direction`.
    auto light = [](glm::vec3 direction, glm::vec3 colour, bool main) {
        GameObject* object = GameObject::Create("Light");
        glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        object->transform()->localRotation = glm::quatLookAt(glm::normalize(direction), up);
        Light* l = object->AddComponent<Light>();
        l->color = colour;
        l->isMainLight = main;
        return l;
    };
    struct Expected {
        glm::vec3 direction;  // the main light's
        glm::vec3 colour;
        float ambient;
        std::vector<gl::ExtraLight> extras;
    };
    const gl::CameraPass defaults;
    const Expected sun{defaults.lightDirection, defaults.lightColour, defaults.ambient, {}};
    struct Case {
        const char* name;
        std::function<void()> build;
        Expected expected;
    };
    const Case cases[] = {
        {"no light: the default sun", [] {}, sun},
        {"a main light, its intensity and ambient",
         [&] {
             Light* l = light(down, {1.0f, 0.5f, 0.25f}, true);
             l->intensity = 2.0f;
             l->ambient = 0.1f;
         },
         {down, {2.0f, 1.0f, 0.5f}, 0.1f, {}}},
        {"an unturned light shines along -z",
         [] {
             GameObject* object = GameObject::Create("Light");
             object->AddComponent<Light>()->isMainLight = true;
         },
         {ahead, glm::vec3(1.0f), 0.38f, {}}},
        {"an additional light alone adds to the default sun", [&] { light(right, glm::vec3(0.5f), false); },
         {sun.direction, sun.colour, sun.ambient, {{right, glm::vec3(0.5f)}}}},
        {"the first main light leads, a later one adds",
         [&] {
             light(right, glm::vec3(0.25f), false);
             light(down, glm::vec3(1.0f), true);
             light(ahead, glm::vec3(0.5f), true);
         },
         {down, glm::vec3(1.0f), 0.38f, {{right, glm::vec3(0.25f)}, {ahead, glm::vec3(0.5f)}}}},
        {"switched off, disabled or on unseen layers: left out; below zero intensity: dark",
         [&] {
             light(down, glm::vec3(1.0f), true)->gameObject()->SetActive(false);
             light(right, glm::vec3(1.0f), true)->SetEnabled(false);
             light(ahead, glm::vec3(1.0f), true)->cullingMask = 1 << uiLayer;
             light(right, glm::vec3(1.0f), false)->intensity = -1.0f;
         },
         {sun.direction, sun.colour, sun.ambient, {{right, glm::vec3(0.0f)}}}},
        {"the first three extra lights, in the order made",
         [&] {
             for (int i = 0; i < 5; ++i) light(right, glm::vec3(0.1f * float(i + 1)), false);
         },
         {sun.direction, sun.colour, sun.ambient, {{right, glm::vec3(0.1f)}, {right, glm::vec3(0.2f)}, {right, glm::vec3(0.3f)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness harness;
        gl::Renderer renderer;
        ASSERT_TRUE(renderer.Init(&why)) << why;
        gl::SceneDraw draw(renderer);
        SceneManager::RegisterScene("Lights", [&](Scene&) {
            GameObject* camera = GameObject::Create("Camera");
            camera->AddComponent<Camera>()->cullingMask = Layers::Everything & ~(1 << uiLayer);
            c.build();
        });
        ASSERT_TRUE(harness.Boot("Lights"));
        gl::DrawList list;
        draw.Collect(list, kSize, kSize);
        ASSERT_EQ(list.passes.size(), 1u);
        const gl::CameraPass& pass = list.passes[0];
        EXPECT_TRUE(VectorNear(glm::normalize(pass.lightDirection), glm::normalize(c.expected.direction), 1e-5f));
        EXPECT_TRUE(VectorNear(pass.lightColour, c.expected.colour, 1e-6f));
        EXPECT_FLOAT_EQ(pass.ambient, c.expected.ambient);
        ASSERT_EQ(pass.extraLightCount, int(c.expected.extras.size()));
        for (size_t i = 0; i < c.expected.extras.size(); ++i) {
            EXPECT_TRUE(VectorNear(pass.extraLights[i].direction, c.expected.extras[i].direction, 1e-5f)) << i;
            EXPECT_TRUE(VectorNear(pass.extraLights[i].colour, c.expected.extras[i].colour, 1e-6f)) << i;
        }
    }
}

// The game scene's sun gives the look a scene without lights has; the real animal's light,
// while the model shows it, adds to the game camera's view and leaves the interface's balls alone.
TEST(SceneLights, TheGameSceneHasTheDefaultSunAndTheAnimalLightBrightensOnlyTheModelsView) {
    std::string why;
    if (!rendertest::UseContext(&why)) SKIP_WITHOUT_DISPLAY(why);
    SceneHarness harness;
    gl::Renderer renderer;
    ASSERT_TRUE(renderer.Init(&why)) << why;
    gl::SceneDraw draw(renderer);
    scenes::RegisterMainScene();
    scenes::RegisterZooScenes();
    scenes::RegisterStartupScene();
    ASSERT_TRUE(harness.Boot(scenes::kStartupSceneName));
    ASSERT_TRUE(harness.RunUntil([] { return GameManager::Instance() && GameModel::Instance(); }, 600));
    Camera* game = GameManager::Instance()->gameCamera->GetComponent<Camera>();
    Camera* interfaceBalls = nullptr;
    for (Camera* camera : Camera::AllCameras())
        if (camera->cullingMask == 1 << scenes::InterfaceBallLayer()) interfaceBalls = camera;
    ASSERT_NE(interfaceBalls, nullptr);
    // The pass of `camera` in what the walker makes of the scene now.
    auto passOf = [&](const Camera* camera) {
        gl::DrawList list;
        draw.Collect(list, kSize, kSize);
        for (auto* passes : {&list.passes, &list.interfacePasses})
            for (const gl::CameraPass& pass : *passes)
                if (pass.view == camera->ViewMatrix()) return pass;
        ADD_FAILURE() << "no pass for the camera";
        return gl::CameraPass{};
    };
    const gl::CameraPass defaults;
    ObjectRef<GameObject> animalLight = GameModel::Instance()->animalLightGo;
    ASSERT_TRUE(animalLight);
    ASSERT_NE(animalLight->GetComponent<Light>(), nullptr);
    EXPECT_FALSE(animalLight->ActiveSelf()) << "hidden until the animal shows";
    for (const Camera* camera : {game, interfaceBalls}) {
        gl::CameraPass pass = passOf(camera);
        EXPECT_TRUE(VectorNear(pass.lightDirection, glm::normalize(defaults.lightDirection), 1e-5f));
        EXPECT_TRUE(VectorNear(pass.lightColour, defaults.lightColour, 1e-6f));
        EXPECT_FLOAT_EQ(pass.ambient, defaults.ambient);
        EXPECT_EQ(pass.extraLightCount, 0);
    }

    animalLight->SetActive(true);
    gl::CameraPass model = passOf(game);
    ASSERT_EQ(model.extraLightCount, 1);
    // From the player's side: it lights what faces the camera.
    EXPECT_GT(glm::dot(model.extraLights[0].direction, game->transform()->Forward()), 0.5f);
    EXPECT_GT(model.extraLights[0].colour.r, 0.3f);
    EXPECT_EQ(passOf(interfaceBalls).extraLightCount, 0);
}
