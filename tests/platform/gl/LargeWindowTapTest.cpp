// On a large window the 3D scene is drawn smaller and stretched over it, while taps stay in
// window pixels: a tap where a ball shows in the picture must still hit that ball, at its centre
// and just inside its drawn edge, and a tap just outside the edge must miss it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GlContext.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace platform;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kSkyGrey = 0.5f;

struct Target {
    const char* name;
    glm::vec3 position;  // world units, in front of a camera at z = 10
    glm::vec3 colour;
};

// Balls in the middle, near the corners and near the edges, where a picture stretched wrong
// drifts furthest from where taps land.
const Target kTargets[] = {
    {"middle", {0.0f, 0.0f, 0.0f}, {0.95f, 0.10f, 0.10f}},
    {"top left", {-2.8f, 5.0f, 0.0f}, {0.10f, 0.85f, 0.10f}},
    {"bottom right", {2.8f, -5.0f, 0.0f}, {0.10f, 0.20f, 0.95f}},
    {"right edge, nearer", {1.8f, 1.5f, 3.0f}, {0.95f, 0.85f, 0.10f}},
    {"bottom left", {-2.9f, -4.6f, -1.0f}, {0.90f, 0.10f, 0.90f}},
};

glm::vec3 share(glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); }

// Where a ball of `colour` shows on the window: the centre of the pixels of its hue, and how far
// the ball reaches from there along the rows and columns through it before the grey sky shows
// (its lit highlight has no hue, but is not sky either). Window pixels, x from the left, y from
// the bottom; the edges are the first sky pixels.
struct Blob {
    int count = 0;
    glm::vec2 centre{0.0f};
    int left = 0, right = 0, bottom = 0, top = 0;
};

glm::vec3 pixel(const std::vector<uint8_t>& pixels, int x, int y) {
    return glm::vec3(rendertest::PixelAt(pixels, kWidth, x, kHeight - 1 - y));
}

bool isSky(glm::vec3 seen) {
    const glm::vec3 off = glm::abs(seen - glm::vec3(kSkyGrey * 255.0f));
    return std::max({off.r, off.g, off.b}) < 24.0f;
}

Blob findBall(const std::vector<uint8_t>& pixels, glm::vec3 colour) {
    Blob blob;
    const glm::vec3 want = share(colour);
    glm::vec2 sum(0.0f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 seen = pixel(pixels, x, y);
            if (seen.r + seen.g + seen.b < 120.0f || glm::length(share(seen) - want) > 0.12f) continue;
            ++blob.count;
            sum += glm::vec2(float(x) + 0.5f, float(y) + 0.5f);
        }
    if (blob.count == 0) return blob;
    blob.centre = sum / float(blob.count);
    const int cx = int(blob.centre.x), cy = int(blob.centre.y);
    auto reach = [&](int dx, int dy) {
        int x = cx, y = cy;
        while (x >= 0 && y >= 0 && x < kWidth && y < kHeight && !isSky(pixel(pixels, x, y))) {
            x += dx;
            y += dy;
        }
        return dx != 0 ? x : y;
    };
    blob.left = reach(-1, 0);
    blob.right = reach(1, 0);
    blob.bottom = reach(0, -1);
    blob.top = reach(0, 1);
    return blob;
}

}  // namespace

TEST(LargeWindowTap, ATapWhereABallShowsHitsThatBall) {
    std::string why;
    if (!rendertest::UseSizedContext(kWidth, kHeight, &why)) GTEST_SKIP() << why;
    {
        HarnessOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        SceneHarness harness(options);
        gl::Renderer renderer;
        ASSERT_TRUE(renderer.Init(&why)) << why;  // the window's own 3D resolution rule
        gl::SceneDraw draw(renderer);
        Camera* camera = nullptr;
        std::vector<GameObject*> balls;
        SceneManager::RegisterScene("Taps", [&](Scene&) {
            // As the level is drawn: a background canvas, the main camera over it in the
            // interface.
            GameObject* canvas = GameObject::Create("Background");
            canvas->SetLayer(5);
            canvas->AddComponent<Canvas>();
            GameObject* sky = GameObject::Create("Sky", canvas->transform());
            sky->SetLayer(5);
            sky->AddComponent<RectTransform>()->StretchToParent();
            sky->AddComponent<Image>()->color = {kSkyGrey, kSkyGrey, kSkyGrey, 1.0f};
            GameObject* eye = GameObject::Create("Main Camera");
            eye->transform()->localPosition = {0.0f, 0.0f, 10.0f};
            camera = eye->AddComponent<Camera>();
            camera->isMainCamera = true;
            camera->clearFlags = CameraClearFlags::Depth;
            camera->drawInInterface = true;
            camera->interfaceOrder = 0;
            camera->cullingMask = Layers::Everything & ~(1 << 5);
            for (const Target& target : kTargets) {
                GameObject* ball = GameObject::Create(target.name);
                ball->transform()->localPosition = target.position;
                ball->transform()->localScale = glm::vec3(0.6f);
                ball->AddComponent<BallRenderer>()->material = Material::Create(target.name, glm::vec4(target.colour, 1.0f));
                ball->AddComponent<SphereCollider>();
                balls.push_back(ball);
            }
        });
        ASSERT_TRUE(harness.Boot("Taps"));
        harness.RunFrames(1);
        draw.RenderFrame(kWidth, kHeight);  // the canvases are laid out for this screen by the first draw
        draw.RenderFrame(kWidth, kHeight);
        const std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, kWidth, kHeight);
        ASSERT_LT(renderer.Stats().sceneWidth, kWidth) << "a window this large draws its 3D scene smaller";
        ASSERT_LT(renderer.Stats().sceneHeight, kHeight);

        auto hit = [&](glm::vec2 at) -> const GameObject* {
            RaycastHit found;
            if (!Physics::Raycast(camera->ScreenPointToRay(at), found, 100.0f)) return nullptr;
            return found.collider->gameObject();
        };
        for (size_t i = 0; i < balls.size(); ++i) {
            SCOPED_TRACE(kTargets[i].name);
            const Blob blob = findBall(pixels, kTargets[i].colour);
            ASSERT_GT(blob.count, 500) << "the ball shows on the window";
            const glm::vec2 centre = blob.centre;
            EXPECT_EQ(hit(centre), balls[i]) << centre.x << ", " << centre.y;
            // Just inside and just outside the drawn edge, on both axes (the edge pixel itself
            // is a blend of ball and sky).
            constexpr float kIn = 3.0f, kOut = 3.0f;
            const struct {
                glm::vec2 inside, outside;
            } edges[] = {
                {{float(blob.left) + 1.0f + kIn, centre.y}, {float(blob.left) + 1.0f - kOut, centre.y}},
                {{float(blob.right) - kIn, centre.y}, {float(blob.right) + kOut, centre.y}},
                {{centre.x, float(blob.bottom) + 1.0f + kIn}, {centre.x, float(blob.bottom) + 1.0f - kOut}},
                {{centre.x, float(blob.top) - kIn}, {centre.x, float(blob.top) + kOut}},
            };
            for (const auto& edge : edges) {
                EXPECT_EQ(hit(edge.inside), balls[i]) << edge.inside.x << ", " << edge.inside.y;
                EXPECT_NE(hit(edge.outside), balls[i]) << edge.outside.x << ", " << edge.outside.y;
            }
        }
    }
    rendertest::UseContext(&why);
}
