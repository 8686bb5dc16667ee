// The in-level page as a player sees it, drawn offscreen at phone sizes: the colour bar's 3D balls
// in their colours over the tray, the level display at the top. With BALL_ISLE_LOOK_DIR set the
// pictures are also written there as PNG files, to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GlContext.hpp"
#include "level/AttactBallAnimation.hpp"
#include "events/EventManager.hpp"
#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "hud/GameNumController.hpp"
#include "hud/InGamePage.hpp"
#include "hud/UIColorController.hpp"
#include "platform/ui/Text.hpp"
#include "level/BallColor.hpp"
#include "level/GameManager.hpp"
#include "menus/UIManager.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "scenes/InGameLayout.hpp"

using namespace platform;

namespace {

// One screen and level state to draw. `name` ends up both in the test's name and in the picture's
// file name, `shots` is given to the driver's queue and raised as an event, and `percent` is
// compared as a whole number, so a fraction would be cut off.
struct Look {
    const char* name;
    int width, height;
    StageType stage;
    int shots;
    float percent;
};

class InGameLookTest : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        const Look& look = GetParam();
        std::string why;
        // A skip leaves SetUp here with `harness` and `draw` still null. The test body is then not
        // run but TearDown is, and resetting null pointers there does nothing.
        if (!rendertest::UseSizedContext(look.width, look.height, &why)) GTEST_SKIP() << why;
        HarnessOptions options;
        options.screenWidth = look.width;
        options.screenHeight = look.height;
        harness = std::make_unique<SceneHarness>(options);
        ASSERT_TRUE(renderer.Init(&why)) << why;
        draw = std::make_unique<gl::SceneDraw>(renderer);
        // Stage, level and shots are set before Boot, because the scene registered below is built
        // from them.
        ApplicationModel::CurrentStageType = int(look.stage);
        ApplicationModel::CurrentStage = look.stage == StageType::BossStage ? 5 : 3;
        ApplicationModel::CurrentLevel = 1;
        shots = look.shots;
        // The scene's builder captures this fixture and fills `colors`, `parts` and `manager`, so
        // these are null or empty until Boot has run it.
        SceneManager::RegisterScene("Look", [this](Scene&) { build(); });
        ASSERT_TRUE(harness->Boot("Look"));
    }
    // The drawer goes before the scene it walks. The last call then swaps this test's sized
    // context for the usual one, so later tests do not inherit its size.
    void TearDown() override {
        draw.reset();
        harness.reset();
        std::string why;
        rendertest::UseContext(&why);
    }

    // A level's model as a ball sphere, the in-level page and its cameras.
    void build() {
        colors = GameObject::Create("BallColor")->AddComponent<BallColor>();
        level::SetUpBallColorMaterials(*colors);
        colors->SetCurrentLstIndex(1);

        GameObject* cameraObject = GameObject::Create("Main Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->isMainCamera = true;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.62f, 0.82f, 0.96f, 1.0f};
        // The interface's balls have a layer and a camera of their own. Without this mask the main
        // camera would draw them a second time, among the model's balls.
        camera->cullingMask = Layers::Everything & ~(1 << scenes::InterfaceBallLayer());
        cameraObject->transform()->localPosition = {0.0f, 0.3f, 7.0f};
        GameObject* model = GameObject::Create("Model");
        GameObject* anyBall = nullptr;
        constexpr int kBalls = 500;
        for (int i = 0; i < kBalls; ++i) {
            // Equal steps in height cut a sphere into bands of equal area, which spreads the balls
            // evenly. The half step keeps them off the poles: `y` runs from 0.998 at ball 0 to
            // -0.998 at ball 499, so the root below never gets a negative number.
            float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kBalls);
            // `r` is the radius of the circle at that height. Each ball is turned about 137.5
            // degrees on from the one before, so balls close in height lie far apart around the
            // axis.
            float r = std::sqrt(1.0f - y * y), a = float(i) * 2.39996f;
            GameObject* ball = GameObject::Create("Ball", model->transform());
            ball->transform()->localPosition = glm::vec3(std::cos(a) * r, y, std::sin(a) * r) * 1.3f;
            ball->transform()->localScale = glm::vec3(0.16f);
            // Colour ids stay within 1 to 4, changing from ball to ball and drifting every 37
            // balls. Ball 40 gives 1 + (1 + 1) % 4 = 3, and ball 110 gives 1 + (2 + 2) % 4 = 1.
            ball->AddComponent<BallRenderer>()->material = colors->GetMaterialByColorId(1 + (i / 37 + i % 3) % 4);
            // Ends up as the last ball made; the shot created below needs an existing ball, so the
            // model has to be built first.
            anyBall = ball;
        }

        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->SetLayer(5);
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<EventSystem>();
        parts = scenes::CreateInGamePage(canvasObject->transform());
        scenes::CreateInterfaceBallCamera(0);
        AttactBallAnimation* shot = scenes::CreateAttactBall(cameraObject->transform(), anyBall);
        // Takes both the shot and the page's parts, so it has to follow the two calls that make
        // them.
        scenes::CreateSkinController(shot, parts, nullptr);
        manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        // Filed under the same key that the test later hands to ChangePage.
        manager->SetPage(MenuPages::InGamePage, parts.page);
        manager->gameNumController = parts.gameNum;
        // The driver's shot queue as the bar shows it.
        GameManager* driver = GameObject::Create("GameManager")->AddComponent<GameManager>();
        driver->SetPlayerBallNum(shots);
        // Ids 1 and 3 are the ones the test looks for at the current and next places of the bar;
        // change them together.
        driver->SetCurrentColorId(1);
        driver->SetNextColorId(3);
    }

    // Draws the scene as it stands and returns its pixels. Each call writes to the same file name,
    // so the picture left on disk is that of the last call.
    std::vector<uint8_t> render() {
        const Look& look = GetParam();
        draw->RenderFrame(look.width, look.height);
        std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, look.width, look.height);
        if (const char* dir = std::getenv("BALL_ISLE_LOOK_DIR"))
            sdl::WritePng(std::string(dir) + "/ingame-" + look.name + ".png", look.width, look.height, pixels);
        return pixels;
    }

    // The pixel at canvas point `canvas` measured from the bottom centre of the screen.
    glm::ivec4 pixelAtBottom(const std::vector<uint8_t>& pixels, glm::vec2 canvas) {
        const Look& look = GetParam();
        float k = Canvas::ComputeScaleFactor(look.width, look.height);
        int x = int(std::lround(look.width * 0.5f + canvas.x * k));
        int y = int(std::lround(canvas.y * k));
        // Canvas heights grow upwards while PixelAt counts rows from the top, hence the flip: on a
        // 960 pixel screen, height 0 is row 959.
        return rendertest::PixelAt(pixels, look.width, x, look.height - 1 - y);
    }

    std::unique_ptr<SceneHarness> harness;
    gl::Renderer renderer;
    // Built on `renderer`, so it is declared after it and would be destroyed before it.
    std::unique_ptr<gl::SceneDraw> draw;
    BallColor* colors = nullptr;
    scenes::InGamePageParts parts;
    UIManager* manager = nullptr;
    int shots = 10;
};

