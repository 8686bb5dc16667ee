/*
 * Boots small scenes and checks the draw list that the scene walker makes of them, and in some
 * tests what the renderer then does with that list. The fixture's collect registers a scene, boots
 * it, runs one frame and walks it; a test then reads the camera passes or the overlay of the
 * returned list. Rendering and reading pixels rely on the GL context that SetUp makes current. The
 * particle burst tests at the end stand outside the fixture: each builds its own harness and reads
 * the particles straight from the component.
 */
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

#include "GlContext.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/render/Water.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "tests/support/VectorCompare.hpp"

using namespace platform;

// The walker is built on the renderer and reads the scene that the harness keeps, so it is made
// last and dropped first. The renderer is a plain member and lives until the fixture object itself
// is destroyed, after TearDown.
class SceneDrawTest : public ::testing::Test {
protected:
    // The context has to be current before the renderer is initialised. A skip or a failed
    // assertion here makes GoogleTest pass over the test body but still call TearDown, which then
    // finds pointers that were not filled yet.
    void SetUp() override {
        std::string why;
        if (!rendertest::UseContext(&why)) SKIP_WITHOUT_DISPLAY(why);
        HarnessOptions options;
        // The same size is handed to Collect and Render in the tests, so the engine's screen and
        // the drawn surface agree.
        options.screenWidth = rendertest::kSize;
        options.screenHeight = rendertest::kSize;
        harness = std::make_unique<SceneHarness>(options);
        ASSERT_TRUE(renderer.Init(&why)) << why;
        draw = std::make_unique<gl::SceneDraw>(renderer);
    }
    // Resetting an empty unique_ptr does nothing, so this also works when SetUp stopped early.
    void TearDown() override {
        draw.reset();
        harness.reset();
    }

    // Builds the scene with `build` and returns what the walker makes of it.
    gl::DrawList collect(std::function<void()> build) {
        // The scene's builder takes its own copy of build, so it does not depend on the parameter
        // once collect has returned.
        SceneManager::RegisterScene("Test", [build](Scene&) { build(); });
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a list.
        EXPECT_TRUE(harness->Boot("Test"));
        // The walk sees the scene as it stands after one frame, so anything that ages, such as a
        // burst started while building, is one frame old.
        harness->RunFrames(1);
        gl::DrawList list;
        draw->Collect(list, rendertest::kSize, rendertest::kSize);
        return list;
    }

    // The mask is a set of bits, one for each layer: 1 << 8 lets the camera see layer 8 alone. The
    // default takes in all layers, for tests that do not care about them.
    static Camera* makeCamera(int cullingMask = Layers::Everything) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->localPosition = {0, 0, 10};
        Camera* camera = object->AddComponent<Camera>();
        camera->cullingMask = cullingMask;
        return camera;
    }

    // The position is local to the parent, and a null parent puts the ball at the top of the
    // scene. The ball is returned so that a test can switch it off or change its renderer.
    static GameObject* makeBall(Transform* parent, glm::vec3 position, int layer = 0) {
        GameObject* ball = GameObject::Create("Ball", parent);
        ball->SetLayer(layer);
        ball->transform()->localPosition = position;
        ball->transform()->localScale = glm::vec3(0.06f);
        ball->AddComponent<BallRenderer>()->material = Material::Create("red", {1, 0, 0, 1});
        return ball;
    }

    std::unique_ptr<SceneHarness> harness;
    gl::Renderer renderer;
    // Held by pointer so that it can be built after the renderer's Init and dropped before the
    // renderer goes, which one test does halfway through.
    std::unique_ptr<gl::SceneDraw> draw;
};

