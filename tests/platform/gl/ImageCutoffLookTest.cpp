// Interface pictures drawn through a material's "_Cutoff": a picture painted with an alpha ramp
// empties along the ramp as the cutoff rises, what is left stays solid, and images sharing one
// material show the same cutoff.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlContext.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageMaterial.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using namespace platform;
using rendertest::kSize;

constexpr int kRampTexels = 64;     // the picture: alpha rising left to right
constexpr int kBarWidth = 192;      // pixels on screen, three a texel
constexpr int kBarHeight = 30;
constexpr int kBars = 5;
constexpr int kBarLeft = (kSize - kBarWidth) / 2;

// White, its alpha rising from 0 at the left edge to 252/255 at the right: at no cutoff of
// 0..1 is the whole bar kept or lost at once.
std::shared_ptr<Sprite> alphaRamp() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kRampTexels; ++x) rgba.insert(rgba.end(), {255, 255, 255, std::uint8_t(x * 4)});
    return Sprite::FromPixels(kRampTexels, 4, std::move(rgba));
}

class ImageCutoffLookTest : public rendertest::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        if (IsSkipped()) return;
        HarnessOptions options;
        options.screenWidth = kSize;
        options.screenHeight = kSize;
        harness = std::make_unique<SceneHarness>(options);
        draw = std::make_unique<gl::SceneDraw>(renderer);
    }
    void TearDown() override {
        draw.reset();
        harness.reset();
        RendererFixture::TearDown();
    }

    // Bars from the top down, one per material given (nullptr: none), on a black screen.
    void build(const std::vector<std::shared_ptr<ImageMaterial>>& materials) {
        SceneManager::RegisterScene("Test", [materials](Scene&) {
            GameObject* eye = GameObject::Create("Camera");
            auto* camera = eye->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = {0, 0, 0, 1};
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            float k = Canvas::ComputeScaleFactor(kSize, kSize);
            auto ramp = alphaRamp();
            for (size_t i = 0; i < materials.size(); ++i) {
                GameObject* bar = GameObject::Create("Bar", canvas->transform());
                auto* rect = bar->AddComponent<RectTransform>();
                rect->SetSizeDelta(glm::vec2(kBarWidth, kBarHeight) / k);
                rect->SetAnchoredPosition(glm::vec2(0.0f, barCentreFromMiddle(int(i))) / k);
                auto* image = bar->AddComponent<Image>();
                image->sprite = ramp;
                image->material = materials[i];
            }
        });
        ASSERT_TRUE(harness->Boot("Test"));
        harness->RunFrames(1);
    }

    // The picture now: the scene as the game would draw this frame.
    std::vector<std::uint8_t> picture() {
        gl::DrawList list;
        draw->Collect(list, kSize, kSize);
        renderer.Render(list, kSize, kSize);
        return renderer.ReadPixels(0, 0, 0, kSize, kSize);
    }

    // Pixels up from the screen's middle to bar i's centre (bar 0 on top).
    static float barCentreFromMiddle(int i) { return (float(kBars - 1) * 0.5f - float(i)) * (kBarHeight + 12); }

    // The grey of bar `bar` at `share` (0..1) of its width from the left.
    static int greyAt(const std::vector<std::uint8_t>& rgba, int bar, float share) {
        int x = kBarLeft + int(share * kBarWidth);
        int yFromTop = int(kSize * 0.5f - barCentreFromMiddle(bar));
        return rendertest::PixelAt(rgba, kSize, x, yFromTop).r;
    }

    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<gl::SceneDraw> draw;
};

auto withCutoff(float cutoff) {
    auto material = ImageMaterial::Create("gauge");
    material->SetFloat(ImageMaterial::Cutoff, cutoff);
    return material;
}

TEST_F(ImageCutoffLookTest, TheRampEmptiesAsTheCutoffRisesAndWhatIsLeftStaysSolid) {
    auto full = withCutoff(0.0f), half = withCutoff(0.5f), empty = withCutoff(1.0f);
    auto other = ImageMaterial::Create("no cutoff");
    other->SetFloat("_Glow", 1.0f);
    build({full, half, empty, other, nullptr});
    auto rgba = picture();
    // Where along the bar: the ramp's alpha there is about the share itself.
    const struct {
        const char* what;
        int bar;
        float share;
        int lowest, highest;  // the grey shown (white over black)
    } cases[] = {
        {"cutoff 0, near the clear end: solid", 0, 0.1f, 250, 255},
        {"cutoff 0, middle", 0, 0.5f, 250, 255},
        {"cutoff 0, opaque end", 0, 0.95f, 250, 255},
        {"cutoff 0.5, below it: gone", 1, 0.25f, 0, 0},
        {"cutoff 0.5, just below it", 1, 0.45f, 0, 0},
        {"cutoff 0.5, just above it: solid", 1, 0.56f, 250, 255},
        {"cutoff 0.5, opaque end", 1, 0.95f, 250, 255},
        {"cutoff 1: nothing", 2, 0.5f, 0, 0},
        {"cutoff 1, opaque end: nothing", 2, 0.97f, 0, 0},
        {"a material without a cutoff blends as usual", 3, 0.25f, 50, 80},
        {"a material without a cutoff, middle", 3, 0.5f, 115, 140},
        {"no material blends as usual", 4, 0.25f, 50, 80},
        {"no material, opaque end", 4, 0.95f, 225, 250},
    };
    for (const auto& c : cases) {
        int grey = greyAt(rgba, c.bar, c.share);
        EXPECT_GE(grey, c.lowest) << c.what;
        EXPECT_LE(grey, c.highest) << c.what;
    }
}

TEST_F(ImageCutoffLookTest, ImagesSharingAMaterialShowItsCutoffTogether) {
    auto shared = withCutoff(0.75f), own = withCutoff(0.75f);
    build({shared, shared, own});
    auto before = picture();
    for (int bar = 0; bar < 3; ++bar) {
        EXPECT_EQ(greyAt(before, bar, 0.6f), 0) << "bar " << bar;
        EXPECT_GE(greyAt(before, bar, 0.9f), 250) << "bar " << bar;
    }
    // The gauge's timer lowers the shared cutoff: both of its images fill, the third does not.
    shared->SetFloat(ImageMaterial::Cutoff, 0.25f);
    auto after = picture();
    EXPECT_GE(greyAt(after, 0, 0.4f), 250);
    EXPECT_GE(greyAt(after, 1, 0.4f), 250);
    EXPECT_EQ(greyAt(after, 2, 0.4f), 0);
    EXPECT_EQ(greyAt(after, 0, 0.15f), 0);
}

}  // namespace
