// An enclosure's idle display. The Guaji stands in the park on the enclosure's "guaji" place,
// where the driver's tap ray finds the ball collider on its child; what the player sees is an
// element of the follow canvas that stands where the zoo camera sees that place: a rounded
// plate with the coin in a ring gauge, the batch in bold below, an hourglass badge while it
// fills, a glow behind and a light sweeping the plate when it is ready, and a bubble above it
// with the time still to go.
#include "scenes/zoo/ZooLayouts.hpp"

#include <algorithm>
#include <memory>

#include "menus/kit/FoGuang.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageMaterial.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldAnchor.hpp"
#include "scenes/Icons.hpp"
#include "scenes/UiKit.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"

namespace scenes {

using namespace platform;

namespace {

constexpr glm::vec2 kPlate{180.0f, 200.0f};
constexpr float kRim = 8.0f;
constexpr float kGauge = 132.0f;
constexpr float kGaugeY = 24.0f;
// The plate in the park: about 100 canvas units a world unit at the zoo camera's normal zoom,
// so a ball of this radius covers the plate where a finger taps it.
constexpr float kTapRadius = 0.95f;

const glm::vec4 kPlateRim{0.96f, 0.58f, 0.12f, 1.0f};
const glm::vec4 kPlateFace{1.0f, 0.98f, 0.92f, 1.0f};
const glm::vec4 kGaugeTrack{0.88f, 0.91f, 0.95f, 1.0f};
const glm::vec4 kGaugeFill{0.16f, 0.70f, 0.40f, 1.0f};

}  // namespace

Guaji* BuildGuaji(ZooBuild& build, Zoo& zoo, GameObject* anchor) {
    if (!anchor || !build.followCanvas) return nullptr;

    // The interface part, on the follow canvas.
    GameObject* display = placedElement("GuajiDisplay", build.followCanvas->transform(), {0.0f, 0.0f}, kPlate);
    WorldAnchor* follow = display->AddComponent<WorldAnchor>();
    follow->camera = build.zooCamera;
    follow->SetTarget(anchor->transform());

    GameObject* glow = placedElement("FoGuang", display->transform(), {0.0f, 0.0f}, {420.0f, 420.0f});
    picture(glow, SoftGlowIcon(), {1.0f, 0.88f, 0.32f, 0.95f});
    glow->AddComponent<FoGuang>();

    GameObject* body = placedElement("Body", display->transform(), {0.0f, 0.0f}, kPlate);
    GameObject* plate = placedElement("Plate", body->transform(), {0.0f, 0.0f}, kPlate);
    fillShape(plate, kPlateRim, ImageShape::RoundedRect, 48.0f);
    GameObject* face = placedElement("Face", plate->transform(), {0.0f, 0.0f}, kPlate - glm::vec2(2.0f * kRim));
    fillShape(face, kPlateFace, ImageShape::RoundedRect, 48.0f - kRim);

    GameObject* track = placedElement("Track", body->transform(), {0.0f, kGaugeY}, {kGauge, kGauge});
    fillShape(track, kGaugeTrack, ImageShape::Circle);
    GameObject* gauge = placedElement("Gauge", body->transform(), {0.0f, kGaugeY}, {kGauge, kGauge});
    Image* up = picture(gauge, GaugeRingIcon(), kGaugeFill);
    // A material of its own: displays beside each other fill at their own pace.
    up->material = ImageMaterial::Create("GuajiGauge");
    GameObject* coinIcon = placedElement("Coin", body->transform(), {0.0f, kGaugeY}, {86.0f, 86.0f});
    picture(coinIcon, CoinIcon());
    Text* count = codeLabel("Count", body->transform(), 52.0f, {0.0f, -62.0f}, {kPlate.x - 2.0f * kRim, 64.0f}, kInk);

    // The streak sweeps inside the plate's face only.
    GameObject* shine = placedElement("Shine", body->transform(), {0.0f, 0.0f}, kPlate - glm::vec2(2.0f * kRim));
    shine->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* streak = placedElement("SaoGuang", shine->transform(), {0.0f, 0.0f}, {72.0f, kPlate.y});
    picture(streak, LightStreakIcon(), {1.0f, 1.0f, 1.0f, 0.9f});

    GameObject* badge = placedElement("Zhuan", body->transform(), {kPlate.x * 0.5f - 14.0f, kPlate.y * 0.5f - 12.0f},
                                      {76.0f, 76.0f});
    fillShape(badge, kDeepBlue, ImageShape::Circle);
    GameObject* hourglass = placedElement("Hourglass", badge->transform(), {0.0f, 0.0f}, {58.0f, 58.0f});
    picture(hourglass, HourglassIcon());

    // The bubble over the plate, its tail pointing down at it.
    GameObject* bubble = placedElement("TimeBg", display->transform(), {0.0f, kPlate.y * 0.5f + 70.0f}, {260.0f, 88.0f});
    fillShape(bubble, kInk, ImageShape::RoundedRect, 36.0f);
    GameObject* tail = placedElement("Tail", bubble->transform(), {0.0f, -52.0f}, {44.0f, 30.0f});
    picture(tail, BubbleTailIcon(), kInk);
    Text* time = codeLabel("Time", bubble->transform(), 46.0f, {0.0f, 0.0f}, {236.0f, 80.0f}, kWhite);
    bubble->SetActive(false);

    // The world part: the display itself, with the ball its taps hit on a child.
    GameObject* tap = GameObject::Create("GuajiTap", anchor->transform());
    const glm::vec3 scale = anchor->transform()->LossyScale();
    tap->AddComponent<SphereCollider>()->radius = kTapRadius / std::max(scale.x, 1e-4f);

    Guaji* guaji = anchor->AddComponent<Guaji>();
    guaji->display = display;
    guaji->moveTrans = body;
    guaji->timeBg = bubble;
    guaji->time = time;
    guaji->coin = count;
    guaji->up = up;
    guaji->zhuan = badge;
    guaji->foguang = glow;
    guaji->saoGuang = streak;
    zoo.guaji = guaji;
    return guaji;
}

}  // namespace scenes
