#include "scenes/Icons.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "menus/kit/HeadCoinController.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

namespace {

constexpr float kSoft = 0.04f;
const glm::vec4 kGoldDark{0.86f, 0.55f, 0.08f, 1.0f};
const glm::vec4 kGold{1.00f, 0.76f, 0.18f, 1.0f};
const glm::vec4 kGoldLight{1.00f, 0.88f, 0.45f, 1.0f};

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Signed distance to a rounded box of half size `half` and corner `r`.
float roundedBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Signed distance to a five-pointed star of outer radius `r` (inner radius ratio `inner`).
float starDistance(glm::vec2 p, float r, float inner) {
    // Fold into one of the ten half-spikes and measure against its edge.
    const float pi = 3.14159265f;
    float angle = std::atan2(p.x, p.y);  // 0 at the top point
    const float sector = 2.0f * pi / 5.0f;
    angle = std::fmod(angle + 100.0f * sector, sector);
    if (angle > sector * 0.5f) angle = sector - angle;
    const float len = glm::length(p);
    const glm::vec2 q(len * std::sin(angle), len * std::cos(angle));
    const glm::vec2 tip(0.0f, r);
    const glm::vec2 valley(r * inner * std::sin(sector * 0.5f), r * inner * std::cos(sector * 0.5f));
    const glm::vec2 edge = valley - tip;
    const glm::vec2 normal = glm::normalize(glm::vec2(edge.y, -edge.x));
    float d = glm::dot(q - tip, normal);
    return -d;
}

}  // namespace

std::shared_ptr<Sprite> CoinIcon() {
    return paintColours(96, 96, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        glm::vec4 c(0.0f);
        c = over(c, kGoldDark, inside(r - 0.96f, kSoft));
        c = over(c, kGold, inside(r - 0.84f, kSoft));
        c = over(c, kGoldDark, inside(std::abs(r - 0.60f) - 0.04f, kSoft));
        // A shine on the upper left of the face.
        const float shine = glm::length(glm::vec2(x + 0.32f, y - 0.34f));
        c = over(c, kGoldLight, 0.8f * inside(shine - 0.20f, 0.10f));
        return c;
    });
}

std::shared_ptr<Sprite> StarIcon(bool lit) {
    return paintColours(96, 96, [lit](float x, float y) {
        const glm::vec2 p(x, y + 0.06f);
        glm::vec4 c(0.0f);
        const glm::vec4 rim = lit ? kGoldDark : glm::vec4(0.55f, 0.62f, 0.70f, 1.0f);
        const glm::vec4 face = lit ? kGold : glm::vec4(0.80f, 0.85f, 0.90f, 1.0f);
        c = over(c, rim, inside(starDistance(p, 1.0f, 0.48f), kSoft));
        c = over(c, face, inside(starDistance(p, 0.80f, 0.48f), kSoft));
        if (lit) c = over(c, kGoldLight, 0.7f * inside(starDistance(p * 1.0f + glm::vec2(0.08f, -0.10f), 0.40f, 0.48f), 0.08f));
        return c;
    });
}

std::shared_ptr<Sprite> VideoIcon() {
    return paint(96, 96, [](float x, float y) {
        const float screen = roundedBox({x, y}, {0.92f, 0.66f}, 0.22f);
        // The play triangle, pointing right, cut out of the screen.
        const glm::vec2 p(x + 0.06f, y);
        const float triangle = std::max({-p.x - 0.26f, 0.55f * p.x + 0.92f * std::abs(p.y) - 0.26f});
        return inside(screen, kSoft) * (1.0f - inside(triangle, kSoft));
    });
}

std::shared_ptr<Sprite> LockIcon() {
    return paint(96, 96, [](float x, float y) {
        const float body = roundedBox({x, y + 0.30f}, {0.70f, 0.55f}, 0.16f);
        const float shackle = std::abs(std::sqrt(x * x + (y - 0.28f) * (y - 0.28f)) - 0.42f) - 0.12f;
        const float arch = y > 0.28f ? shackle : std::max(shackle, std::abs(x) - 0.54f);
        const float keyhole = std::min(glm::length(glm::vec2(x, y + 0.18f)) - 0.14f,
                                       roundedBox({x, y + 0.42f}, {0.06f, 0.20f}, 0.05f));
        return std::max(inside(body, kSoft), inside(arch, kSoft)) * (1.0f - inside(keyhole, kSoft));
    });
}

