// Depth pictures drawn with a replacement shader, and the shadow a lit mesh receives from them
// through the global shader parameters.
#include <cmath>
#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "GlContext.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Shader.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"

using namespace platform;

namespace {

constexpr int kPicture = 64;
constexpr int kCasterLayer = 5;
constexpr int kFloorLayer = 6;

class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!rendertest::UseContext(&why)) SKIP_WITHOUT_DISPLAY(why);
        HarnessOptions options;
        options.screenWidth = rendertest::kSize;
        options.screenHeight = rendertest::kSize;
        harness = std::make_unique<SceneHarness>(options);
        ASSERT_TRUE(renderer.Init(&why)) << why;
        draw = std::make_unique<gl::SceneDraw>(renderer);
        ShaderInfo depth;
        depth.program = BuiltInShader::Depth;
        Shader::Define("Test/Depth", depth);
    }
    void TearDown() override {
        draw.reset();
        harness.reset();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Builds the scene, runs a frame and draws it.
    void render(std::function<void()> build) {
        SceneManager::RegisterScene("Test", [build](Scene&) { build(); });
        ASSERT_TRUE(harness->Boot("Test"));
        harness->RunFrames(1);
        draw->RenderFrame(rendertest::kSize, rendertest::kSize);
    }

    // An orthographic camera at `position` looking along `eulerDegrees`' -z, half height
    // `size`, drawing into `target` (kPicture pixels a side) with the planes given.
    static Camera* makeCamera(const char* name, glm::vec3 position, glm::vec3 eulerDegrees, float size,
                              RenderTexture* target, float nearPlane, float farPlane) {
        GameObject* object = GameObject::Create(name);
        object->transform()->localPosition = position;
        object->transform()->SetLocalEulerAngles(eulerDegrees);
        Camera* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = size;
        camera->nearClipPlane = nearPlane;
        camera->farClipPlane = farPlane;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->SetTargetTexture(target, kPicture, kPicture);
        return camera;
    }

    static GameObject* makeBox(const char* name, glm::vec3 position, glm::vec3 size, int layer,
                               std::shared_ptr<Material> material) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform()->localPosition = position;
        object->transform()->localScale = size;
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::CreateBox();
        renderer->material = std::move(material);
        return object;
    }

    // Depth stored at picture pixel (x, y from the top).
    static float depthAt(const std::vector<uint8_t>& pixels, int x, int y) {
        glm::ivec4 p = rendertest::PixelAt(pixels, kPicture, x, y);
        return DecodeDepth(uint8_t(p.r), uint8_t(p.g));
    }

    // A box hanging over a 6 x 6 floor drawn in `floor` (its shader set), the sun straight above;
    // a depth camera above drawing the layers of `depthLayers` into `depth`, and an eye camera
    // above seeing only the floor into `view`, cleared to `eyeClear`.
    void buildCasterOverFloor(std::shared_ptr<Material> floor, int depthLayers, glm::vec4 eyeClear) {
        render([&] {
            GameObject* sun = GameObject::Create("Sun");
            sun->transform()->SetLocalEulerAngles({-90, 0, 0});
            Light* light = sun->AddComponent<Light>();
            light->isMainLight = true;
            light->ambient = 0.4f;
            depthCamera = makeCamera("Depth", {0, 10, 0}, {-90, 0, 0}, 3.0f, &depth, 1.0f, 21.0f);
            depthCamera->backgroundColor = {1, 1, 1, 0};
            depthCamera->replacementShader = "Test/Depth";
            depthCamera->cullingMask = depthLayers;
            Camera* eye = makeCamera("Eye", {0, 8, 0}, {-90, 0, 0}, 3.0f, &view, 1.0f, 21.0f);
            eye->backgroundColor = eyeClear;
            eye->cullingMask = 1 << kFloorLayer;
            makeBox("Caster", {0, 2, 0}, {1, 1, 1}, kCasterLayer, Material::Create("caster", {1, 1, 1, 1}));
            makeBox("Floor", {0, -0.05f, 0}, {6, 0.1f, 6}, kFloorLayer, floor);
        });
    }

    // Publishes the depth picture (unless `withPicture` is false: then its global is cleared)
    // and its matrix as "test_DepthTexture" and "test_ProjectionMatrix", draws a frame and
    // returns what the eye saw.
    std::vector<uint8_t> drawSeen(bool withPicture) {
        const glm::mat4 bias =
            glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        Shader::SetGlobalMatrix("test_ProjectionMatrix", bias * depthCamera->ViewProjectionMatrix());
        if (withPicture)
            Shader::SetGlobalTexture("test_DepthTexture", &depth);
        else
            Shader::ClearGlobal("test_DepthTexture");
        draw->RenderFrame(rendertest::kSize, rendertest::kSize);
        std::vector<uint8_t> pixels = view.ReadPixels(0, 0, kPicture, kPicture);
        EXPECT_EQ(pixels.size(), size_t(kPicture * kPicture * 4));
        return pixels;
    }

    std::unique_ptr<SceneHarness> harness;
    gl::Renderer renderer;
    std::unique_ptr<gl::SceneDraw> draw;
    RenderTexture depth{kPicture, kPicture, true};
    RenderTexture view{kPicture, kPicture, true};
    Camera* depthCamera = nullptr;
};

