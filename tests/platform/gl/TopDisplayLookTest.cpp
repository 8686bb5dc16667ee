// The level display's words over the model as a phone draws them. While a level's balls rain in
// they pass right behind "Level N" and the percent; the words must still read as lying on top,
// even over balls the colour of their own ink (the interface is drawn after the 3D scene, but
// dark words over dark balls vanish and look as if the balls were in front).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlContext.hpp"
#include "hud/GameNumController.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "scenes/InGameLayout.hpp"

using namespace platform;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The screen rectangle (pixels, y up) a text is laid out in.
Rect textRect(Text* text) {
    for (Canvas* canvas : Canvas::AllCanvases())
        for (const UIDrawItem& item : canvas->BuildDrawList())
            if (item.text == text) return item.screenRect;
    return {};
}

// Pixels inside `r` whose colour differs between the two pictures by more than `by` (summed over
// the channels): where the words show against what lies behind them.
int changedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Rect& r, int by) {
    int changed = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(kHeight, int(r.Max().y)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(kWidth, int(r.Max().x)); ++x) {
            glm::ivec4 p = rendertest::PixelAt(a, kWidth, x, kHeight - 1 - y);
            glm::ivec4 q = rendertest::PixelAt(b, kWidth, x, kHeight - 1 - y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > by) ++changed;
        }
    return changed;
}

TEST(TopDisplayLook, TheLevelAndPercentShowOverBallsAsDarkAsTheirInk) {
    std::string why;
    if (!rendertest::UseSizedContext(kWidth, kHeight, &why)) GTEST_SKIP() << why;
    HarnessOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    SceneHarness harness(options);
    gl::Renderer renderer;
    ASSERT_TRUE(renderer.Init(&why)) << why;
    gl::SceneDraw draw(renderer);
    ApplicationModel::CurrentStageType = int(StageType::NormalStage);
    ApplicationModel::CurrentStage = 3;
    ApplicationModel::CurrentLevel = 1;
    scenes::InGamePageParts parts;
    SceneManager::RegisterScene("Look", [&](Scene&) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.62f, 0.82f, 0.96f, 1.0f};
        cameraObject->transform()->localPosition = {0.0f, 0.3f, 7.0f};
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->SetLayer(5);
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<EventSystem>();
        parts = scenes::CreateInGamePage(canvasObject->transform());
    });
    ASSERT_TRUE(harness.Boot("Look"));
    GameNumController* display = parts.gameNum;
    ASSERT_NE(display, nullptr);
    display->Init();
    harness.RunFrames(1);

    // A wall of balls in the words' own ink across the top of the view, where they rain in.
    Text* stage = display->currentStage.get();
    Text* percent = display->percentText.get();
    ASSERT_EQ(stage->color, percent->color);
    auto ink = Material::Create("ink", stage->color);
    GameObject* wall = GameObject::Create("Wall");
    for (int i = 0; i < 44; ++i)
        for (int j = 0; j < 30; ++j) {
            GameObject* ball = GameObject::Create("Ball", wall->transform());
            ball->transform()->localPosition = {-4.3f + 0.2f * float(i), 0.6f + 0.2f * float(j), 0.0f};
            ball->transform()->localScale = glm::vec3(0.26f);
            ball->AddComponent<BallRenderer>()->material = ink;
        }

    auto render = [&](const char* name) {
        draw.RenderFrame(kWidth, kHeight);
        std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, kWidth, kHeight);
        if (const char* dir = std::getenv("BALL_ISLE_LOOK_DIR"))
            sdl::WritePng(std::string(dir) + "/top-display-" + name + ".png", kWidth, kHeight, pixels);
        return pixels;
    };
    render("shown");  // the canvas is laid out for this screen by the first draw
    const std::vector<uint8_t> shown = render("shown");
    const Rect stageRect = textRect(stage), percentRect = textRect(percent);
    display->gameObject()->SetActive(false);
    const std::vector<uint8_t> bare = render("bare");

    for (auto [text, rect] : {std::pair{stage, stageRect}, std::pair{percent, percentRect}}) {
        SCOPED_TRACE(text->text);
        ASSERT_GT(rect.width * rect.height, 100.0f);
        // The balls fill the words' box in the picture without them...
        glm::ivec4 middle = rendertest::PixelAt(bare, kWidth, int(rect.Center().x), kHeight - 1 - int(rect.Center().y));
        EXPECT_LT(middle.r + middle.g + middle.b, 3 * 160) << "a ball lies behind the words";
        // ...and the words stand out from them: a good part of the box changes clearly.
        const int area = int(rect.width * rect.height);
        EXPECT_GT(changedPixels(shown, bare, rect, 200), area / 25)
            << "of " << area << " pixels, " << changedPixels(shown, bare, rect, 40) << " change a little";
    }
}

}  // namespace
