// Dressed balls (a material's ball look) drawn by the renderer and read back: the default look
// is the plain ball, every look field shows, patterns turn with the ball, and the scene walker
// hands a dressed ball over with its world turn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "GlContext.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"

using namespace platform::gl;
using platform::BallLook;
using platform::BallPattern;
using rendertest::kSize;

namespace {

const glm::vec4 kBlue{0.25f, 0.55f, 0.95f, 1.0f};

class DressedBallTest : public rendertest::RendererFixture {
protected:
    // One ball of radius 1 filling the middle of the picture, seen from +z (orthographic, so
    // every pixel sees the sphere straight on); dressed when `look` is given.
    std::vector<uint8_t> drawBall(const std::optional<BallLook>& look, glm::quat turn = glm::quat(1, 0, 0, 0)) {
        CameraPass pass;
        pass.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
        pass.projection = glm::ortho(-1.2f, 1.2f, -1.2f, 1.2f, 0.1f, 50.0f);
        pass.orthographic = true;
        pass.clearColour = {0, 0, 0, 1};
        BallInstance ball{glm::vec3(0), 1.0f, kBlue};
        if (look) {
            pass.dressedBalls.push_back({ball, turn, *look});
        } else {
            BallGroup group;
            group.balls = {ball};
            pass.ballGroups = {group};
        }
        DrawList list;
        list.passes = {pass};
        renderer.Render(list, kSize, kSize);
        return renderer.ReadPixels(0, 0, 0, kSize, kSize);
    }

    // Share of the ball's pixels (inside 0.95 of its outline) whose colour differs by more than
    // `tolerance` in some channel.
    static double differingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
        int inside = 0, differing = 0;
        float radiusPx = kSize / 2.0f / 1.2f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
                if (dx * dx + dy * dy > 0.9f * radiusPx * radiusPx) continue;
                ++inside;
                size_t i = (size_t(y) * kSize + size_t(x)) * 4;
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                        ++differing;
                        break;
                    }
            }
        return inside ? double(differing) / inside : 0.0;
    }
};

}  // namespace

// The look's defaults are the plain ball's shading, pixel for pixel but for rounding.
TEST_F(DressedBallTest, DefaultLookDrawsThePlainBall) {
    std::vector<uint8_t> plain = drawBall(std::nullopt);
    std::vector<uint8_t> dressed = drawBall(BallLook{});
    EXPECT_EQ(renderer.Stats().ballsDrawn, 1);
    EXPECT_LT(differingShare(plain, dressed, 2), 0.001);
}

// Every field of the look changes what the ball shows, each on a good share of it.
TEST_F(DressedBallTest, EachLookDiffersFromThePlainBall) {
    auto patterned = [](BallPattern pattern, float count, float size) {
        BallLook look;
        look.pattern = pattern;
        look.patternColor = glm::vec4(1.0f);
        look.patternCount = count;
        look.patternSize = size;
        return look;
    };
    BallLook matte, broad, pink, rim, face, trim, facets;
    matte.gloss = 0.0f;
    broad.shininess = 6.0f;
    broad.gloss = 0.8f;
    pink.gloss = 1.0f;
    pink.highlightColor = {1, 0.2f, 0.6f};
    rim.rim = 1.5f;
    rim.rimColor = {1, 0.8f, 0.2f};
    face.pattern = BallPattern::Face;
    face.patternColor = {0.1f, 0.1f, 0.1f, 1};
    trim.trimColor = {1, 0.8f, 0.2f, 1};
    trim.trimWidth = 0.15f;
    facets.facets = 2;
    struct Case {
        const char* name;
        BallLook look;
        double atLeast;  // share of the ball's pixels that must change
    };
    const Case cases[] = {
        {"matte", matte, 0.01},
        {"broad gloss", broad, 0.2},
        {"pink highlight", pink, 0.01},
        {"gold rim", rim, 0.05},
        {"stripes", patterned(BallPattern::Stripes, 6, 0.5f), 0.3},
        {"swirl", patterned(BallPattern::Swirl, 3, 0.4f), 0.25},
        {"segments", patterned(BallPattern::Segments, 6, 0.1f), 0.25},
        {"dots", patterned(BallPattern::Dots, 2, 0.5f), 0.1},
        {"stars", patterned(BallPattern::Stars, 2, 0.6f), 0.1},
        {"face", face, 0.04},
        {"trim", trim, 0.1},
        {"facets", facets, 0.2},
    };
    std::vector<uint8_t> plain = drawBall(std::nullopt);
    for (const Case& c : cases) EXPECT_GT(differingShare(plain, drawBall(c.look), 12), c.atLeast) << c.name;
    // A pattern whose colour has no opacity shows nothing.
    BallLook hidden;
    hidden.pattern = BallPattern::Dots;
    hidden.patternColor = glm::vec4(1, 1, 1, 0);
    EXPECT_LT(differingShare(plain, drawBall(hidden), 2), 0.001);
}

