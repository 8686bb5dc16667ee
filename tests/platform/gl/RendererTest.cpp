#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "GlContext.hpp"
#include "platform/gl/ClearRegions.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/Renderer.hpp"

using namespace platform::gl;
using rendertest::kSize;
using rendertest::PixelAt;

namespace {

const glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};

class RendererTest : public rendertest::RendererFixture {
protected:
    CameraPass camera(bool orthographic = false) {
        CameraPass pass;
        pass.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
        pass.projection = orthographic ? glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 50.0f)
                                       : glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f);
        pass.orthographic = orthographic;
        pass.clearColour = kSky;
        return pass;
    }

    std::vector<uint8_t> draw(const DrawList& list) {
        renderer.Render(list, kSize, kSize);
        return renderer.ReadPixels(0, 0, 0, kSize, kSize);
    }

    glm::ivec4 at(const std::vector<uint8_t>& p, int x, int yFromTop) { return PixelAt(p, kSize, x, yFromTop); }

    static bool isSky(glm::ivec4 c) { return std::abs(c.r - 51) <= 2 && std::abs(c.g - 102) <= 2 && std::abs(c.b - 204) <= 2; }
};

UiQuad rect(float x0, float y0, float x1, float y1, glm::vec4 colour) {
    UiQuad q;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    q.tint = colour;
    return q;
}

UiItem quadItem(const UiQuad& q) {
    UiItem item;
    item.quad = q;
    return item;
}

}  // namespace

// A red ball in the middle: its colour at the centre (lit, so not exactly red), sky around it,
// under both kinds of camera.
TEST_F(RendererTest, BallShowsAsALitSphereUnderBothProjections) {
    for (bool orthographic : {false, true}) {
        DrawList list;
        CameraPass pass = camera(orthographic);
        BallGroup group;
        group.balls = {{glm::vec3(0), 1.0f, {1, 0, 0, 1}}};
        pass.ballGroups = {group};
        list.passes = {pass};
        auto pixels = draw(list);
        glm::ivec4 centre = at(pixels, kSize / 2, kSize / 2);
        EXPECT_GT(centre.r, 120) << orthographic;
        EXPECT_LT(centre.g, centre.r / 2 + 40) << orthographic;
        EXPECT_TRUE(isSky(at(pixels, 2, 2))) << orthographic;
        // Round, not square: the corner of the ball's bounding square is sky.
        int radiusPx = orthographic ? kSize / 4 : int(kSize / 2 * (1.0f / 5.0f) / std::tan(glm::radians(30.0f)));
        EXPECT_TRUE(isSky(at(pixels, kSize / 2 + radiusPx * 9 / 10, kSize / 2 - radiusPx * 9 / 10))) << orthographic;
        EXPECT_FALSE(isSky(at(pixels, kSize / 2 + radiusPx * 8 / 10, kSize / 2))) << orthographic;
        EXPECT_EQ(renderer.Stats().ballsDrawn, 1);
    }
}

// The light comes from the upper left: that side of the ball is brighter than the lower right.
TEST_F(RendererTest, BallIsShadedByTheLight) {
    DrawList list;
    CameraPass pass = camera();
    pass.lightDirection = glm::normalize(glm::vec3(1, -1, -1));
    BallGroup group;
    group.balls = {{glm::vec3(0), 1.0f, {0.8f, 0.8f, 0.8f, 1}}};
    pass.ballGroups = {group};
    list.passes = {pass};
    auto pixels = draw(list);
    glm::ivec4 lit = at(pixels, kSize / 2 - 25, kSize / 2 - 25);
    glm::ivec4 dark = at(pixels, kSize / 2 + 25, kSize / 2 + 25);
    EXPECT_GT(lit.r, dark.r + 40);
}

