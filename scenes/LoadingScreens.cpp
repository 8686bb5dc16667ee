#include "scenes/LoadingScreens.hpp"

#include <cstdint>
#include <vector>

#include "platform/frame/Screen.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/LoadingRunning.hpp"
#include "services/QVSceneManager.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {
namespace {

using namespace platform;


// Two zoo areas of six enclosures: one per animal of the game's twelve.
const std::vector<int> kZooSceneCounts = {6, 6};

// The game's friendly palette: the balls' four colours, sand, sea and sky.
const glm::vec4 kBallColours[4] = {kCoral, kSunflower, kMint, kSkyBlue};
const glm::vec4 kSand{0.99f, 0.88f, 0.64f, 1.0f};
const glm::vec4 kSandSide{0.93f, 0.74f, 0.47f, 1.0f};
const glm::vec4 kSea{0.29f, 0.66f, 0.86f, 1.0f};
const glm::vec4 kFoam{0.85f, 0.96f, 1.0f, 1.0f};


// A heap of balls on a small island: the game in one picture.
void buildIsland(Transform* parent, float topShift) {
    GameObject* island = element("Island", parent);
    place(island, {0.5f, 1.0f}, {0.0f, -620.0f - topShift}, {720.0f, 520.0f});
    // The island's side, a darker band under its top, so it stands on the sky rather than floats.
    GameObject* side = element("SandSide", island->transform());
    place(side, {0.5f, 0.5f}, {0.0f, -206.0f}, {640.0f, 130.0f});
    shape(side, ImageShape::RoundedRect, kSandSide, 65.0f);
    GameObject* sand = element("Sand", island->transform());
    place(sand, {0.5f, 0.5f}, {0.0f, -190.0f}, {640.0f, 130.0f});
    shape(sand, ImageShape::RoundedRect, kSand, 65.0f);
    // Rows of 4, 3, 2 and 1 balls, each row resting in the gaps of the one below.
    constexpr float kBall = 128.0f;
    int colour = 0;
    for (int row = 0; row < 4; ++row) {
        int count = 4 - row;
        for (int i = 0; i < count; ++i) {
            GameObject* ball = element("Ball", island->transform());
            float x = (float(i) - float(count - 1) * 0.5f) * kBall;
            float y = -150.0f + float(row) * kBall * 0.87f;
            place(ball, {0.5f, 0.5f}, {x, y}, {kBall - 8.0f, kBall - 8.0f});
            shape(ball, ImageShape::Circle, kBallColours[colour++ % 4]);
            // A soft highlight up to the left, so each reads as a ball.
            GameObject* shine = element("Shine", ball->transform());
            place(shine, {0.5f, 0.5f}, {-24.0f, 26.0f}, {36.0f, 36.0f});
            shape(shine, ImageShape::Circle, {1.0f, 1.0f, 1.0f, 0.55f});
        }
    }
}

}  // namespace

float TallScreenTopShift(int width, int height) {
    return float(height) / float(width > 0 ? width : 1) > 1.93f ? kTallScreenTopShift : 0.0f;
}

LoadingScreenParts BuildLoadingScreen(Transform* parent, const char* name) {
    LoadingScreenParts parts;
    parts.root = element(name, parent);
    parts.root->GetComponent<RectTransform>()->StretchToParent();
    // The sky takes every tap, so nothing under the loading screen reacts.
    Image* sky = parts.root->AddComponent<Image>();
    sky->sprite = skyGradient(glm::vec3(kSkyTop), glm::vec3(kSkyLow));

    GameObject* sea = element("Sea", parts.root->transform());
    RectTransform* seaRect = sea->GetComponent<RectTransform>();
    seaRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.3f});
    seaRect->SetSizeDelta({0.0f, 0.0f});
    seaRect->SetAnchoredPosition({0.0f, 0.0f});
    shape(sea, ImageShape::Rect, kSea);
    GameObject* foam = element("Foam", sea->transform());
    RectTransform* foamRect = foam->GetComponent<RectTransform>();
    foamRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    foamRect->SetPivot({0.5f, 1.0f});
    foamRect->SetSizeDelta({0.0f, 14.0f});
    foamRect->SetAnchoredPosition({0.0f, 0.0f});
    shape(foam, ImageShape::Rect, kFoam);

    buildIsland(parts.root->transform(), TallScreenTopShift(Screen::width(), Screen::height()));

    // The bar: a white track with a soft rim, and a warm fill that grows from the left.
    GameObject* rim = element("BarRim", parts.root->transform());
    place(rim, {0.5f, 0.5f}, {0.0f, -180.0f}, {784.0f, 84.0f});
    shape(rim, ImageShape::RoundedRect, {kInk.r, kInk.g, kInk.b, 0.18f}, 42.0f);
    GameObject* track = element("Slider", parts.root->transform());
    place(track, {0.5f, 0.5f}, {0.0f, -180.0f}, {768.0f, 68.0f});
    shape(track, ImageShape::RoundedRect, {1.0f, 1.0f, 1.0f, 0.92f}, 34.0f);
    GameObject* area = element("FillArea", track->transform());
    RectTransform* areaRect = area->GetComponent<RectTransform>();
    areaRect->StretchToParent();
    areaRect->SetSizeDelta({-20.0f, -20.0f});
    GameObject* fill = element("Fill", area->transform());
    RectTransform* fillRect = fill->GetComponent<RectTransform>();
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetSizeDelta({0.0f, 0.0f});
    fillRect->SetAnchoredPosition({0.0f, 0.0f});
    shape(fill, ImageShape::RoundedRect, {1.0f, 0.60f, 0.25f, 1.0f}, 24.0f);
    parts.slider = track->AddComponent<Slider>();
    parts.slider->fillRect = fillRect;
    parts.slider->SetValue(0.0f);

    GameObject* word = element("LoadingText", parts.root->transform());
    place(word, {0.5f, 0.5f}, {0.0f, -70.0f}, {900.0f, 100.0f});
    parts.text = word->AddComponent<Text>();
    parts.text->text = "";  // the dots write it when the screen starts
    parts.text->fontSize = 64.0f;
    parts.text->color = kInk;
    parts.text->alignment = TextAnchor::MiddleCenter;
    parts.text->raycastTarget = false;
    return parts;
}

LoadingRunning* CreateLoadingOverlay(Transform* parent) {
    LoadingScreenParts parts = BuildLoadingScreen(parent, "LoadingRunning");
    LoadingRunning* overlay = parts.root->AddComponent<LoadingRunning>();
    overlay->slider = parts.slider;
    overlay->text = parts.text;
    return overlay;
}

QVSceneManager* CreateSceneSwitcher() {
    GameObject* holder = GameObject::Create("QVSceneManager");
    QVSceneManager* switcher = holder->AddComponent<QVSceneManager>();
    switcher->ZooSceneCountLst = kZooSceneCounts;
    return switcher;
}

}  // namespace scenes