std::shared_ptr<Sprite> CloseIcon() {
    return paint(64, 64, [](float x, float y) {
        const glm::vec2 p(x, y);
        const float d = std::min(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}), segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}));
        return inside(d - 0.16f, kSoft);
    });
}

HeadCoinController* CoinCounter(Transform* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* plate = placedElement("CoinCounter", parent, position, size);
    fillShape(plate, {kInk.r, kInk.g, kInk.b, 0.78f});
    const float icon = size.y * 0.86f;
    GameObject* coin = placedElement("Coin", plate->transform(), {-size.x * 0.5f + icon * 0.5f + 6.0f, 0.0f}, {icon, icon});
    picture(coin, CoinIcon());
    const float textLeft = icon + 12.0f;
    Text* number = codeLabel("Number", plate->transform(), size.y * 0.56f,
                             {textLeft * 0.5f, 0.0f}, {size.x - textLeft - 10.0f, size.y}, kWhite);
    HeadCoinController* counter = plate->AddComponent<HeadCoinController>();
    counter->coinNum = number;
    counter->coinIcon = coin;
    return counter;
}

std::shared_ptr<Sprite> GlintIcon() {
    return paint(96, 96, [](float x, float y) {
        // Two thin crossed diamonds with a soft glow at the centre.
        const float ax = std::abs(x), ay = std::abs(y);
        const float cross = std::min(ax * 5.0f + ay, ay * 5.0f + ax) - 1.0f;
        const float glow = glm::length(glm::vec2(x, y)) - 0.28f;
        return std::max(inside(cross, 0.08f), 0.85f * inside(glow, 0.25f));
    });
}

Button* CloseButton(Transform* parent, glm::vec2 position, std::function<void()> onClick, float size) {
    GameObject* object = placedElement("Close", parent, position, {size, size});
    Image* disc = fillShape(object, kInk, ImageShape::Circle);
    disc->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = disc;
    button->onClick = std::move(onClick);
    GameObject* cross = placedElement("Cross", object->transform(), {0.0f, 0.0f}, {size * 0.5f, size * 0.5f});
    picture(cross, CloseIcon());
    return button;
}

namespace {

// A switch picture crossed out: a slash from top left to bottom right, with a gap cut round it.
float crossedOut(float cover, glm::vec2 p, bool on) {
    if (on) return cover;
    const float slash = segment(p, {-0.8f, 0.8f}, {0.8f, -0.8f});
    return std::max(cover * (1.0f - inside(slash - 0.22f, kSoft)), inside(slash - 0.10f, kSoft));
}

}  // namespace

std::shared_ptr<Sprite> MusicIcon(bool on) {
    return paint(96, 96, [on](float x, float y) {
        const glm::vec2 p(x, y);
        // Two note heads joined by their stems and a beam.
        const float heads = std::min(glm::length((p - glm::vec2(-0.42f, -0.52f)) * glm::vec2(1.0f, 1.35f)) - 0.24f,
                                     glm::length((p - glm::vec2(0.42f, -0.36f)) * glm::vec2(1.0f, 1.35f)) - 0.24f);
        const float stems = std::min(segment(p, {-0.22f, -0.50f}, {-0.22f, 0.62f}), segment(p, {0.62f, -0.34f}, {0.62f, 0.78f})) - 0.07f;
        const float beam = segment(p, {-0.22f, 0.58f}, {0.62f, 0.74f}) - 0.12f;
        return crossedOut(inside(std::min({heads, stems, beam}), kSoft), p, on);
    });
}

std::shared_ptr<Sprite> VibrateIcon(bool on) {
    return paint(96, 96, [on](float x, float y) {
        const glm::vec2 p(x, y);
        // The phone's outline with its screen cut out, and two buzz marks on each side when on.
        const float body = std::abs(roundedBox(p, {0.30f, 0.62f}, 0.10f) + 0.04f) - 0.06f;
        float cover = inside(body, kSoft);
        if (on)
            for (float side : {-1.0f, 1.0f})
                for (float at : {0.50f, 0.70f}) {
                    const float mark = segment(p, {side * at, -0.30f}, {side * at, 0.30f}) - 0.06f;
                    cover = std::max(cover, inside(mark, kSoft));
                }
        return crossedOut(cover, p, on);
    });
}