// Looking along -z from z = 10 with the planes at 1 and 21: a surface at z has depth
// (9 - z) / 20. The near box is made first, so the far one behind it must lose the depth test;
// a translucent-tagged box nearer still, a mesh on a layer the camera does not see and a ball
// are all left out of the picture.
TEST_F(ShadowTest, DepthPassStoresTheNearestMatchingSurface) {
    RenderTexture picture(kPicture, kPicture, true);
    render([&picture] {
        Camera* camera = makeCamera("Depth", {0, 0, 10}, {0, 0, 0}, 5.0f, &picture, 1.0f, 21.0f);
        camera->backgroundColor = {1, 1, 1, 0};
        camera->replacementShader = "Test/Depth";
        camera->replacementTag = "RenderType";
        camera->cullingMask = 1 << kCasterLayer;
        makeBox("Near", {0, 0, 0}, {2, 2, 2}, kCasterLayer, Material::Create("near", {1, 0, 0, 1}));
        makeBox("Far", {0, 0, -4}, {8, 8, 0.5f}, kCasterLayer, Material::Create("far", {0, 1, 0, 1}));
        auto glass = Material::Create("glass", {1, 1, 1, 1});
        glass->renderType = "Transparent";
        makeBox("Glass", {-3, 3, 5}, {2, 2, 2}, kCasterLayer, glass);
        makeBox("Elsewhere", {3, -3, 5}, {2, 2, 2}, kFloorLayer, Material::Create("other", {1, 1, 1, 1}));
        GameObject* ball = GameObject::Create("Ball");
        ball->SetLayer(kCasterLayer);
        ball->transform()->localPosition = {3, 3, 6};
        ball->AddComponent<BallRenderer>();
    });
    std::vector<uint8_t> pixels = picture.ReadPixels(0, 0, kPicture, kPicture);
    ASSERT_EQ(pixels.size(), size_t(kPicture * kPicture * 4));
    // Ten units across 64 pixels: 6.4 pixels a unit, the centre at 32.
    struct Case {
        const char* what;
        int x, y;
        float depth;
    } cases[] = {
        {"near box's face at z 1", 32, 32, 0.4f},
        {"far box's face at z -3.75 beside it", 32 + 16, 32, 0.6375f},
        {"far box where the translucent one stands", 32 - 16, 32 - 16, 0.6375f},
        {"far box where the unseen layer's box stands", 32 + 16, 32 + 16, 0.6375f},
        {"far box where the ball stands", 32 + 19, 32 - 19, 0.6375f},
        {"nothing: the white clear", 1, 1, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(depthAt(pixels, c.x, c.y), c.depth, 2e-4f) << c.what;
    EXPECT_EQ(rendertest::PixelAt(pixels, kPicture, 1, 1).a, 0) << "the clear keeps its alpha";
    EXPECT_EQ(rendertest::PixelAt(pixels, kPicture, 32, 32).a, 255);
}

// A box hangs over a grey floor, with the sun straight above. A camera above draws the depth of
// both into a picture, published as globals; the floor's shader reads them. The view camera
// sees only the floor: under the box it keeps only its ambient light, away from it the full
// light, with a soft ramp between; with the picture's global cleared the floor is lit evenly.
TEST_F(ShadowTest, FloorIsDarkOnlyUnderTheCasterWithASoftEdge) {
    ShaderInfo shadowed;
    shadowed.shadowTexture = "test_DepthTexture";
    shadowed.shadowMatrix = "test_ProjectionMatrix";
    shadowed.shadowStrength = 1.0f;
    shadowed.shadowSoftness = 2.0f;
    Shader::Define("Test/Shadowed", shadowed);
    auto floor = Material::Create("floor", {0.5f, 0.5f, 0.5f, 1});
    floor->shader = "Test/Shadowed";
    buildCasterOverFloor(floor, (1 << kCasterLayer) | (1 << kFloorLayer), {0, 0, 0, 1});
    std::vector<uint8_t> lit = drawSeen(true);
    ASSERT_FALSE(HasFailure());
    auto red = [](const std::vector<uint8_t>& pixels, int x, int y) { return rendertest::PixelAt(pixels, kPicture, x, y).r; };

    // Six units across 64 pixels: the box's shadow covers [-0.5, 0.5], pixels 27 to 37. Grey
    // 0.5 in full light is 128 and the sun's highlight, in the ambient share alone 51.
    const int full = red(lit, 44, 32), dark = red(lit, 32, 32);
    EXPECT_GE(full, 124) << "in full light";
    EXPECT_NEAR(dark, 51, 8) << "in the ambient share alone";
    // Along a row from the centre outwards the light only rises (the highlight fades slowly),
    // through at least two steps between the two levels: a soft edge, not a step.
    int between = 0, previous = dark;
    for (int x = 32; x <= 44; ++x) {
        int value = red(lit, x, 32);
        EXPECT_GE(value, previous - 2) << "at x " << x;
        if (value > dark + 10 && value < full - 10) ++between;
        previous = value;
    }
    EXPECT_GE(between, 2);

    std::vector<uint8_t> plain = drawSeen(false);
    EXPECT_NEAR(red(plain, 32, 32), red(plain, 44, 32), 4) << "no picture, no shadow";
}

// A shadow catcher over a white clear: black under the caster, nothing of itself elsewhere, and
// nothing at all once its picture is taken back.
TEST_F(ShadowTest, CatcherDrawsOnlyTheShadow) {
    ShaderInfo catcher;
    catcher.shadowTexture = "test_DepthTexture";
    catcher.shadowMatrix = "test_ProjectionMatrix";
    catcher.shadowStrength = 1.0f;
    catcher.shadowOnly = true;
    Shader::Define("Test/Catcher", catcher);
    auto shade = Material::Create("shade", {0, 0, 0, 1});
    shade->shader = "Test/Catcher";
    buildCasterOverFloor(shade, 1 << kCasterLayer, {1, 1, 1, 1});
    std::vector<uint8_t> shaded = drawSeen(true);
    ASSERT_FALSE(HasFailure());
    EXPECT_LE(rendertest::PixelAt(shaded, kPicture, 32, 32).r, 8) << "under the caster";
    EXPECT_EQ(rendertest::PixelAt(shaded, kPicture, 50, 32), glm::ivec4(255, 255, 255, 255)) << "in the light";

    std::vector<uint8_t> bare = drawSeen(false);
    EXPECT_EQ(rendertest::PixelAt(bare, kPicture, 32, 32), glm::ivec4(255, 255, 255, 255)) << "no picture, nothing";
}

}  // namespace
