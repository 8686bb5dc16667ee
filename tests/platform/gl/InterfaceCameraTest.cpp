// Cameras drawn inside the interface: 3D balls over one canvas and under the next.
#include <gtest/gtest.h>

#include "GlContext.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace platform;

namespace {

// Builds one small scene, a grey panel, a red ball and a white square, and checks where the ball's
// camera falls in the drawing order. The scene is made once per test by build; the tests then
// change only the camera's interfaceOrder. One test inspects the draw list that Collect fills, the
// other reads pixels after RenderFrame. The ball has a layer of its own, which the main camera
// skips and the interface camera alone draws.
constexpr int kBallLayer = 9;

class InterfaceCameraTest : public ::testing::Test {
protected:
    // The window and the harness share one square size, so a world unit of the interface, a screen
    // pixel and a picture pixel all agree in the checks.
    void SetUp() override {
        std::string why;
        if (!rendertest::UseContext(&why)) GTEST_SKIP() << why;
        HarnessOptions options;
        options.screenWidth = rendertest::kSize;
        options.screenHeight = rendertest::kSize;
        harness = std::make_unique<SceneHarness>(options);
        ASSERT_TRUE(renderer.Init(&why)) << why;
        draw = std::make_unique<gl::SceneDraw>(renderer);
        SceneManager::RegisterScene("Test", [this](Scene&) { build(); });
        ASSERT_TRUE(harness->Boot("Test"));
        harness->RunFrames(1);
    }
    // Safe to run after a skip too, since both pointers are then null; draw goes before the
    // harness, in the reverse of the order they were made.
    void TearDown() override {
        draw.reset();
        harness.reset();
    }

    static GameObject* canvasOf(int order) {
        GameObject* object = GameObject::Create("Canvas");
        object->SetLayer(5);
        object->AddComponent<Canvas>()->sortingOrder = order;
        return object;
    }
    // Size and position are in canvas units from the canvas's middle, not pixels; at this window
    // size one unit is about 0.133 pixels.
    static Image* panel(GameObject* canvas, glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
        GameObject* object = GameObject::Create("Panel", canvas->transform());
        object->SetLayer(5);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSize(size);
        rect->SetAnchoredPosition(position);
        Image* image = object->AddComponent<Image>();
        image->color = colour;
        return image;
    }

    // The game's sky camera; a grey panel on canvas 0 under a red ball of 600 canvas units shown by
    // an interface camera, and a white square on canvas 1 over the ball's right half.
    void build() {
        GameObject* mainObject = GameObject::Create("Main Camera");
        mainObject->transform()->localPosition = {0, 0, 10};
        main = mainObject->AddComponent<Camera>();
        main->clearFlags = CameraClearFlags::SolidColor;
        main->backgroundColor = {0, 0, 1, 1};
        // Without this the ball would land in the main camera's pass as well, and the first test
        // expects no ball group there.
        main->cullingMask = Layers::Everything & ~(1 << kBallLayer);

        GameObject* lower = canvasOf(0);
        // 1080 units are 144 pixels, columns 56 to 200. That leaves the corner pixel (5, 5) to the
        // sky and shows plain panel at mid - 60 = 68, outside the ball's radius of 40.
        panel(lower, {0, 0}, {1080, 1080}, {0.5f, 0.5f, 0.5f, 1});
        // As a child of the canvas the ball takes on its scale, so its size below is in canvas
        // units too.
        GameObject* ball = GameObject::Create("Ball", lower->transform());
        ball->SetLayer(kBallLayer);
        ball->transform()->localPosition = {0, 0, -100};
        ball->transform()->localScale = glm::vec3(600.0f);
        ball->AddComponent<BallRenderer>()->material = Material::Create("red", {1, 0, 0, 1});
        GameObject* upper = canvasOf(1);
        // Spans 150 to 450 units right of the centre, pixels 20 to 60, while the ball ends at 40.
        // The sample at mid + 30 therefore lies on both, and the one at mid - 25 on the ball
        // alone.
        panel(upper, {300, 0}, {300, 300}, {1, 1, 1, 1});

        // Interface world positions are screen pixels: an orthographic camera over the screen.
        GameObject* uiObject = GameObject::Create("Interface Camera");
        uiObject->transform()->localPosition = {rendertest::kSize * 0.5f, rendertest::kSize * 0.5f, 500.0f};
        ballCamera = uiObject->AddComponent<Camera>();
        ballCamera->orthographic = true;
        // Half the height of the view: 128 up and down from a camera at (128, 128) covers exactly
        // the 256 pixels of the window.
        ballCamera->orthographicSize = rendertest::kSize * 0.5f;
        ballCamera->nearClipPlane = 1.0f;
        ballCamera->farClipPlane = 1000.0f;
        // Clears depth but keeps the colours, so the panel drawn earlier stays visible around the
        // ball.
        ballCamera->clearFlags = CameraClearFlags::Depth;
        ballCamera->cullingMask = 1 << kBallLayer;
        // Moves the camera's pass out of passes and into interfacePasses, with a Camera entry in
        // the overlay to mark its turn.
        ballCamera->drawInInterface = true;
        ballCamera->depth = 5;
    }

