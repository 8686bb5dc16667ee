// The zoo loading cover's layout: a sea-blue backdrop with a round porthole in the middle, which
// shrinks shut behind the game's island of balls, on a canvas of its own over the pages.
#include "scenes/pages/PageLayouts.hpp"

#include <cmath>

#include "menus/kit/ZooLoading.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

namespace {

const glm::vec4 kCoverSea{0.16f, 0.43f, 0.74f, 1.0f};
const glm::vec4 kCoverFoam{0.80f, 0.93f, 1.0f, 1.0f};
const glm::vec4 kSand{0.99f, 0.88f, 0.64f, 1.0f};
const glm::vec4 kSandSide{0.93f, 0.74f, 0.47f, 1.0f};
const glm::vec4 kIconSea{0.29f, 0.66f, 0.86f, 1.0f};

// The porthole piece: a square of cover with a round opening of kHoleShare of its half width.
// Shut (scale 1) the opening is smaller than the icon that lands on it; open (scale 10) it is
// wider than the screen's diagonal on every phone shape.
constexpr float kPortholeSide = 480.0f;
constexpr float kHoleShare = 0.8f;
constexpr float kIconSide = 440.0f;
// The plain cover around the porthole, on each side: far past the screen even when shut.
constexpr float kCoverReach = 3000.0f;

std::shared_ptr<Sprite> portholeSprite() {
    return paintColours(128, 128, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        glm::vec4 c = kCoverSea;
        // A pale rim of foam round the opening, then the opening itself.
        c = over(c, kCoverFoam, inside(std::abs(r - kHoleShare - 0.035f) - 0.025f, 0.03f));
        c.a = 1.0f - inside(r - kHoleShare, 0.03f);
        return c;
    });
}

void coverBand(Transform* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    Image* band = fillShape(placedElement(name, parent, position, size), kCoverSea, ImageShape::Rect, 0.0f);
    band->raycastTarget = true;  // the game under the cover takes no taps
}

// The game in one picture: a heap of balls on a sandy island in a round bit of sea, white-rimmed.
// The island is the part that idles (bobs on the sea); returns it.
GameObject* buildIcon(Transform* icon) {
    fillShape(placedElement("Rim", icon, {0.0f, 0.0f}, {kIconSide, kIconSide}), kWhite, ImageShape::Circle);
    fillShape(placedElement("Sea", icon, {0.0f, 0.0f}, {kIconSide - 36.0f, kIconSide - 36.0f}), kIconSea,
              ImageShape::Circle);
    GameObject* island = placedElement("Island", icon, {0.0f, 0.0f}, {kIconSide, kIconSide});
    fillShape(placedElement("SandSide", island->transform(), {0.0f, -104.0f}, {300.0f, 76.0f}), kSandSide,
              ImageShape::RoundedRect, 38.0f);
    fillShape(placedElement("Sand", island->transform(), {0.0f, -92.0f}, {300.0f, 76.0f}), kSand,
              ImageShape::RoundedRect, 38.0f);
    const glm::vec4 colours[] = {kCoral, kSunflower, kMint, kSkyBlue};
    constexpr float kBall = 78.0f;
    int colour = 0;
    for (int row = 0; row < 3; ++row) {
        const int count = 3 - row;
        for (int i = 0; i < count; ++i) {
            const float x = (float(i) - float(count - 1) * 0.5f) * kBall;
            const float y = -70.0f + float(row) * kBall * 0.87f;
            GameObject* ball = placedElement("Ball", island->transform(), {x, y}, {kBall - 6.0f, kBall - 6.0f});
            fillShape(ball, colours[colour++ % 4], ImageShape::Circle);
            fillShape(placedElement("Shine", ball->transform(), {-14.0f, 15.0f}, {22.0f, 22.0f}),
                      {1.0f, 1.0f, 1.0f, 0.55f}, ImageShape::Circle);
        }
    }
    return island;
}

// The island's idle: a slow bob while the icon waits in the middle, back to rest otherwise.
AnimalController* islandIdle(GameObject* island) {
    AnimalController* controller = island->AddComponent<AnimalController>();
    AnimationClip still;
    still.length = 0.1f;
    still.build = [](TweenSequence& sequence, GameObject& object) {
        sequence.Append(DOLocalMoveY(object.transform(), 0.0f, 0.1f));
    };
    AnimationClip bob;
    bob.length = 1.6f;
    bob.loop = true;
    bob.build = [](TweenSequence& sequence, GameObject& object) {
        sequence.Append(DOLocalMoveY(object.transform(), 14.0f, 0.8f).SetEase(Ease::InOutSine));
        sequence.Append(DOLocalMoveY(object.transform(), 0.0f, 0.8f).SetEase(Ease::InOutSine));
    };
    controller->AddState("still", still);
    controller->AddState("idle", bob);
    controller->SetDefaultState("still");
    controller->AddBool("Icon", "still", "idle");
    return controller;
}

}  // namespace

ZooLoading* BuildZooLoading(int canvasOrder) {
    GameObject* canvas = GameObject::Create("ZooLoadingCanvas");
    canvas->SetLayer(kUiLayer);
    canvas->AddComponent<Canvas>()->sortingOrder = canvasOrder;

    GameObject* root = stretched("ZooLoading", canvas->transform());
    ZooLoading* cover = root->AddComponent<ZooLoading>();

    GameObject* bg = placedElement("Bg", root->transform(), {0.0f, 0.0f}, {kPortholeSide, kPortholeSide});
    Image* porthole = picture(bg, portholeSprite());
    porthole->raycastTarget = true;
    // The bands overlap the porthole's solid edge a little, so no seam shows as it grows.
    const float half = kPortholeSide * 0.5f - 4.0f;
    const float wide = kPortholeSide + 2.0f * kCoverReach;
    coverBand(bg->transform(), "Top", {0.0f, half + kCoverReach * 0.5f}, {wide, kCoverReach});
    coverBand(bg->transform(), "Bottom", {0.0f, -half - kCoverReach * 0.5f}, {wide, kCoverReach});
    coverBand(bg->transform(), "Left", {-half - kCoverReach * 0.5f, 0.0f}, {kCoverReach, kPortholeSide});
    coverBand(bg->transform(), "Right", {half + kCoverReach * 0.5f, 0.0f}, {kCoverReach, kPortholeSide});
    cover->bg = bg;

    GameObject* icon = placedElement("Icon", root->transform(), {0.0f, 0.0f}, {kIconSide, kIconSide});
    cover->iconIdle = islandIdle(buildIcon(icon->transform()));
    cover->icon = icon;

    root->SetActive(false);
    return cover;
}

}  // namespace scenes