// A ball's size comes from its own scale and its holder's; its place from the holder's turn.
TEST_F(SceneDrawTest, BallsTakeTheirHoldersTransform) {
    auto list = collect([] {
        makeCamera();
        GameObject* holder = GameObject::Create("Holder");
        // The turn and the scale apply to the ball's local place before this offset is added: {0,
        // 0, 1} doubled is 2 along z, the turn carries that to x, and adding 1 gives 3.
        holder->transform()->localPosition = {1, 0, 0};
        holder->transform()->localScale = glm::vec3(2.0f);
        holder->transform()->SetLocalEulerAngles({0, 90, 0});
        makeBall(holder->transform(), {0, 0, 1});
        // A second ball under the same holder, itself switched off; the single ball expected below
        // shows that it was left out.
        GameObject* hidden = makeBall(holder->transform(), {0, 1, 0});
        hidden->SetActive(false);
    });
    ASSERT_EQ(list.passes.size(), 1u);
    ASSERT_EQ(list.passes[0].ballGroups.size(), 1u);
    const auto& balls = list.passes[0].ballGroups[0].balls;
    ASSERT_EQ(balls.size(), 1u);
    // A ball of scale 1 has radius 0.5, so 0.5 * 0.06 * 2 gives 0.06.
    EXPECT_NEAR(balls[0].radius, 0.5f * 0.06f * 2.0f, 1e-5f);
    EXPECT_NEAR(balls[0].position.x, 1.0f + 2.0f, 1e-4f);  // +z turned 90 degrees about y is +x
    EXPECT_NEAR(balls[0].position.z, 0.0f, 1e-4f);
    EXPECT_EQ(balls[0].colour, glm::vec4(1, 0, 0, 1));
}

// Only balls whose every ancestor is switched on are drawn, whatever order the holders' balls
// come in; a switched-off renderer draws nothing either.
TEST_F(SceneDrawTest, BallsUnderSwitchedOffHoldersAreNotDrawn) {
    auto list = collect([] {
        makeCamera();
        GameObject* top = GameObject::Create("Top");
        GameObject* on = GameObject::Create("On", top->transform());
        GameObject* off = GameObject::Create("Off", top->transform());
        GameObject* offTop = GameObject::Create("OffTop");
        GameObject* under = GameObject::Create("Under", offTop->transform());
        // Each ball's x serves as its name in the result. Balls of the two holders alternate, so
        // an on or off answer remembered for one holder and wrongly used for the next would show
        // up as a missing or extra number.
        makeBall(on->transform(), {0, 0, 0});
        makeBall(off->transform(), {1, 0, 0});
        makeBall(on->transform(), {2, 0, 0});
        // This ball's direct parent stays switched on itself; it is the grandparent that gets
        // switched off, so checking one level up would not be enough.
        makeBall(under->transform(), {3, 0, 0});
        makeBall(nullptr, {4, 0, 0});
        makeBall(on->transform(), {5, 0, 0})->GetComponent<BallRenderer>()->SetEnabled(false);
        makeBall(off->transform(), {6, 0, 0});
        // The holders go off after their balls exist, so the state that counts is the one at the
        // time of the walk.
        off->SetActive(false);
        offTop->SetActive(false);
    });
    ASSERT_EQ(list.passes.size(), 1u);
    // Of 0 to 6, balls 1 and 6 hang under Off, 3 lies below OffTop and 5 has its renderer
    // disabled, which leaves 0, 2 and 4.
    std::vector<float> drawn;
    for (const auto& group : list.passes[0].ballGroups)
        for (const auto& ball : group.balls) drawn.push_back(ball.position.x);
    // Sorted because the order of groups, and of balls within them, is not what this test settles.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<float>{0.0f, 2.0f, 4.0f}));
}