// The pattern belongs to the ball: turning the ball turns it, and a half turn about the ball's
// own axis of a six-wedge pattern brings it back where it was.
TEST_F(DressedBallTest, PatternTurnsWithTheBall) {
    BallLook face;
    face.pattern = BallPattern::Face;
    face.patternColor = {0.05f, 0.05f, 0.05f, 1};
    face.gloss = 0.0f;
    std::vector<uint8_t> front = drawBall(face);
    // The left eye sits at (-0.27, 0.2) of the ball: dark while the face looks at the camera...
    int eyeX = int(kSize / 2.0f + (-0.27f / 1.2f) * kSize / 2.0f),
        eyeYFromTop = int(kSize / 2.0f - (0.2f / 1.2f) * kSize / 2.0f);
    glm::ivec4 eye = rendertest::PixelAt(front, kSize, eyeX, eyeYFromTop);
    EXPECT_LT(eye.b, 60);
    // ...and the ball's own blue once the ball has turned its face away.
    std::vector<uint8_t> away = drawBall(face, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    EXPECT_GT(rendertest::PixelAt(away, kSize, eyeX, eyeYFromTop).b, 150);
    EXPECT_GT(differingShare(front, away, 12), 0.03);

    BallLook wedges;
    wedges.pattern = BallPattern::Segments;
    wedges.patternCount = 6;
    wedges.patternSize = 0.0f;
    wedges.patternColor = glm::vec4(1.0f);
    // Tipped towards the camera so the wedges meet in view.
    glm::quat tipped = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
    std::vector<uint8_t> still = drawBall(wedges, tipped);
    std::vector<uint8_t> spun = drawBall(wedges, tipped * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    std::vector<uint8_t> round = drawBall(wedges, tipped * glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)));
    EXPECT_GT(differingShare(still, spun, 40), 0.3);
    EXPECT_LT(differingShare(still, round, 40), 0.02);
}

// A translucent dressed ball is blended over what lies behind it.
TEST_F(DressedBallTest, TranslucentDressedBallIsBlended) {
    CameraPass pass;
    pass.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    pass.projection = glm::ortho(-1.2f, 1.2f, -1.2f, 1.2f, 0.1f, 50.0f);
    pass.orthographic = true;
    pass.clearColour = {1, 0, 0, 1};
    BallLook look;
    look.gloss = 0.0f;
    look.rim = 0.0f;
    pass.dressedBalls.push_back({BallInstance{glm::vec3(0), 1.0f, {0, 0, 1, 0.5f}}, glm::quat(1, 0, 0, 0), look});
    DrawList list;
    list.passes = {pass};
    renderer.Render(list, kSize, kSize);
    glm::ivec4 centre = rendertest::PixelAt(renderer.ReadPixels(0, 0, 0, kSize, kSize), kSize, kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 90);  // the red behind shows through
    EXPECT_GT(centre.b, 60);  // and the ball over it
}

// The scene walker draws a ball whose material wears a look as a dressed ball, turned as its
// object is in the world (its holder's turn too), and a plain one as before.
TEST(DressedBallScene, DressedMaterialGoesToTheDressedBallsWithItsWorldTurn) {
    std::string why;
    if (!rendertest::UseContext(&why)) GTEST_SKIP() << why;
    platform::HarnessOptions options;
    options.screenWidth = kSize;
    options.screenHeight = kSize;
    platform::SceneHarness harness(options);
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(&why)) << why;
    SceneDraw draw(renderer);
    platform::SceneManager::RegisterScene("Dressed", [](platform::Scene&) {
        platform::GameObject* camera = platform::GameObject::Create("Camera");
        camera->transform()->localPosition = {0, 0, 10};
        camera->AddComponent<platform::Camera>();
        platform::GameObject* holder = platform::GameObject::Create("Holder");
        holder->transform()->SetLocalEulerAngles({0, 90, 0});
        auto dressed = platform::Material::Create("dressed", kBlue);
        dressed->ballLook = BallLook{};
        dressed->ballLook->pattern = BallPattern::Dots;
        platform::GameObject* ball = platform::GameObject::Create("Dressed", holder->transform());
        ball->transform()->SetLocalEulerAngles({30, 0, 0});
        ball->AddComponent<platform::BallRenderer>()->material = dressed;
        platform::GameObject* plain = platform::GameObject::Create("Plain", holder->transform());
        plain->transform()->localPosition = {0, 1, 0};
        plain->AddComponent<platform::BallRenderer>()->material = platform::Material::Create("plain", kBlue);
    });
    ASSERT_TRUE(harness.Boot("Dressed"));
    harness.RunFrames(1);
    DrawList list;
    draw.Collect(list, kSize, kSize);
    ASSERT_EQ(list.passes.size(), 1u);
    const CameraPass& pass = list.passes[0];
    ASSERT_EQ(pass.dressedBalls.size(), 1u);
    EXPECT_EQ(pass.dressedBalls[0].look.pattern, BallPattern::Dots);
    glm::quat expected = glm::quat(glm::radians(glm::vec3(0, 90, 0))) * glm::quat(glm::radians(glm::vec3(30, 0, 0)));
    EXPECT_GT(std::abs(glm::dot(pass.dressedBalls[0].rotation, expected)), 0.999f);
    size_t plainBalls = 0;
    for (const BallGroup& group : pass.ballGroups) plainBalls += group.balls.size();
    EXPECT_EQ(plainBalls, 1u);
}