// The hue of a colour as the share of each channel, to compare a shaded ball with its material.
glm::vec3 share(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }

}  // namespace

TEST_P(InGameLookTest, TheBarShowsItsBallsInTheirColoursAndTheLevelDisplayCounts) {
    const Look& look = GetParam();
    harness->RunFrames(1);  // the skin controller builds its slots' balls on its first frame
    manager->ChangePage(MenuPages::InGamePage, "unknow");
    manager->GameNumShow();
    EventManager::Instance().OnPlayerBallNumChange.Raise(look.shots);
    EventManager::Instance().OnPercentChange.Raise(look.percent);
    // The text must match exactly: 37.0 waits for "37%". The display gets there over several
    // frames, so the test runs until it does and fails at the limit of 300.
    const std::string counted = std::to_string(int(look.percent)) + "%";
    ASSERT_TRUE(harness->RunUntil([&] { return parts.gameNum->percentText->text == counted; }, 300));
    harness->RunSeconds(1.0);  // the warning has faded in, if it shows
    parts.page->specialInit();  // the banner of a boss stage, as at the level's start
    harness->RunFrames(2);
    render();  // the canvases are laid out for this screen by the first draw
    std::vector<uint8_t> pixels = render();

    for (auto [at, colorId] : {std::pair{UIColorController::kCurrentBallPos, 1}, std::pair{UIColorController::kNextBallPos, 3}}) {
        SCOPED_TRACE(colorId);
        glm::ivec4 seen = pixelAtBottom(pixels, {at.x, at.y});
        glm::vec3 expected = glm::vec3(colors->GetMaterialByColorId(colorId)->color);
        // Shading changes how bright a ball is but hardly its hue, so only the channels' shares
        // are compared: (200, 100, 100) and (100, 50, 50) both give (0.5, 0.25, 0.25).
        EXPECT_LT(glm::length(share(glm::vec3(seen)) - share(expected * 255.0f)), 0.08f)
            << seen.r << " " << seen.g << " " << seen.b;
    }
    // 300 canvas units right of the screen's middle and 255 above its bottom edge. The sum checked
    // next asks for an average above 200 a channel.
    glm::ivec4 tray = pixelAtBottom(pixels, {-60.0f + 360.0f, 255.0f});
    EXPECT_GT(tray.r + tray.g + tray.b, 3 * 200) << "the light tray beside the balls";
}