TEST_F(SceneDrawTest, CamerasSeeOnlyTheLayersInTheirMaskInDepthOrder) {
    auto list = collect([] {
        // The camera with the higher depth is created first, so passes listed in order of creation
        // would come out the wrong way round.
        Camera* back = makeCamera(1 << 8);
        back->depth = 1;
        back->clearFlags = CameraClearFlags::Depth;
        Camera* front = makeCamera(1 << 0);
        front->depth = 0;
        front->clearFlags = CameraClearFlags::SolidColor;
        front->backgroundColor = {0, 1, 0, 1};
        GameObject* model = GameObject::Create("Model");
        makeBall(model->transform(), {0, 0, 0}, 0);
        makeBall(model->transform(), {0.2f, 0, 0}, 8);
        makeBall(model->transform(), {0.4f, 0, 0}, 8);
    });
    ASSERT_EQ(list.passes.size(), 2u);
    // Depth 0 comes first and clears to its colour. The depth 1 pass clears depth alone, which
    // keeps the first picture underneath it.
    EXPECT_EQ(list.passes[0].clear, gl::ClearMode::Colour);
    EXPECT_EQ(list.passes[0].clearColour, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(list.passes[1].clear, gl::ClearMode::DepthOnly);
    // Adds up over all groups, so the check holds however the balls of a pass are split.
    auto count = [](const gl::CameraPass& p) {
        size_t n = 0;
        for (const auto& g : p.ballGroups) n += g.balls.size();
        return n;
    };
    // One ball is on layer 0 and two are on layer 8, although all three share a parent: the ball's
    // own layer decides.
    EXPECT_EQ(count(list.passes[0]), 1u);
    EXPECT_EQ(count(list.passes[1]), 2u);
}

TEST_F(SceneDrawTest, ShellHintGroupsBallsByTheirCentre) {
    auto list = collect([] {
        makeCamera();
        GameObject* model = GameObject::Create("Model");
        model->transform()->localPosition = {0, 2, 0};
        // Three balls name the model as their shell centre; the fourth, below, names none and must
        // land in a group of its own.
        for (int i = 0; i < 3; ++i) makeBall(model->transform(), {float(i), 0, 0})->GetComponent<BallRenderer>()->shellCentre = model;
        makeBall(model->transform(), {0, 1, 0});
    });
    const auto& groups = list.passes[0].ballGroups;
    ASSERT_EQ(groups.size(), 2u);
    // The two groups may come in either order, so they are told apart by their convexShell flag.
    const gl::BallGroup& shell = groups[0].convexShell ? groups[0] : groups[1];
    const gl::BallGroup& loose = groups[0].convexShell ? groups[1] : groups[0];
    EXPECT_EQ(shell.balls.size(), 3u);
    // The centre is the model's world position, not the middle of its balls, which lie at x 0, 1
    // and 2 and would average to x 1.
    EXPECT_EQ(shell.shellCentre, glm::vec3(0, 2, 0));
    EXPECT_EQ(loose.balls.size(), 1u);
}

TEST_F(SceneDrawTest, MeshesWaterAndBurstsReachTheirPass) {
    auto list = collect([] {
        makeCamera();
        GameObject* box = GameObject::Create("Box");
        auto* renderer = box->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::CreateBox();
        renderer->material = Material::Create("wood", {0.6f, 0.4f, 0.2f, 1});
        GameObject* noMesh = GameObject::Create("Empty");
        // A renderer without a mesh adds nothing to the pass, so one mesh is expected from two
        // renderers.
        noMesh->AddComponent<MeshRenderer>();
        GameObject* water = GameObject::Create("Water");
        water->AddComponent<Water>()->size = {10, 20};
        GameObject* burst = GameObject::Create("Burst");
        auto* particles = burst->AddComponent<ParticleBurst>();
        particles->count = 12;
        particles->material = Material::Create("shot", {0.2f, 0.6f, 0.9f, 1});
        // Play is called while the scene is being built, and the idle burst below is never
        // started. The 12 particles counted later are therefore this burst's alone.
        particles->Play();
        GameObject* idle = GameObject::Create("Idle");
        idle->AddComponent<ParticleBurst>();
    });
    const gl::CameraPass& pass = list.passes[0];
    ASSERT_EQ(pass.meshes.size(), 1u);
    EXPECT_EQ(pass.meshes[0].colour, glm::vec4(0.6f, 0.4f, 0.2f, 1));
    // Six faces of two triangles with three corners each make 36 indices.
    EXPECT_EQ(pass.meshes[0].mesh->indices.size(), 36u);
    ASSERT_EQ(pass.water.size(), 1u);
    // Column 2 of the model matrix is the z axis, so the second number of the water's size, 20, is
    // its length along z.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(pass.water[0].model[2])), 20.0f);
    ASSERT_EQ(pass.particles.size(), 12u);
    // Alpha is left out of the comparison because particles fade with age and these have lived
    // through a frame.
    for (const gl::ParticleInstance& p : pass.particles) EXPECT_EQ(glm::vec3(p.colour), glm::vec3(0.2f, 0.6f, 0.9f));
}

TEST_F(SceneDrawTest, InterfaceImagesAndTextsBecomeOverlayItems) {
    auto list = collect([] {
        // No camera is made here: the canvas items go into the list's overlay, which belongs to no
        // camera pass.
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* bar = GameObject::Create("Bar", canvasObject->transform());
        bar->AddComponent<RectTransform>()->SetSizeDelta({200, 40});
        Image* image = bar->AddComponent<Image>();
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->fillAmount = 0.3f;
        image->shape = ImageShape::RoundedRect;
        image->cornerRadius = 10;
        GameObject* label = GameObject::Create("Label", canvasObject->transform());
        label->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
        Text* text = label->AddComponent<Text>();
        // The font tag splits the text into two runs, and the markup itself becomes the second
        // run's fontTag.
        text->text = "Go <font=\"ru_SDF\">Вперёд</font>";
        text->fontSize = 40;
        GameObject* hidden = GameObject::Create("Hidden", canvasObject->transform());
        hidden->AddComponent<RectTransform>();
        // Nothing of a fully transparent image would show, so it yields no item: three children of
        // the canvas give two overlay entries.
        hidden->AddComponent<Image>()->color.a = 0.0f;
    });
    ASSERT_EQ(list.overlay.size(), 2u);
    // The items follow the order in which the canvas's children were created, so the bar comes
    // before the label.
    const gl::UiItem& bar = list.overlay[0];
    EXPECT_EQ(bar.command, gl::UiCommand::Quad);
    EXPECT_EQ(bar.quad.shape, gl::UiShape::RoundedRect);
    EXPECT_EQ(bar.quad.fill, gl::UiFill::Horizontal);
    EXPECT_FLOAT_EQ(bar.quad.fillAmount, 0.3f);
    // Sizes are set in canvas units and the list holds them scaled for the screen, so widths,
    // corner radii and font sizes are all multiplied by the same factor.
    float scale = Canvas::ComputeScaleFactor(rendertest::kSize, rendertest::kSize);
    // Corners 0 and 1 are the two ends of a horizontal edge, so their distance in x is the bar's
    // width.
    EXPECT_NEAR(bar.quad.corners[1].x - bar.quad.corners[0].x, 200 * scale, 0.01f);
    EXPECT_NEAR(bar.quad.cornerRadius, 10 * scale, 1e-4f);
    const gl::UiItem& label = list.overlay[1];
    EXPECT_EQ(label.command, gl::UiCommand::Text);
    ASSERT_EQ(label.text.runs.size(), 2u);
    EXPECT_EQ(label.text.runs[0].fontTag, "");
    EXPECT_EQ(label.text.runs[1].fontTag, "ru_SDF");
    EXPECT_NEAR(label.text.runs[0].size, 40 * scale, 1e-4f);
}

TEST_F(SceneDrawTest, CamerasDrawIntoRenderTexturesThatReadBack) {
    auto texture = std::make_shared<RenderTexture>(32, 16, false);
    // The lambda holds a share in the texture while the camera gets a bare pointer, so the texture
    // must live as long as the camera may draw into it.
    auto list = collect([texture] {
        Camera* camera = makeCamera();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {1, 0, 1, 1};
        camera->SetTargetTexture(texture.get(), 32, 16);
    });
    ASSERT_EQ(list.passes.size(), 1u);
    // The target is already set when the walk ends, before anything has been rendered.
    EXPECT_NE(list.passes[0].target, 0u);
    renderer.Render(list, rendertest::kSize, rendertest::kSize);
    std::vector<uint8_t> pixels = texture->ReadPixels(0, 0, 32, 16);
    // Four bytes for each pixel: 32 * 16 * 4 is 2048.
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    // The scene holds nothing but the camera, so any pixel inside the texture shows the background
    // colour, with 1 read back as 255.
    EXPECT_EQ(rendertest::PixelAt(pixels, 32, 5, 5), glm::ivec4(255, 0, 255, 255));
    // Only the size is checked: no camera here draws to the screen, so its content is not settled
    // by this test.
    EXPECT_EQ(RenderTexture::ReadScreenPixels(0, 0, 8, 8).size(), 8u * 8u * 4u);
}

TEST_F(SceneDrawTest, ShownCollidersBecomeEdgesWhereTapsCanHit) {
    // The flag is read during the walk, so it has to be set before collect.
    draw->showColliders = true;
    auto list = collect([] {
        makeCamera();
        // None of these objects has a renderer, so the meshes in the pass can come from the
        // colliders alone.
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->localPosition = {1, 2, 3};
        ball->transform()->localScale = {0.5f, 2.0f, 1.0f};
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        GameObject* crate = GameObject::Create("Crate");
        auto* box = crate->AddComponent<BoxCollider>();
        box->size = {2, 1, 1};
        GameObject* off = GameObject::Create("Off");
        // A disabled collider gets no edges, hence two meshes from three colliders.
        off->AddComponent<BoxCollider>()->SetEnabled(false);
    });
    const auto& meshes = list.passes[0].meshes;
    ASSERT_EQ(meshes.size(), 2u);
    for (const auto& m : meshes) EXPECT_TRUE(m.wireframe);
    // The sphere keeps its round shape: half a unit times the largest scale, 2.
    EXPECT_EQ(glm::vec3(meshes[0].model[3]), glm::vec3(1, 2, 3));
    // Along x the sphere's own scale would give 0.5 * 0.5, or 0.25. Taking the largest scale for
    // all axes gives 0.5 * 2, which is 1 in x and y alike.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(meshes[0].model[0])), 1.0f);
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(meshes[0].model[1])), 1.0f);
    // The crate has scale 1, so the x axis is as long as the box's size in x.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(meshes[1].model[0])), 2.0f);
    renderer.Render(list, rendertest::kSize, rendertest::kSize);  // edges draw without a GL error
    // GL keeps an error flag until it is read, so an error raised anywhere in the drawing above
    // would still be found here.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneDrawTest, WorldTextsGoToTheCamerasThatSeeTheirLayer) {
    auto list = collect([] {
        makeCamera(1 << 0);
        // Both cameras stand in the same place and differ in their masks. The sign stays on the
        // default layer, 0, which this camera's mask leaves out.
        Camera* other = makeCamera(1 << 9);
        other->depth = 1;
        GameObject* sign = GameObject::Create("Sign");
        auto* text = sign->AddComponent<TextMesh>();
        text->text = "Zoo <b>open</b>";
        text->fontSize = 0.5f;
        text->anchor = TextAnchor::UpperLeft;
        GameObject* off = GameObject::Create("Off");
        off->AddComponent<TextMesh>()->text = "hidden";
        // The text under a switched-off object must not reach the first pass, even though its
        // layer is in that camera's mask.
        off->SetActive(false);
    });
    ASSERT_EQ(list.passes.size(), 2u);
    ASSERT_EQ(list.passes[0].texts.size(), 1u);
    EXPECT_TRUE(list.passes[1].texts.empty());
    const gl::WorldText& sign = list.passes[0].texts[0];
    // The bold tag splits the text in two: the plain part before it and the bold word.
    ASSERT_EQ(sign.text.runs.size(), 2u);
    EXPECT_TRUE(sign.text.runs[1].bold);
    // The single anchor value is taken apart into a horizontal and a vertical alignment.
    EXPECT_EQ(sign.text.alignH, gl::TextAlignH::Left);
    EXPECT_EQ(sign.text.alignV, gl::TextAlignV::Top);
    EXPECT_FALSE(sign.text.wrap);
    renderer.Render(list, rendertest::kSize, rendertest::kSize);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A render texture kept from an earlier renderer gets a target of its own from the new one.