std::shared_ptr<Sprite> CoinPileIcon(int kind) {
    // Stacks as (centre x, coins), back to front, in units where the height spans -1..1.
    struct Stack {
        float x;
        int coins;
    };
    static const std::vector<std::vector<Stack>> kHeaps = {
        {{0.0f, 3}},
        {{-0.36f, 3}, {0.36f, 5}},
        {{-0.62f, 3}, {0.62f, 4}, {0.0f, 6}},
        {{-0.80f, 4}, {0.80f, 5}, {-0.28f, 7}, {0.28f, 8}},
    };
    const std::vector<Stack>& heap = kHeaps[size_t(std::clamp(kind, 0, 3))];
    constexpr int width = 200, height = 150;
    constexpr float aspect = float(width) / float(height);
    constexpr float rx = 0.40f, ry = 0.17f, step = 0.17f, base = -0.72f;
    return paintColours(width, height, [&heap, aspect](float x, float y) {
        const glm::vec2 p(x * aspect, y);
        glm::vec4 c(0.0f);
        auto ellipse = [&p](glm::vec2 centre, float a, float b) {
            const glm::vec2 q = (p - centre) / glm::vec2(a, b);
            return (glm::length(q) - 1.0f) * b;  // near enough a distance for the soft edge
        };
        for (const Stack& stack : heap)
            for (int i = 0; i < stack.coins; ++i) {
                const glm::vec2 centre(stack.x, base + float(i) * step);
                c = over(c, kGoldDark, inside(ellipse(centre - glm::vec2(0.0f, 0.07f), rx, ry), kSoft));
                c = over(c, kGold, inside(ellipse(centre, rx, ry), kSoft));
                if (i + 1 == stack.coins) {
                    c = over(c, kGoldDark, inside(std::abs(ellipse(centre, rx * 0.66f, ry * 0.66f)) - 0.012f, kSoft * 0.5f));
                    c = over(c, kGoldLight, 0.8f * inside(ellipse(centre + glm::vec2(-0.14f, 0.05f), 0.10f, 0.04f), 0.04f));
                }
            }
        return c;
    });
}

std::shared_ptr<Sprite> TickIcon() {
    return paint(64, 64, [](float x, float y) {
        const glm::vec2 p(x, y);
        const float d = std::min(segment(p, {-0.62f, 0.02f}, {-0.18f, -0.46f}), segment(p, {-0.18f, -0.46f}, {0.64f, 0.50f}));
        return inside(d - 0.15f, kSoft);
    });
}

std::shared_ptr<Sprite> SectorFrameIcon(glm::vec4 colour) {
    return paint(128, 128, [](float x, float y) {
        const float box = roundedBox({x, y}, {0.94f, 0.94f}, 0.24f);
        return inside(std::abs(box + 0.05f) - 0.05f, 0.02f);
    }, colour);
}

}  // namespace scenes

namespace scenes {

using namespace platform;

std::shared_ptr<Sprite> SkinCellFrame(int state) {
    const glm::vec4 plate = state == 0 ? glm::vec4(0.80f, 0.85f, 0.90f, 1.0f) : kWhite;
    const glm::vec4 rim = state == 2 ? kGold : state == 1 ? glm::vec4(0.62f, 0.78f, 0.98f, 1.0f)
                                                           : glm::vec4(0.55f, 0.62f, 0.70f, 1.0f);
    const float rimWidth = state == 2 ? 0.10f : 0.05f;
    // Painted small (a scene build paints all three) and shown over twice as big: the edges are
    // painted sharp, about a pixel wide, so they stay crisp when stretched.
    constexpr int kSize = 128;
    constexpr float soft = 2.0f / float(kSize);
    return paintColours(kSize, kSize, [=](float x, float y) {
        const glm::vec2 p(x, y);
        glm::vec4 c(0.0f);
        c = over(c, rim, inside(roundedBox(p, {0.98f, 0.98f}, 0.26f), soft));
        c = over(c, plate, inside(roundedBox(p, glm::vec2(0.98f - rimWidth), 0.26f - rimWidth), soft));
        if (state == 2) {
            // The skin in use carries a tick in its top right corner, clear of the round picture.
            const glm::vec2 badge(0.70f, 0.70f);
            c = over(c, kGoldDark, inside(glm::length(p - badge) - 0.20f, soft));
            const float tick = std::min(segment(p, badge + glm::vec2(-0.10f, 0.0f), badge + glm::vec2(-0.02f, -0.08f)),
                                        segment(p, badge + glm::vec2(-0.02f, -0.08f), badge + glm::vec2(0.11f, 0.09f)));
            c = over(c, kWhite, inside(tick - 0.035f, soft));
        }
        return c;
    });
}

}  // namespace scenes