INSTANTIATE_TEST_SUITE_P(Screens, InGameLookTest,
                         ::testing::Values(Look{"phone-normal", 540, 960, StageType::NormalStage, 10, 37.0f},
                                           Look{"tall-boss-danger", 540, 1170, StageType::BossStage, 4, 62.0f}),
                         [](const auto& info) {
                             // GoogleTest does not accept hyphens in parameter names, so
                             // "phone-normal" becomes "phonenormal" here; the picture's file keeps
                             // the hyphen.
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

// The win page's two progress displays on the sky, drawn at phone size.
TEST(FinishDisplaysLook, TheBossTrackAndTheAnimalShowTheirProgress) {
    std::string why;
    if (!rendertest::UseSizedContext(540, 960, &why)) GTEST_SKIP() << why;
    HarnessOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    SceneHarness harness(options);
    gl::Renderer renderer;
    ASSERT_TRUE(renderer.Init(&why)) << why;
    gl::SceneDraw draw(renderer);
    // Filled in by the scene's builder during Boot, through the capture by reference.
    FinishStagePercentController* track = nullptr;
    FinishAnimalPercentController* animal = nullptr;
    SceneManager::RegisterScene("Finish", [&](Scene&) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.62f, 0.82f, 0.96f, 1.0f};
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->SetLayer(5);
        canvasObject->AddComponent<Canvas>();
        track = scenes::CreateFinishStagePercent(canvasObject->transform());
        track->transform()->localPosition = {0.0f, 500.0f, 0.0f};
        animal = scenes::CreateFinishAnimalPercent(canvasObject->transform());
        animal->transform()->localPosition = {0.0f, -50.0f, 0.0f};
    });
    ASSERT_TRUE(harness.Boot("Finish"));
    ASSERT_EQ(animal->animalBgSpriteLst.size(), ApplicationModel::AnimalIdLst.size()) << "every animal has its pictures";
    track->Init(3);
    track->Show();
    ASSERT_TRUE(animal->Init(1, 40, 70, 0.2f));
    // Long enough for the animal's display to finish counting from 40 to 70, which the text below
    // confirms.
    harness.RunSeconds(1.5);
    EXPECT_EQ(animal->percent->text, "70%");
    draw.RenderFrame(540, 960);
    draw.RenderFrame(540, 960);
    std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, 540, 960);
    if (const char* dir = std::getenv("BALL_ISLE_LOOK_DIR")) sdl::WritePng(std::string(dir) + "/finish.png", 540, 960, pixels);
    // The animal's picture is drawn: the pixel at its middle is not the sky.
    glm::ivec4 middle = rendertest::PixelAt(pixels, 540, 270, 480 + 25);
    // The sky is the camera's clear colour in bytes: 0.62, 0.82 and 0.96 times 255 round to 158,
    // 209 and 245. The pixel lies 25 rows below the screen's middle, as the display is placed 50
    // canvas units below it.
    EXPECT_NE(middle, glm::ivec4(158, 209, 245, 255));
}