TEST_F(SceneDrawTest, RenderTextureOutlivingItsRendererDrawsAgain) {
    auto texture = std::make_shared<RenderTexture>(8, 8, false);
    auto list = collect([texture] {
        Camera* camera = makeCamera();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 1, 1};
        camera->SetTargetTexture(texture.get(), 8, 8);
    });
    renderer.Render(list, rendertest::kSize, rendertest::kSize);
    // Rendering has left the first renderer's handle on the texture; it is kept here to compare
    // with the second renderer's target.
    uint32_t first = texture->rendererHandle;
    ASSERT_NE(first, 0u);
    // Drops the walker that belongs to the first renderer. The harness and its scene stay, so the
    // second walker goes over the same camera and texture.
    draw.reset();
    gl::Renderer second;
    std::string why;
    ASSERT_TRUE(second.Init(&why)) << why;
    // Declared after the renderer it uses, so it is destroyed before it.
    gl::SceneDraw again(second);
    gl::DrawList next;
    again.Collect(next, rendertest::kSize, rendertest::kSize);
    ASSERT_EQ(next.passes.size(), 1u);
    // The handle left on the texture by the first renderer must not be taken for one of the
    // second's.
    EXPECT_NE(next.passes[0].target, first);
    second.Render(next, rendertest::kSize, rendertest::kSize);
    auto pixels = texture->ReadPixels(0, 0, 8, 8);
    ASSERT_EQ(pixels.size(), 8u * 8u * 4u);
    EXPECT_EQ(rendertest::PixelAt(pixels, 8, 4, 4), glm::ivec4(0, 0, 255, 255));
}

