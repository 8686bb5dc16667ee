// An enclosure's idle display. The Guaji stands in the park on the enclosure's "guaji" place,
// where the driver's tap ray finds the ball collider on its child; what the player sees is an
// element of the follow canvas that stands where the zoo camera sees that place: a rounded
// plate with the coin in a ring gauge, the batch in bold below, an hourglass badge while it
// fills, a glow behind and a light sweeping the plate when it is ready, and a bubble above it
// with the time still to go.
#include "scenes/zoo/ZooLayouts.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "menus/kit/FoGuang.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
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

// ---- FOLLOW STAND-IN: until the engine's follow component is on main ------------------------
// Puts the display where the zoo camera sees its place, once a frame.
class FollowZooPlace : public Behaviour {
public:
    ObjectRef<GameObject> place;
    ObjectRef<Camera> camera;
    void LateUpdate() override {
        GameObject* target = place.get();
        Camera* view = camera.get();
        RectTransform* rect = gameObject()->GetComponent<RectTransform>();
        if (!target || !view || !rect) return;
        const glm::vec3 seen = view->WorldToScreenPoint(target->transform()->Position());
        const int width = Screen::width(), height = Screen::height();
        const float k = Canvas::ComputeScaleFactor(width, height);
        rect->SetAnchoredPosition({(seen.x - float(width) * 0.5f) / k, (seen.y - float(height) * 0.5f) / k});
    }
};
// ---- end of the follow stand-in ---------------------------------------------------------------

}  // namespace

Guaji* BuildGuaji(ZooBuild& build, Zoo& zoo, GameObject* anchor) {
    if (!anchor || !build.followCanvas) return nullptr;

    // The interface part, on the follow canvas.
    GameObject* display = placedElement("GuajiDisplay", build.followCanvas->transform(), {0.0f, 0.0f}, kPlate);
    FollowZooPlace* follow = display->AddComponent<FollowZooPlace>();
    follow->place = anchor;
    follow->camera = build.zooCamera;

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
    // FOLLOW STAND-IN (gauge): a plain ring filled by its fill amount until images take a cutoff.
    Image* up = picture(gauge, paint(128, 128, [](float x, float y) {
        return inside(std::abs(std::sqrt(x * x + y * y) - 0.86f) - 0.12f, 0.03f);
    }), kGaugeFill);
    up->type = ImageType::Filled;
    up->fillMethod = FillMethod::Radial360;
    up->fillOrigin = 2;  // from the top
    up->fillClockwise = true;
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