// The nearer of two overlapping balls shows, whatever order they come in.
TEST_F(RendererTest, NearerBallCoversFartherOne) {
    for (bool nearFirst : {true, false}) {
        DrawList list;
        CameraPass pass = camera();
        BallGroup group;
        BallInstance nearBall{{0, 0, 1}, 0.5f, {0, 1, 0, 1}}, farBall{{0, 0, -1}, 1.0f, {1, 0, 0, 1}};
        group.balls = nearFirst ? std::vector<BallInstance>{nearBall, farBall} : std::vector<BallInstance>{farBall, nearBall};
        pass.ballGroups = {group};
        list.passes = {pass};
        auto pixels = draw(list);
        glm::ivec4 centre = at(pixels, kSize / 2, kSize / 2);
        EXPECT_GT(centre.g, centre.r) << nearFirst;
    }
}

TEST_F(RendererTest, MeshesAndWaterDrawTheirColours) {
    DrawList list;
    CameraPass pass = camera();
    MeshInstance box;
    box.mesh = MeshData::Box({1, 1, 1});
    box.colour = {1, 1, 0, 1};
    box.lit = false;
    pass.meshes = {box};
    WaterDraw water;
    water.model = glm::translate(glm::mat4(1), glm::vec3(0, -2, 0)) * glm::scale(glm::mat4(1), glm::vec3(100, 1, 100));
    pass.water = {water};
    list.passes = {pass};
    auto pixels = draw(list);
    glm::ivec4 centre = at(pixels, kSize / 2, kSize / 2);
    EXPECT_EQ(centre, glm::ivec4(255, 255, 0, 255));
    glm::ivec4 bottom = at(pixels, kSize / 2, kSize - 4);
    EXPECT_GT(bottom.b, bottom.r + 40);  // water blue
    EXPECT_TRUE(isSky(at(pixels, kSize / 2, 3)));
}