TEST(ParticleBurstTest, FliesOutFadesAndEnds) {
    SceneHarness harness;
    ParticleBurst* burst = nullptr;
    // The builder runs inside Boot and fills in the pointer, which is why burst is usable only
    // after the assertion below.
    SceneManager::RegisterScene("Burst", [&burst](Scene&) {
        GameObject* object = GameObject::Create("Burst");
        object->transform()->localPosition = {0, 1, 0};
        burst = object->AddComponent<ParticleBurst>();
        burst->count = 30;
        burst->speed = 2.0f;
        burst->lifetime = 0.5f;
    });
    ASSERT_TRUE(harness.Boot("Burst"));
    std::vector<ParticleBurst::Particle> particles;
    burst->CurrentParticles(particles);
    EXPECT_TRUE(particles.empty());  // nothing before Play
    burst->Play();
    harness.RunFrames(6);  // 0.1 s
    burst->CurrentParticles(particles);
    ASSERT_EQ(particles.size(), 30u);
    // Each particle adds a thirtieth of its value, so these end up as averages over the 30
    // particles.
    float nearReach = 0, nearAlpha = 0;
    for (const auto& p : particles) {
        nearReach += glm::length(p.position - glm::vec3(0, 1, 0)) / 30.0f;
        nearAlpha += p.color.a / 30.0f;
    }
    harness.RunFrames(18);  // 0.4 s
    // CurrentParticles replaces what the vector held: the size is 30 again, not 60.
    burst->CurrentParticles(particles);
    ASSERT_EQ(particles.size(), 30u);
    float farReach = 0, farAlpha = 0, spread = 0;
    for (const auto& p : particles) {
        farReach += glm::length(p.position - glm::vec3(0, 1, 0)) / 30.0f;
        farAlpha += p.color.a / 30.0f;
        // Sums the heights above the burst's centre at y 1. Dots going up and down cancel out, so
        // the average should stay near 0.
        spread += p.position.y - 1.0f;
    }
    // Four times as much time has passed, 0.4 s against 0.1 s, but asking for just twice the reach
    // leaves room for the particles slowing down.
    EXPECT_GT(farReach, nearReach * 2);
    EXPECT_LT(farReach, 2.0f * 0.5f);  // slower than its starting speed all the way
    EXPECT_LT(farAlpha, nearAlpha);
    EXPECT_NEAR(spread / 30.0f, 0.0f, 0.1f);  // even all round: no side favoured
    // 34 frames in all, about 0.57 s, which is past the lifetime of 0.5 s.
    harness.RunFrames(10);
    EXPECT_FALSE(burst->IsPlaying());
    burst->CurrentParticles(particles);
    EXPECT_TRUE(particles.empty());
}