    // Returns what would be drawn for the scene as it is now, so a changed interfaceOrder shows in
    // the next call.
    gl::DrawList collect() {
        gl::DrawList list;
        draw->Collect(list, rendertest::kSize, rendertest::kSize);
        return list;
    }

    std::unique_ptr<SceneHarness> harness;
    gl::Renderer renderer;
    std::unique_ptr<gl::SceneDraw> draw;
    Camera* main = nullptr;
    Camera* ballCamera = nullptr;
};

}  // namespace

TEST_F(InterfaceCameraTest, TheCameraComesBetweenTheCanvasesOfItsOrder) {
    struct Case {
        int order;
        int itemsBefore;  // interface items drawn before the camera
    };
    // The camera follows each canvas whose sortingOrder is not above its interfaceOrder. With
    // canvases 0 and 1, order -1 puts it before both, 0 between them, 1 after both, and 7 changes
    // nothing further.
    for (Case c : {Case{-1, 0}, Case{0, 1}, Case{1, 2}, Case{7, 2}}) {
        SCOPED_TRACE(c.order);
        ballCamera->interfaceOrder = c.order;
        gl::DrawList list = collect();
        ASSERT_EQ(list.passes.size(), 1u) << "only the main camera draws before the interface";
        ASSERT_EQ(list.interfacePasses.size(), 1u);
        ASSERT_EQ(list.interfacePasses[0].ballGroups.size(), 1u);
        EXPECT_EQ(list.passes[0].ballGroups.size(), 0u) << "the main camera leaves the ball's layer out";
        // Two panels and the camera. Being fatal, this check also keeps the index below, at most
        // 2, inside the list.
        ASSERT_EQ(list.overlay.size(), 3u);
        EXPECT_EQ(list.overlay[c.itemsBefore].command, gl::UiCommand::Camera);
        // The index of the camera's pass in interfacePasses, which holds just one here.
        EXPECT_EQ(list.overlay[c.itemsBefore].pass, 0);
    }
}

TEST_F(InterfaceCameraTest, TheBallShowsOverTheLowerCanvasAndUnderTheUpperOne) {
    ballCamera->interfaceOrder = 0;
    draw->Collect(*std::make_unique<gl::DrawList>(), rendertest::kSize, rendertest::kSize);  // lays the canvases out
    draw->RenderFrame(rendertest::kSize, rendertest::kSize);
    std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, rendertest::kSize, rendertest::kSize);
    const int mid = rendertest::kSize / 2;
    // The ball is 600 x 0.133 = 80 pixels across; the white square covers 40 pixels right of centre.
    glm::ivec4 left = rendertest::PixelAt(pixels, rendertest::kSize, mid - 25, mid);
    EXPECT_GT(left.r, 80) << "red ball over the grey panel";
    // Green and blue decide here: the grey panel, near 127 in every channel, would pass the red
    // check above but not these two.
    EXPECT_LT(left.g, 40);
    EXPECT_LT(left.b, 40);
    glm::ivec4 right = rendertest::PixelAt(pixels, rendertest::kSize, mid + 30, mid);
    EXPECT_EQ(right, glm::ivec4(255, 255, 255, 255)) << "the upper canvas covers the ball";
    glm::ivec4 panelOnly = rendertest::PixelAt(pixels, rendertest::kSize, mid - 60, mid);
    // Equal red and blue rule out the ball and the blue sky; the next check rules out black.
    EXPECT_EQ(panelOnly.r, panelOnly.b) << "grey beside the ball";
    EXPECT_GT(panelOnly.r, 100);
    glm::ivec4 sky = rendertest::PixelAt(pixels, rendertest::kSize, 5, 5);
    EXPECT_EQ(sky, glm::ivec4(0, 0, 255, 255)) << "the main camera's background outside the panel";

    // Under order -1 the lower canvas covers the ball.
    ballCamera->interfaceOrder = -1;
    // The new order takes effect with a plain redraw; the scene is neither rebuilt nor advanced.
    draw->RenderFrame(rendertest::kSize, rendertest::kSize);
    pixels = renderer.ReadPixels(0, 0, 0, rendertest::kSize, rendertest::kSize);
    left = rendertest::PixelAt(pixels, rendertest::kSize, mid - 25, mid);
    // At this same pixel the ball gave red above 80 and blue below 40, so equal channels mean that
    // it is covered.
    EXPECT_EQ(left.r, left.b) << "the grey panel hides the ball";
}