// Colours are display values: a value given through any path reaches the window as the same
// byte (round(v * 255)), with no conversion to or from linear light on the way. Mid values tell;
// 0 and 1 would survive a conversion.
TEST_F(RendererTest, ColoursReachTheWindowAsGiven) {
    const glm::vec4 given{0.25f, 0.5f, 0.75f, 1.0f};
    const glm::ivec4 expected{64, 128, 191, 255};
    const uint8_t bytes[] = {64, 128, 191, 255};
    const TextureId picture = renderer.CreateTexture(1, 1, bytes, false);
    struct Case {
        const char* name;
        std::function<void(DrawList&)> fill;
    };
    const Case cases[] = {
        {"window clear", [&](DrawList& l) { l.screenClear = given; }},
        {"camera clear", [&](DrawList& l) {
             CameraPass pass = camera();
             pass.clearColour = given;
             l.passes = {pass};
         }},
        {"unlit mesh", [&](DrawList& l) {
             CameraPass pass = camera();
             MeshInstance box;
             box.mesh = MeshData::Box({4, 4, 1});
             box.colour = given;
             box.lit = false;
             pass.meshes = {box};
             l.passes = {pass};
         }},
        {"interface colour", [&](DrawList& l) { l.overlay = {quadItem(rect(0, 0, 256, 256, given))}; }},
        {"picture bytes", [&](DrawList& l) {
             UiQuad q = rect(0, 0, 256, 256, {1, 1, 1, 1});
             q.shape = UiShape::Picture;
             q.texture = picture;
             l.overlay = {quadItem(q)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        c.fill(list);
        const glm::ivec4 got = at(draw(list), kSize / 2, kSize / 2);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1) << "channel " << i;
    }
    renderer.DestroyTexture(picture);
}

// Depth is cleared only on the rows a frame's balls reach: water on the other rows must show
// even where an earlier frame left something nearer in the depth buffer.
TEST_F(RendererTest, WaterShowsWhereAnEarlierFrameLeftDepth) {
    WaterDraw water;
    water.model = glm::translate(glm::mat4(1), glm::vec3(0, -2, 0)) * glm::scale(glm::mat4(1), glm::vec3(100, 1, 100));
    DrawList near;
    CameraPass covering = camera();
    BallGroup big;
    big.balls = {{{0, 0, 2}, 2.5f, {1, 0, 0, 1}}};
    covering.ballGroups = {big};
    near.passes = {covering};
    draw(near);
    DrawList later;
    CameraPass pass = camera();
    BallGroup small;
    small.balls = {{{0, 0.8f, 0}, 0.2f, {0, 1, 0, 1}}};
    pass.ballGroups = {small};
    pass.water = {water};
    later.passes = {pass};
    auto pixels = draw(later);
    glm::ivec4 bottom = at(pixels, kSize / 2, kSize - 4);
    EXPECT_GT(bottom.b, bottom.r + 40) << "water blue, not the earlier ball";
    glm::ivec4 ball = at(pixels, kSize / 2, kSize / 2 - int(0.8f / (5.0f * std::tan(glm::radians(30.0f))) * kSize / 2));
    EXPECT_GT(ball.g, ball.r + 40) << "the small ball";
    EXPECT_TRUE(isSky(at(pixels, 3, 3)));
}

TEST_F(RendererTest, ParticlesBlendOverTheScene) {
    DrawList list;
    CameraPass pass = camera();
    pass.particles = {{glm::vec3(0), 1.0f, {1, 1, 1, 1}}};
    list.passes = {pass};
    auto pixels = draw(list);
    glm::ivec4 centre = at(pixels, kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_TRUE(isSky(at(pixels, kSize / 2 + 60, kSize / 2)));
}

// Shapes and fills of interface quads, by where colour lands.
TEST_F(RendererTest, InterfaceShapesAndFills) {
    const glm::vec4 white{1, 1, 1, 1};
    struct Probe {
        int x, yFromTop;
        bool coloured;
    };
    struct Case {
        const char* name;
        UiQuad quad;
        std::vector<Probe> probes;
    };
    auto full = [&] { return rect(0, 0, 256, 256, white); };
    std::vector<Case> cases;
    cases.push_back({"solid", full(), {{5, 5, true}, {250, 250, true}}});
    {
        UiQuad q = full();
        q.shape = UiShape::Circle;
        cases.push_back({"circle", q, {{128, 128, true}, {3, 3, false}, {252, 252, false}, {128, 3, true}}});
    }
    {
        UiQuad q = full();
        q.shape = UiShape::RoundedRect;
        q.cornerRadius = 60;
        cases.push_back({"rounded", q, {{128, 128, true}, {4, 4, false}, {4, 128, true}, {128, 4, true}}});
    }
    {
        UiQuad q = full();
        q.fill = UiFill::Horizontal;
        q.fillAmount = 0.5f;
        cases.push_back({"horizontal from left", q, {{60, 128, true}, {200, 128, false}}});
        q.fillOrigin = 1;
        cases.push_back({"horizontal from right", q, {{60, 128, false}, {200, 128, true}}});
    }
    {
        UiQuad q = full();
        q.fill = UiFill::Vertical;
        q.fillAmount = 0.25f;
        cases.push_back({"vertical from bottom", q, {{128, 240, true}, {128, 100, false}}});
    }
    {
        // A quarter, clockwise from the top: the upper right quarter only.
        UiQuad q = full();
        q.fill = UiFill::Radial360;
        q.fillAmount = 0.25f;
        q.fillOrigin = 2;
        cases.push_back({"radial quarter from the top", q, {{190, 60, true}, {60, 60, false}, {190, 190, false}, {60, 190, false}}});
        q.fillClockwise = false;
        cases.push_back({"radial quarter from the top, anticlockwise", q, {{60, 60, true}, {190, 60, false}}});
    }
    {
        UiQuad q = full();
        q.fill = UiFill::Radial180;
        q.fillAmount = 0.5f;  // from the bottom edge's middle, clockwise from the left: the left half
        cases.push_back({"radial half-circle", q, {{60, 100, true}, {200, 100, false}}});
    }
    {
        UiQuad q = full();
        q.fill = UiFill::Radial360;
        q.fillAmount = 0.0f;
        cases.push_back({"empty fill", q, {{128, 128, false}, {10, 10, false}}});
    }
    {
        UiQuad q = full();
        q.shape = UiShape::Picture;
        q.texture = 12345;  // never made: drawn in its tint rather than not at all
        cases.push_back({"missing picture", q, {{128, 128, true}}});
    }
    for (const Case& c : cases) {
        DrawList list;
        list.screenClear = {0, 0, 0, 1};
        list.overlay = {quadItem(c.quad)};
        auto pixels = draw(list);
        for (const Probe& p : c.probes) {
            glm::ivec4 v = at(pixels, p.x, p.yFromTop);
            EXPECT_EQ(v.r > 128, p.coloured) << c.name << " at " << p.x << "," << p.yFromTop << " r=" << v.r;
        }
    }
}

TEST_F(RendererTest, PicturesKeepTheirOrientationAndTint) {
    // Top row red, bottom row blue.
    const uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    TextureId texture = renderer.CreateTexture(2, 2, pixels, false);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(renderer.TextureSize(texture), glm::ivec2(2, 2));
    UiQuad q = rect(0, 0, 256, 256, {1, 1, 1, 1});
    q.shape = UiShape::Picture;
    q.texture = texture;
    DrawList list;
    list.overlay = {quadItem(q)};
    auto shot = draw(list);
    EXPECT_EQ(at(shot, 128, 20), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(shot, 128, 235), glm::ivec4(0, 0, 255, 255));
    list.overlay[0].quad.tint = {0, 0, 0, 0.5f};  // half-transparent black over the black clear
    list.screenClear = {1, 1, 1, 1};
    shot = draw(list);
    EXPECT_NEAR(at(shot, 128, 20).r, 128, 2);
    renderer.DestroyTexture(texture);
    EXPECT_EQ(renderer.TextureSize(texture), glm::ivec2(0, 0));
    EXPECT_EQ(renderer.LoadTexture("not a picture"), 0u);
}

// Masks clip what lies between BeginMask and EndMask, nested ones to their common part, and
// nothing after EndMask.
TEST_F(RendererTest, MasksClipTheirContents) {
    auto begin = [](UiQuad q) {
        UiItem item;
        item.command = UiCommand::BeginMask;
        item.quad = q;
        return item;
    };
    UiItem end;
    end.command = UiCommand::EndMask;
    const glm::vec4 white{1, 1, 1, 1};
    UiQuad circle = rect(0, 0, 256, 256, white);
    circle.shape = UiShape::Circle;
    struct Case {
        const char* name;
        std::vector<UiItem> items;
        std::vector<std::pair<glm::ivec2, bool>> probes;  // x, y from top; coloured
    };
    std::vector<Case> cases = {
        {"scissor", {begin(rect(0, 0, 128, 256, white)), quadItem(rect(0, 0, 256, 256, white)), end},
         {{{60, 128}, true}, {{200, 128}, false}}},
        {"stencil circle", {begin(circle), quadItem(rect(0, 0, 256, 256, white)), end},
         {{{128, 128}, true}, {{3, 3}, false}}},
        {"nested: the common part",
         {begin(rect(0, 0, 128, 256, white)), begin(rect(0, 0, 256, 128, white)), quadItem(rect(0, 0, 256, 256, white)),
          end, end},
         {{{60, 200}, true}, {{200, 200}, false}, {{60, 60}, false}}},
        {"after the mask ends",
         {begin(rect(0, 0, 10, 10, white)), end, quadItem(rect(0, 0, 256, 256, white))},
         {{{200, 60}, true}}},
        {"stencil inside scissor, then a later stencil",
         {begin(rect(0, 0, 128, 256, white)), begin(circle), quadItem(rect(0, 0, 256, 256, white)), end, end,
          begin(circle), end, quadItem(rect(200, 0, 256, 10, white))},
         {{{100, 128}, true}, {{200, 128}, false}, {{230, 250}, true}}},
        {"unmatched end does nothing", {end, quadItem(rect(0, 0, 256, 256, white))}, {{{10, 10}, true}}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.screenClear = {0, 0, 0, 1};
        list.overlay = c.items;
        auto pixels = draw(list);
        for (const auto& [p, coloured] : c.probes)
            EXPECT_EQ(at(pixels, p.x, p.y).r > 128, coloured) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(RendererTest, TextDrawsInkInsideItsBoxInEveryScript) {
    struct Case {
        const char* name;
        std::string text;
        std::string tag;
    };
    const Case cases[] = {{"latin", "Ball", ""}, {"cyrillic", "Шар", "ru_SDF"}, {"chinese", "球島", "zh_tw_SDF"}};
    for (const Case& c : cases) {
        UiItem item;
        item.command = UiCommand::Text;
        item.text.runs = {{c.text, c.tag, 48.0f, {1, 1, 1, 1}}};
        item.text.boxMin = {0, 128};
        item.text.boxMax = {256, 256};
        DrawList list;
        list.screenClear = {0, 0, 0, 1};
        list.overlay = {item};
        auto pixels = draw(list);
        int top = 0, bottom = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (at(pixels, x, y).r > 128) ++(y < 128 ? top : bottom);
        EXPECT_GT(top, 150) << c.name;   // the upper half is the box (y counted from the top here)
        EXPECT_EQ(bottom, 0) << c.name;
    }
}

// A text's halo rings its strokes in the halo's colour, under the strokes (which keep their own
// colour) and no further out than its width; without a width there is none.
TEST_F(RendererTest, TextHaloRingsTheStrokesUnderThem) {
    for (float width : {0.0f, 3.0f}) {
        SCOPED_TRACE(width);
        UiItem item;
        item.command = UiCommand::Text;
        item.text.runs = {{"l", "", 120.0f, {1, 1, 1, 1}}};
        item.text.boxMin = {0, 0};
        item.text.boxMax = {256, 256};
        item.text.outlineColour = {1, 0, 0, 1};
        item.text.outlineWidth = width;
        DrawList list;
        list.screenClear = {0, 0, 0, 1};
        list.overlay = {item};
        auto pixels = draw(list);
        int white = 0, red = 0, minX = kSize, maxX = -1, whiteMinX = kSize, whiteMaxX = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                glm::ivec4 c = at(pixels, x, y);
                if (c.r > 200 && c.g > 200) {
                    ++white;
                    whiteMinX = std::min(whiteMinX, x);
                    whiteMaxX = std::max(whiteMaxX, x);
                } else if (c.r > 200 && c.g < 60) {
                    ++red;
                }
                if (c.r > 20) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        EXPECT_GT(white, 300) << "the stroke keeps its own colour";
        if (width == 0.0f) {
            EXPECT_EQ(red, 0);
        } else {
            EXPECT_GT(red, 150) << "the halo shows round the stroke";
            EXPECT_LE(whiteMinX - minX, int(width) + 2) << "and reaches no further than its width";
            EXPECT_GE(whiteMinX - minX, int(width) - 1);
            EXPECT_LE(maxX - whiteMaxX, int(width) + 2);
        }
    }
}

TEST_F(RendererTest, RenderTargetsReceiveTheirCameraAndReadBack) {
    TargetId target = renderer.CreateTarget(64, 32, true);
    ASSERT_NE(target, 0u);
    DrawList list;
    CameraPass toTexture = camera();
    toTexture.target = target;
    toTexture.clearColour = {0, 1, 0, 1};
    list.passes = {toTexture};
    list.screenClear = {0, 0, 0, 1};
    // The window shows the render texture in its left half.
    UiQuad shown = rect(0, 0, 128, 256, {1, 1, 1, 1});
    shown.shape = UiShape::Picture;
    shown.texture = renderer.TargetTexture(target);
    list.overlay = {quadItem(shown)};
    auto window = draw(list);
    auto pixels = renderer.ReadPixels(target, 0, 0, 64, 32);
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    EXPECT_EQ(PixelAt(pixels, 64, 10, 10), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(at(window, 60, 128), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(at(window, 200, 128), glm::ivec4(0, 0, 0, 255));
    renderer.DestroyTarget(target);
    EXPECT_TRUE(renderer.ReadPixels(target, 0, 0, 4, 4).empty());
}

// Screenshots come back top row first, and a camera clears only its own viewport.
TEST_F(RendererTest, ReadPixelsIsTopRowFirstAndViewportsClearTheirPart) {
    DrawList list;
    list.screenClear = {0, 0, 0, 1};
    CameraPass upper = camera();
    upper.viewport = {0, 0.5f, 1, 0.5f};
    upper.clearColour = {1, 0, 0, 1};
    list.passes = {upper};
    auto pixels = draw(list);
    EXPECT_EQ(at(pixels, 128, 10), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(pixels, 128, 245), glm::ivec4(0, 0, 0, 255));
}

// A smaller 3D scene stretched over the window still fills it; the interface stays sharp.
TEST_F(RendererTest, ScaledSceneFillsTheWindow) {
    RendererOptions options;
    options.maxScenePixels = 64 * 64;
    renderer.SetOptions(options);
    DrawList list;
    CameraPass pass = camera();
    pass.clearColour = {1, 0, 0, 1};
    list.passes = {pass};
    list.overlay = {quadItem(rect(0, 0, 1, 1, {0, 0, 1, 1}))};
    auto pixels = draw(list);
    EXPECT_EQ(renderer.Stats().sceneWidth, 64);
    EXPECT_EQ(at(pixels, 250, 5), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(pixels, 0, 255), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(at(pixels, 1, 255).r, 255);
}

// The 3D resolution rule: phone-sized windows keep their own size, larger ones keep their
// proportions within the pixels allowed, and 0 allows any size.
TEST(SceneResolutionRule, LargeWindowsAreScaledToTheAllowedPixels) {
    const struct {
        int maxPixels, width, height;
        glm::ivec2 expected;
    } cases[] = {
        {540 * 960, 540, 960, {540, 960}},      // a phone: full size
        {540 * 960, 360, 640, {360, 640}},
        {540 * 960, 1080, 1920, {540, 960}},    // half width and height
        {540 * 960, 720, 1280, {540, 960}},
        {540 * 960, 1920, 1080, {960, 540}},    // landscape keeps its proportions
        {540 * 960, 1080, 2340, {489, 1059}},   // a tall phone: rounded down, within the pixels
        {0, 1080, 1920, {1080, 1920}},          // no limit
        {1, 300, 200, {1, 1}},                  // never below a pixel
        {540 * 960, 0, 0, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " within " + std::to_string(c.maxPixels));
        RendererOptions options;
        options.maxScenePixels = c.maxPixels;
        const glm::ivec2 size = SceneResolution(options, c.width, c.height);
        EXPECT_EQ(size, c.expected);
        if (c.maxPixels > 1) {
            EXPECT_LE((long long)size.x * size.y, c.maxPixels);
        }
    }
}

// The main camera drawn in the interface belongs to the 3D scene with the canvas under it: on a
// window larger than the scene may be, both are drawn smaller and stretched, and what the
// interface draws over them stays pixel-sharp. A camera that shows models among interface
// elements is no part of it: the frame is drawn at full size.
TEST_F(RendererTest, TheMainCameraInTheInterfaceIsDrawnWithTheSceneUnderASharpInterface) {
    RendererOptions options;
    options.maxScenePixels = 64 * 64;
    renderer.SetOptions(options);
    for (bool worldView : {true, false}) {
        SCOPED_TRACE(worldView);
        DrawList list;
        CameraPass pass = camera();
        pass.clear = ClearMode::DepthOnly;
        pass.worldView = worldView;
        BallGroup group;
        group.balls = {{glm::vec3(0), 1.0f, {1, 0, 0, 1}}};
        pass.ballGroups = {group};
        list.interfacePasses = {pass};
        UiItem cameraItem;
        cameraItem.command = UiCommand::Camera;
        cameraItem.pass = 0;
        // The background, the camera, then a one-pixel white line over them.
        list.overlay = {quadItem(rect(0, 0, kSize, kSize, {0, 1, 0, 1})), cameraItem,
                        quadItem(rect(200, 0, 201, kSize, {1, 1, 1, 1}))};
        auto pixels = draw(list);
        EXPECT_EQ(renderer.Stats().sceneWidth, worldView ? 64 : kSize);
        EXPECT_EQ(renderer.Stats().sceneHeight, worldView ? 64 : kSize);
        EXPECT_EQ(at(pixels, 3, 3), glm::ivec4(0, 255, 0, 255)) << "the background fills the window";
        glm::ivec4 ball = at(pixels, kSize / 2, kSize / 2);
        EXPECT_GT(ball.r, 120) << "the ball in the middle, over the background";
        EXPECT_LT(ball.g, 60);
        EXPECT_EQ(at(pixels, 200, 100), glm::ivec4(255, 255, 255, 255));
        EXPECT_EQ(at(pixels, 199, 100), glm::ivec4(0, 255, 0, 255));
        EXPECT_EQ(at(pixels, 201, 100), glm::ivec4(0, 255, 0, 255));
    }
}

// The sky picture under the main camera is left out where the camera's opaque water covers
// it: above the water the sky shows, below it the water, and no row between them is left
// unpainted, at full size and drawn smaller.
TEST_F(RendererTest, TheSkyUnderTheWaterIsLeftOutWithoutAGapAtTheHorizon) {
    for (int maxPixels : {0, 100 * 100}) {
        SCOPED_TRACE(maxPixels);
        RendererOptions options;
        options.maxScenePixels = maxPixels;
        renderer.SetOptions(options);
        DrawList list;
        list.screenClear = {0, 0, 0, 1};
        CameraPass pass = camera();
        pass.view = glm::lookAt(glm::vec3(0, 1, 5), glm::vec3(0, 0.6f, 0), glm::vec3(0, 1, 0));
        pass.clear = ClearMode::DepthOnly;
        pass.worldView = true;
        WaterDraw water;
        water.model = glm::scale(glm::mat4(1.0f), glm::vec3(200.0f, 1.0f, 200.0f));
        water.deepColour = water.shallowColour = {0, 0, 1, 1};
        water.waveHeight = 0.0f;
        pass.water = {water};
        ASSERT_GT(WaterCoveredRows(pass, kSize, kSize), kSize / 8) << "the water covers the lower rows";
        list.interfacePasses = {pass};
        UiItem cameraItem;
        cameraItem.command = UiCommand::Camera;
        list.overlay = {quadItem(rect(0, 0, kSize, kSize, {0, 1, 0, 1})), cameraItem};
        // A red frame before it: nothing of it may show through.
        DrawList red;
        red.overlay = {quadItem(rect(0, 0, kSize, kSize, {1, 0, 0, 1}))};
        draw(red);
        auto pixels = draw(list);
        EXPECT_EQ(at(pixels, 10, 2), glm::ivec4(0, 255, 0, 255));
        glm::ivec4 low = at(pixels, 10, kSize - 2);
        EXPECT_TRUE(low.b > 200 && low.g < 60) << low.r << " " << low.g << " " << low.b;
        for (int row = 0; row < kSize; ++row) {
            glm::ivec4 seen = at(pixels, kSize / 2, row);
            ASSERT_GT(seen.g + seen.b, 200) << "row " << row << " shows the clear colour or the frame before";
        }
    }
}

// A scene that starts with a picture over the whole window leaves out the window's clear only
// when every pixel of the picture is opaque and its camera clears depth: through a translucent
// one the clear colour shows, never the frame before, and a camera that keeps depth finds none
// left from the frame before in front of its ball.
TEST_F(RendererTest, OnlyAnOpaqueSkyPictureStandsInForTheClear) {
    const struct {
        const char* name;
        uint8_t alpha;
        ClearMode clear;
        glm::ivec4 sky;
    } cases[] = {
        {"opaque", 255, ClearMode::DepthOnly, {255, 255, 255, 255}},
        {"translucent", 128, ClearMode::DepthOnly, {128, 128, 128, 255}},
        {"opaque, the camera keeps depth", 255, ClearMode::Nothing, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = c.alpha;
        TextureId sky = renderer.CreateTexture(4, 4, rgba.data());
        // The frame before: red, with a ball close to the eye in the middle.
        DrawList before;
        CameraPass near = camera();
        near.clearColour = {1, 0, 0, 1};
        BallGroup close;
        close.balls = {{glm::vec3(0, 0, 3), 0.5f, {1, 0, 0, 1}}};
        near.ballGroups = {close};
        before.passes = {near};
        draw(before);

        DrawList list;
        list.screenClear = {0, 0, 0, 1};
        CameraPass pass = camera();
        pass.clear = c.clear;
        pass.worldView = true;
        BallGroup far;
        far.balls = {{glm::vec3(0), 1.0f, {0, 1, 0, 1}}};
        pass.ballGroups = {far};
        list.interfacePasses = {pass};
        UiQuad picture = rect(0, 0, kSize, kSize, {1, 1, 1, 1});
        picture.shape = UiShape::Picture;
        picture.texture = sky;
        UiItem cameraItem;
        cameraItem.command = UiCommand::Camera;
        list.overlay = {quadItem(picture), cameraItem};
        auto pixels = draw(list);
        glm::ivec4 corner = at(pixels, 5, 5);
        EXPECT_LE(glm::length(glm::vec4(corner - c.sky)), 3.0f) << corner.r << " " << corner.g << " " << corner.b;
        glm::ivec4 ball = at(pixels, kSize / 2, kSize / 2);
        EXPECT_TRUE(ball.g > 100 && ball.r < 60) << "the ball shows: " << ball.r << " " << ball.g << " " << ball.b;
        renderer.DestroyTexture(sky);
    }
}

// World text reads the right way round from the front: an "L" has its stem on the left and
// its foot at the bottom.
TEST_F(RendererTest, WorldTextFacesTheCameraUpright) {
    DrawList list;
    list.screenClear = {0, 0, 0, 1};
    CameraPass pass = camera(true);
    pass.clearColour = {0, 0, 0, 1};
    WorldText text;
    text.text.runs = {{"L", "", 3.0f, {1, 1, 1, 1}}};
    text.text.wrap = false;
    text.pixelsPerUnit = 40.0f;
    pass.texts = {text};
    list.passes = {pass};
    auto pixels = draw(list);
    int minX = kSize, maxX = -1, minY = kSize, maxY = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (at(pixels, x, y).r > 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GT(maxX - minX, 20);
    ASSERT_GT(maxY - minY, 40);
    auto ink = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += at(pixels, x, y).r > 128;
        return n;
    };
    int midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    EXPECT_GT(ink(minX, midX, minY, midY), 3 * ink(midX + 1, maxX, minY, midY));  // stem left, top half
    EXPECT_GT(ink(midX + 1, maxX, midY + 1, maxY), 3 * ink(midX + 1, maxX, minY, midY));  // foot at the bottom
}
