// The zoo's idle display as a phone draws it over the park: a display half way through its
// wait shows its ring gauge closed from the top round the right-hand side and open on the
// left, with the bubble of the time to go above it; a ready one shows a full ring and glows
// round its plate. On a phone screen and a large one.
//
// With BALL_ISLE_LOOK_DIR set the pictures are also written there, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GlContext.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"

using namespace platform;

namespace {

const glm::vec4 kGrass{0.45f, 0.72f, 0.36f, 1.0f};

int brightness(glm::ivec4 p) { return p.r + p.g + p.b; }

TEST(GuajiLook, TheGaugeFillsClockwiseFromTheTopAndAReadyBatchGlows) {
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        std::string why;
        if (!rendertest::UseSizedContext(size.x, size.y, &why)) GTEST_SKIP() << why;
        HarnessOptions options;
        options.screenWidth = size.x;
        options.screenHeight = size.y;
        SceneHarness harness(options);
        ApplicationModel::Init();
        gl::Renderer renderer;
        ASSERT_TRUE(renderer.Init(&why)) << why;
        gl::SceneDraw draw(renderer);
        Guaji* displays[2] = {};
        SceneManager::RegisterScene("Look", [&](Scene&) {
            GameObject* cameraObject = GameObject::Create("ZooCamera");
            cameraObject->transform()->localPosition = {0.0f, 0.0f, 10.0f};
            Camera* camera = cameraObject->AddComponent<Camera>();
            camera->isMainCamera = true;
            camera->orthographic = true;
            camera->orthographicSize = 9.6f;
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = kGrass;
            GameObject* follow = GameObject::Create("FollowCanvas");
            follow->SetLayer(scenes::kUiLayer);
            follow->AddComponent<Canvas>();
            scenes::ZooBuild build;
            build.zooCamera = camera;
            build.followCanvas = follow;
            for (int p = 0; p < 2; ++p) {
                GameObject* enclosure = GameObject::Create("Zoo");
                enclosure->transform()->localPosition = {-2.4f + 4.8f * float(p), -2.0f, 0.0f};
                Zoo* zoo = enclosure->AddComponent<Zoo>();
                zoo->SetEnabled(false);
                GameObject* place = GameObject::Create("guaji", enclosure->transform());
                displays[p] = scenes::BuildGuaji(build, *zoo, place);
            }
        });
        ASSERT_TRUE(harness.Boot("Look"));
        ASSERT_NE(displays[0], nullptr);
        for (int zoo = 0; zoo < 2; ++zoo) {
            ApplicationModel::GetZooLevelByIndex(zoo) = {1, 1};
            ApplicationModel::GuajiTimeLst[size_t(zoo)] =
                ApplicationModel::GetTotalSecondsNow() - (zoo == 0 ? 3600.0 : 7200.0);
            displays[zoo]->Init(zoo, 1, 1);
        }
        harness.RunSeconds(0.3);
        displays[0]->OnGuaJiClickUp(displays[0]->transform()->Position());  // the time to go
        harness.RunSeconds(0.7);

        draw.RenderFrame(size.x, size.y);  // the canvases are laid out for this screen by the first draw
        draw.RenderFrame(size.x, size.y);
        const std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, size.x, size.y);
        if (const char* dir = std::getenv("BALL_ISLE_LOOK_DIR"))
            sdl::WritePng(std::string(dir) + "/guaji-" + std::to_string(size.x) + ".png", size.x, size.y, pixels);
        const float k = Canvas::ComputeScaleFactor(size.x, size.y);
        auto at = [&](glm::vec2 screen) {
            return rendertest::PixelAt(pixels, size.x, int(screen.x), size.y - 1 - int(screen.y));
        };
        // The ring's middle, 59 canvas units from the gauge's centre (24 above the plate's).
        auto ringPoint = [&](Guaji* guaji, glm::vec2 direction) {
            const glm::vec2 centre = guaji->display->GetComponent<RectTransform>()->GetScreenRect().Center();
            return centre + (glm::vec2(0.0f, 24.0f) + direction * 59.0f) * k;
        };
        auto green = [](glm::ivec4 p) { return p.g > p.r + 40 && p.g > p.b + 40; };
        // Half way: the right-hand side of the ring is filled, the left is the pale track.
        EXPECT_TRUE(green(at(ringPoint(displays[0], {1.0f, 0.0f})))) << "3 o'clock is filled";
        EXPECT_FALSE(green(at(ringPoint(displays[0], {-1.0f, 0.0f})))) << "9 o'clock is not";
        EXPECT_GT(brightness(at(ringPoint(displays[0], {-1.0f, 0.0f}))), 3 * 200) << "the empty track";
        // Ready: the whole ring is filled.
        for (glm::vec2 direction : {glm::vec2(1.0f, 0.0f), glm::vec2(-1.0f, 0.0f), glm::vec2(0.0f, -1.0f)})
            EXPECT_TRUE(green(at(ringPoint(displays[1], direction))));
        // The glow shows beside the ready plate and not beside the filling one.
        auto beside = [&](Guaji* guaji) {
            const Rect plate = guaji->display->GetComponent<RectTransform>()->GetScreenRect();
            return at({plate.Max().x + 20.0f * k, plate.Center().y});
        };
        const glm::ivec4 grass = at({2.0f, 2.0f});
        EXPECT_GT(beside(displays[1]).r, grass.r + 25) << "golden glow";
        EXPECT_LT(std::abs(beside(displays[0]).r - grass.r), 8) << "the park as it is";
        // The bubble stands above the filling plate: ink behind white words.
        const Rect bubble = displays[0]->timeBg->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_TRUE(displays[0]->timeBg->ActiveInHierarchy());
        EXPECT_LT(brightness(at({bubble.x + 6.0f * k, bubble.Center().y})), 3 * 110) << "the bubble's ink";
    }
}

}  // namespace