namespace scenes {

using namespace platform;

std::shared_ptr<Sprite> GaugeRingIcon() {
    return paintColours(128, 128, [](float x, float y) {
        const float pi = 3.14159265f;
        const float r = std::sqrt(x * x + y * y);
        const float band = inside(std::abs(r - 0.86f) - 0.12f, 0.03f);
        // White beyond the ring too: drawn solid, its edge samples no dark fringe.
        if (band <= 0.0f) return glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        // Clockwise from the top, 0 .. 1 round the ring: the share a gauge must have filled
        // before this point shows. The ramp stops short of 0 so an empty gauge hides it all.
        float turn = std::atan2(x, y) / (2.0f * pi);
        if (turn < 0.0f) turn += 1.0f;
        const float ramp = 1.0f - 0.98f * turn;
        // The soft edge keeps its share of the ramp, so the rim stays smooth while it fills.
        return glm::vec4(1.0f, 1.0f, 1.0f, ramp * (band < 1.0f ? std::max(band, 0.35f) : 1.0f));
    });
}

std::shared_ptr<Sprite> SoftGlowIcon() {
    return paint(128, 128, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float rays = 0.5f + 0.5f * std::cos(std::atan2(y, x) * 8.0f);
        const float falloff = std::pow(std::clamp(1.25f * (1.0f - r), 0.0f, 1.0f), 1.5f);
        return falloff * (0.55f + 0.45f * rays);
    });
}

std::shared_ptr<Sprite> LightStreakIcon() {
    return paint(64, 128, [](float x, float y) {
        // Across the band, leaning right as it rises: a bright middle fading to both sides.
        const float across = x - 0.35f * y;
        const float d = std::abs(across) / 0.55f;
        const float ends = std::clamp((1.0f - std::abs(y)) / 0.15f, 0.0f, 1.0f);
        return std::clamp(1.0f - d, 0.0f, 1.0f) * std::clamp(1.0f - d, 0.0f, 1.0f) * 0.85f * ends;
    });
}

std::shared_ptr<Sprite> BubbleTailIcon() {
    return paint(64, 48, [](float x, float y) {
        // A triangle from the whole top edge to a point near the bottom; its top runs on under
        // the bubble it hangs from.
        const float side = (std::abs(x) * 1.8f - (y + 0.8f)) / std::sqrt(1.8f * 1.8f + 1.0f);
        return inside(side, 0.06f);
    });
}

std::shared_ptr<Sprite> HourglassIcon() {
    const glm::vec4 wood{0.55f, 0.33f, 0.16f, 1.0f};
    const glm::vec4 glass{0.86f, 0.94f, 1.0f, 1.0f};
    return paintColours(96, 96, [&](float x, float y) {
        const glm::vec2 p(x, y);
        glm::vec4 c(0.0f);
        // The two bulbs: their half width narrows to a waist in the middle.
        const float half = 0.10f + 0.42f * std::pow(std::min(std::abs(y) / 0.66f, 1.0f), 0.8f);
        const float bulb = std::max(std::abs(x) - half, std::abs(y) - 0.66f);
        c = over(c, kInk, inside(bulb - 0.08f, kSoft));
        c = over(c, glass, inside(bulb, kSoft));
        // Sand: the lower part of the top bulb and a heap in the bottom one, with the thin run
        // between them.
        const float topSand = std::max(bulb + 0.06f, -(0.34f - y));
        const float heap = std::max(bulb + 0.06f, y + 0.34f + 0.5f * std::abs(x));
        const float run = std::max(std::abs(x) - 0.03f, std::abs(y + 0.1f) - 0.25f);
        c = over(c, kGold, inside(std::min({topSand, heap, run}), kSoft));
        // The wooden ends.
        for (float end : {-0.76f, 0.76f}) c = over(c, wood, inside(roundedBox(p - glm::vec2(0.0f, end), {0.66f, 0.11f}, 0.06f), kSoft));
        return c;
    });
}

}  // namespace scenes