// The dots take the burst's material: its colour, and a patterned ball look's second colour on
// every third dot (at the pattern's opacity); without a material, the burst's own colour.
TEST(ParticleBurstTest, DotsTakeTheMaterialsColours) {
    const glm::vec4 own{1.0f, 0.95f, 0.6f, 1.0f}, blue{0.2f, 0.4f, 0.9f, 0.8f};
    BallLook striped;
    striped.pattern = BallPattern::Stripes;
    // The alpha, 0.5, says how far a third dot moves towards this yellow: from blue's 0.2, 0.4,
    // 0.9 halfway to 1, 1, 0 is 0.6, 0.7, 0.45. The dot's own alpha stays at blue's 0.8.
    striped.patternColor = {1.0f, 1.0f, 0.0f, 0.5f};
    BallLook glossOnly;
    glossOnly.gloss = 0.9f;
    glossOnly.patternColor = {1.0f, 0.0f, 0.0f, 1.0f};  // no pattern: never shown
    struct Case {
        const char* name;
        bool material;
        // Empty for a material without a ball look, which is a different case from a look whose
        // pattern is not set.
        std::optional<BallLook> look;
        glm::vec4 every, third;  // dots 0 and 1 of each three, and dot 2
    };
    const Case cases[] = {
        {"no material: the burst's colour", false, std::nullopt, own, own},
        {"a material's colour", true, std::nullopt, blue, blue},
        {"a look without a pattern: the colour alone", true, glossOnly, blue, blue},
        {"a striped look: every third dot half yellow", true, striped, blue, {0.6f, 0.7f, 0.45f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case gives it a fresh engine, so the scene name can be registered
        // again and no burst is carried over.
        SceneHarness harness;
        ParticleBurst* burst = nullptr;
        SceneManager::RegisterScene("Burst", [&](Scene&) {
            burst = GameObject::Create("Burst")->AddComponent<ParticleBurst>();
            burst->count = 9;
            if (c.material) {
                burst->material = Material::Create("shot", blue);
                burst->material->ballLook = c.look;
            }
        });
        ASSERT_TRUE(harness.Boot("Burst"));
        burst->Play();
        std::vector<ParticleBurst::Particle> particles;
        burst->CurrentParticles(particles);  // at its start: nothing faded yet
        ASSERT_EQ(particles.size(), 9u);
        // Nine dots make three full threes, so indices 2, 5 and 8 are compared with the third
        // colour.
        for (size_t i = 0; i < particles.size(); ++i)
            EXPECT_TRUE(VectorNear(particles[i].color, i % 3 == 2 ? c.third : c.every, 1e-5f)) << i;
        // The rest writes through burst->material, which this case did not set.
        if (!c.material) continue;
        // The material is read as the dots are asked for: a new colour shows at once.
        burst->material->color = {0.0f, 1.0f, 0.0f, 1.0f};
        burst->CurrentParticles(particles);
        // Dot 0 is not a third dot, so it shows the plain new colour even with the striped look.
        EXPECT_EQ(particles[0].color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    }
}
