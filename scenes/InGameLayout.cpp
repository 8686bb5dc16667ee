/*
 * Builds the level screen in code: the level display, the stage banner, the colour bar with its
 * two balls, the settings button, the progress displays, the cameras for interface balls, the shot
 * ball and the skin slots. Small painters make the pictures; the builders place objects and hand
 * references to the controllers' fields, and the controllers work from those. CreateInGamePage
 * returns its parts in InGamePageParts, and CreateSkinController later takes the ball models from
 * there and replaces them with slots, so the page and the shot must exist before it runs.
 * Interface balls are drawn by layer: a ball shows only if some camera's mask holds its layer.
 */
#include "scenes/InGameLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/AttactBallAnimation.hpp"
#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "platform/facilities/Log.hpp"
#include "hud/GameNumController.hpp"
#include "hud/InGamePage.hpp"
#include "hud/UIColorController.hpp"
#include "level/SkinController.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"
#include "services/I18n.hpp"

namespace scenes {
namespace {

using namespace platform;


// The loading screen's friendly palette.
const glm::vec4 kOrange{1.0f, 0.60f, 0.25f, 1.0f};
const glm::vec4 kMist{0.80f, 0.86f, 0.92f, 1.0f};
const glm::vec4 kSlate{0.55f, 0.64f, 0.75f, 1.0f};  // the boss still to come
const glm::vec4 kWarning{1.0f, 0.30f, 0.30f, 1.0f};

// Replaces the alpha instead of scaling it: a colour that is already half clear comes out at
// exactly `alpha`.
glm::vec4 faded(glm::vec4 colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// ---- Pictures, by the painter of UiKit ------------------------------------------------------------


float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    // `t` is how far along the segment the nearest point lies, 0 at `a` and 1 at `b`. The clamp
    // keeps it on the segment and so gives strokes round ends: for p (2, 0), a (0, 0), b (1, 0), t
    // is 2, clamped to 1, and the distance is 1. `a` and `b` must differ, or this divides zero by
    // zero.
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// A cog with eight rounded teeth and a hole.
std::shared_ptr<Sprite> gearPicture() {
    return paint(128, 128, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        float angle = std::atan2(y, x);
        // The cosine peaks eight times a turn, once for each tooth. The gain of 2.2 with the clamp
        // flattens tops and gaps: beyond a cosine of about 0.45 either way the value stays at 1 or
        // 0, so the outline sits at radius 0.90 or 0.70 with a short slope between.
        float tooth = std::clamp(std::cos(angle * 8.0f) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
        float outer = 0.70f + 0.20f * tooth;
        return inside(r - outer, 0.03f) * (1.0f - inside(r - 0.30f, 0.03f));
    });
}

// A tick mark.
std::shared_ptr<Sprite> tickPicture() {
    return paint(64, 64, [](float x, float y) {
        glm::vec2 p{x, y};
        // Two strokes sharing the corner (-0.15, -0.40); the smaller distance joins them into one
        // shape, and taking off 0.16 makes each stroke 0.32 thick. Y points up here, so the corner
        // is the tick's lowest point.
        float d = std::min(segmentDistance(p, {-0.55f, 0.02f}, {-0.15f, -0.40f}),
                           segmentDistance(p, {-0.15f, -0.40f}, {0.58f, 0.45f}));
        return inside(d - 0.16f, 0.06f);
    });
}

// Declared ahead because nodePicture uses it before its definition below.
float crownDistance(glm::vec2 p);

// A track node: a soft rim, a ring and a face; with a crown for the boss.
std::shared_ptr<Sprite> nodePicture(glm::vec4 ring, glm::vec4 face, bool crown) {
    return paintColours(96, 96, [=](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        // Painted from back to front as shrinking discs of radius 0.98, 0.90 and 0.70, so the ring
        // is just the part of its disc that the face leaves uncovered. Changing the order would
        // hide the inner layers.
        glm::vec4 c(0.0f);
        c = over(c, faded(kInk, 0.22f), inside(r - 0.98f, 0.04f));
        c = over(c, ring, inside(r - 0.90f, 0.04f));
        c = over(c, face, inside(r - 0.70f, 0.04f));
        // Dividing the point by 0.55 draws the crown at 55% size, about 0.34 to either side, well
        // within the face. Multiplying the distance by 0.55 brings it back to the node's units, so
        // the crown's edge is as soft as the discs' edges.
        if (crown) c = over(c, kWhite, inside(crownDistance(glm::vec2(x, y) / 0.55f) * 0.55f, 0.04f));
        return c;
    });
}

// A crown as a signed distance: a band with three points, a ball on each.
float crownDistance(glm::vec2 p) {
    // The band, as a box distance: x within 0.62 of the middle and y from -0.54 to -0.22. The
    // points start a little below its top edge, so no gap shows between them.
    float d = std::max(std::abs(p.x) - 0.62f, std::abs(p.y + 0.38f) - 0.16f);
    for (float cx : {-0.55f, 0.0f, 0.55f}) {
        // The middle point is taller than the outer two. Each triangle is 0.30 wide to either side
        // at y = -0.25 and narrows to nothing at `top`; for the middle one, halfway up at y =
        // 0.075, that leaves 0.15.
        const float top = cx == 0.0f ? 0.40f : 0.28f;
        // Inside the triangle from the band up to its point (scaled to be near a distance).
        float triangle = std::max(std::abs(p.x - cx) / 0.30f + (p.y + 0.25f) / (top + 0.25f) - 1.0f, -(p.y + 0.30f)) * 0.3f;
        // The smallest distance is the union of all the parts. The ball's centre is 0.06 above the
        // tip and its radius is 0.11, so it overlaps the tip and stays attached.
        d = std::min({d, triangle, glm::length(p - glm::vec2(cx, top + 0.06f)) - 0.11f});
    }
    return d;
}

// The edge of the screen glowing: clear in the middle, strong at the border.
std::shared_ptr<Sprite> edgeGlowPicture() {
    return paint(72, 128, [](float x, float y) {
        // The powers stand in the same ratio as the picture's sides, 16 to 9 against 128 to 72, so
        // the glow is about equally thick in pixels along both borders. High powers keep the
        // middle clear: at x = 0.5 the value is about 0.002, at x = 0.9 about 0.33. The clamp
        // stops it at 0.8, so the scene still shows through at the very border.
        float edge = std::max(std::pow(std::abs(x), 9.0f), std::pow(std::abs(y), 16.0f));
        return std::clamp(edge * 0.85f, 0.0f, 0.8f);
    }, kWarning);
}

// A round button: a soft rim, a white face and the picture on it in ink.
GameObject* roundButton(const char* name, Transform* parent, std::shared_ptr<Sprite> icon, std::function<void()> onClick) {
    // The root is only a holder and gets no size or place here; the caller has to place it.
    GameObject* root = element(name, parent);
    GameObject* rim = element("Rim", root->transform());
    place(rim, {0.5f, 0.5f}, {0.0f, -6.0f}, {132.0f, 132.0f});
    shape(rim, ImageShape::Circle, faded(kInk, 0.18f));
    GameObject* face = element("Face", root->transform());
    place(face, {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 128.0f});
    Image* faceImage = shape(face, ImageShape::Circle, faded(kWhite, 0.95f));
    // The face takes the touches and carries the Button, so the area that answers is the face's
    // 128 units, not the rim that hangs 6 units lower.
    faceImage->raycastTarget = true;
    GameObject* symbol = element("Icon", face->transform());
    place(symbol, {0.5f, 0.5f}, {0.0f, 0.0f}, {78.0f, 78.0f});
    picture(symbol, std::move(icon), kInk);
    Button* button = face->AddComponent<Button>();
    button->targetGraphic = faceImage;
    button->onClick = std::move(onClick);
    return root;
}

// A ball model of `diameter` canvas units: a holder (its local scale is the size, as the bar's
// shift needs) and the model that the skin slots colour.
GameObject* interfaceBall(const char* name, Transform* parent, float diameter, GameObject** model) {
    GameObject* holder = CreateInterfaceBallHolder(name, parent, diameter, InterfaceBallLayer());
    *model = GameObject::Create("Skin", holder->transform());
    (*model)->SetLayer(InterfaceBallLayer());
    (*model)->AddComponent<BallRenderer>();
    return holder;
}

// The level-number display at the top of the screen.
GameNumController* buildGameNum(Transform* canvas, float topShift) {
    GameObject* root = element("GameNumController", canvas);
    RectTransform* rect = place(root, {0.5f, 1.0f}, {0.0f, -topShift}, {1080.0f, 400.0f});
    // With the pivot on its top edge the display hangs down from `topShift` below the screen's
    // top, instead of being centred on that line. The offsets of the rows below are measured from
    // this edge.
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -topShift});
    GameNumController* controller = root->AddComponent<GameNumController>();

    // Behind the words, drawn first: the display's height, and up past the screen's top edge on
    // a tall screen. The win and fail pages' backdrops dim the scene below it.
    GameObject* plate = element("Plate", root->transform());
    // Anchored across the parent's top edge with a width delta of 0, so it is as wide as the
    // display. The pivot at its bottom, set kLevelDisplayHeight down, leaves 600 units of the
    // plate above the display's top, which covers a `topShift` of up to 600.
    RectTransform* plateRect = plate->GetComponent<RectTransform>();
    plateRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    plateRect->SetPivot({0.5f, 0.0f});
    plateRect->SetSizeDelta({0.0f, kLevelDisplayHeight + 600.0f});
    plateRect->SetAnchoredPosition({0.0f, -kLevelDisplayHeight});
    shape(plate, ImageShape::Rect, kWhite, 0.0f);
    plate->SetActive(false);
    controller->plate = plate;

    GameObject* stage = element("CurrentStage", root->transform());
    place(stage, {0.5f, 1.0f}, {0.0f, -120.0f}, {700.0f, 100.0f});
    controller->currentStage = label(stage, "", 76.0f, kInk);

    // White words on a deep coral pill: they read the same on the boss stage's dusk and the
    // animal stage's meadow.
    GameObject* badge = element("SpecialBadge", root->transform());
    // The badge, its words and the level dots share one row, 208 units down. The badge starts
    // hidden and the words start empty, so a new display shows only the dots there.
    place(badge, {0.5f, 1.0f}, {0.0f, -208.0f}, {560.0f, 84.0f});
    shape(badge, ImageShape::RoundedRect, kDeepCoral, 42.0f);
    badge->SetActive(false);
    controller->specialBadge = badge;
    GameObject* special = element("SpecialStage", root->transform());
    place(special, {0.5f, 1.0f}, {0.0f, -208.0f}, {540.0f, 80.0f});
    controller->specialStage = label(special, "", 52.0f, kWhite);

    GameObject* level = element("Level", root->transform());
    place(level, {0.5f, 1.0f}, {0.0f, -208.0f}, {420.0f, 80.0f});
    controller->level = level;
    std::shared_ptr<Sprite> tick = tickPicture();
    // With i = 0, 1, 2 the dots stand at x = -120, 0 and 120; the `i - 1` centres the row only for
    // three levels. Both lists are filled in level order, so one index means the same level in
    // each. The done dot is slightly larger than the undone one and covers it fully while it is
    // active.
    for (int i = 0; i < GameNumController::kLevelsPerStage; ++i) {
        const glm::vec2 at{float(i - 1) * 120.0f, 0.0f};
        GameObject* undone = element("Undone", level->transform());
        place(undone, {0.5f, 0.5f}, at, {56.0f, 56.0f});
        shape(undone, ImageShape::Circle, faded(kInk, 0.22f));
        GameObject* face = element("Face", undone->transform());
        place(face, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
        shape(face, ImageShape::Circle, kWhite);
        GameObject* done = element("Done", level->transform());
        place(done, {0.5f, 0.5f}, at, {60.0f, 60.0f});
        shape(done, ImageShape::Circle, kMint);
        GameObject* mark = element("Tick", done->transform());
        place(mark, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
        picture(mark, tick);
        controller->undoneLevelLst.push_back(undone);
        controller->doneLevelLst.push_back(done);
    }
    // Made after the dots so that it draws over them, and at 76 units it is wide enough to hide
    // the 60-unit done dot beneath.
    GameObject* current = element("CurrentLevel", level->transform());
    place(current, {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f});
    shape(current, ImageShape::Circle, kWhite);
    GameObject* currentFace = element("Face", current->transform());
    place(currentFace, {0.5f, 0.5f}, {0.0f, 0.0f}, {58.0f, 58.0f});
    shape(currentFace, ImageShape::Circle, kSunflower);
    controller->currentLevel = current;

    GameObject* down = element("Down", root->transform());
    place(down, {0.5f, 1.0f}, {-40.0f, -300.0f}, {620.0f, 44.0f});
    shape(down, ImageShape::RoundedRect, faded(kInk, 0.18f), 22.0f);
    controller->down = down;
    // Makes one fill over the bar's background. The size delta of -12 leaves a border of 6 on
    // every side, so the 620 x 44 bar gets a 608 x 32 fill, and the radius of 16 is half that
    // height for round ends. It starts empty.
    auto fill = [&](const char* name, glm::vec4 colour) {
        GameObject* object = element(name, down->transform());
        RectTransform* fillRect = object->GetComponent<RectTransform>();
        fillRect->StretchToParent();
        fillRect->SetSizeDelta({-12.0f, -12.0f});
        Image* image = shape(object, ImageShape::RoundedRect, colour, 16.0f);
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->fillOrigin = 0;
        image->fillAmount = 0.0f;
        return image;
    };
    // The two fills lie in the same place, so only one should be active at a time; the normal one
    // is at first.
    controller->normalUp = fill("NormalUp", kOrange);
    controller->animalUp = fill("AnimalUp", kMint);
    controller->animalUp->gameObject()->SetActive(false);
    // On the bar's background, so the win and fail pages' HideLevel takes it away with the bar.
    // Left-aligned a little past the bar's right end, so "100%" never touches the fill.
    GameObject* percent = element("Percent", down->transform());
    // The box spans x = 326 to 486 from the bar's middle and the bar ends at 310, which gives the
    // gap of 16.
    place(percent, {0.5f, 0.5f}, {406.0f, 0.0f}, {160.0f, 70.0f});
    controller->percentText = label(percent, "0%", 44.0f, kInk);
    controller->percentText->alignment = TextAnchor::MiddleLeft;
    // The words sit right over the model while its balls rain in: a light halo keeps them on
    // top of it to the eye, over balls as dark as their ink.
    for (Text* words : {controller->currentStage.get(), controller->percentText.get()}) {
        words->outlineColor = faded(kWhite, 0.9f);
        words->outlineWidth = 6.0f;
    }
    return controller;
}

// The stage banner: one pill for a boss stage (child 0), one for an animal stage (child 1).
GameObject* buildBanner(Transform* container) {
    GameObject* banner = element("SpecialStage", container);
    place(banner, {0.5f, 0.5f}, {0.0f, 470.0f}, {760.0f, 190.0f});
    struct Kind {
        const char* name;
        const char* words;
        glm::vec4 colour;
    };
    // The order of this list sets the child indices, so it must stay boss first, animal second.
    for (const Kind& kind : {Kind{"Boss", "boss stage", kCoral}, Kind{"Animal", "toy stage", kMint}}) {
        GameObject* pill = element(kind.name, banner->transform());
        pill->GetComponent<RectTransform>()->StretchToParent();
        GameObject* rim = element("Rim", pill->transform());
        place(rim, {0.5f, 0.5f}, {0.0f, -10.0f}, {760.0f, 190.0f});
        shape(rim, ImageShape::RoundedRect, faded(kInk, 0.20f), 95.0f);
        GameObject* face = element("Face", pill->transform());
        place(face, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 190.0f});
        shape(face, ImageShape::RoundedRect, kind.colour, 95.0f);
        GameObject* words = element("Text", pill->transform());
        place(words, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 150.0f});
        // The words are looked up once, when the banner is built, so the language has to be
        // settled before then.
        label(words, I18n::Instance().__("", kind.words, {}), 88.0f, kWhite);
    }
    // Only the banner is hidden; both pills stay active inside it. Showing it without switching
    // one of them off would draw the animal pill over the boss pill.
    banner->SetActive(false);
    return banner;
}

// Keeps an orthographic camera over the screen with one world unit a pixel.
class ScreenPixelCamera : public Behaviour {
public:
    // Awake places the camera before its first frame, and LateUpdate repeats it each frame, so a
    // changed screen size is picked up without any event.
    void LateUpdate() override { follow(); }
    void Awake() override { follow(); }

private:
    void follow() {
        Camera* camera = gameObject()->GetComponent<Camera>();
        if (!camera) return;
        const float w = float(Screen::width()), h = float(Screen::height());
        // Centred on the screen with half its height as the orthographic size, so world x and y
        // equal pixels counted from the lower left corner. On a 1080 x 1920 screen the camera
        // stands at (540, 960) with size 960.
        transform()->localPosition = {w * 0.5f, h * 0.5f, 1000.0f};
        camera->orthographicSize = h * 0.5f;
    }
};

}  // namespace

FinishStagePercentController* CreateFinishStagePercent(Transform* parent) {
    constexpr float kTrack = 700.0f;
    GameObject* root = element("FinishStagePercent", parent);
    place(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kTrack + 120.0f, 140.0f});
    auto* track = root->AddComponent<FinishStagePercentController>();
    GameObject* back = element("Track", root->transform());
    place(back, {0.5f, 0.5f}, {0.0f, 0.0f}, {kTrack, 30.0f});
    shape(back, ImageShape::RoundedRect, faded(kInk, 0.18f), 15.0f);
    GameObject* fill = element("CurrentPercent", back->transform());
    RectTransform* fillRect = fill->GetComponent<RectTransform>();
    fillRect->StretchToParent();
    fillRect->SetSizeDelta({-8.0f, -8.0f});
    Image* fillImage = shape(fill, ImageShape::RoundedRect, kOrange, 11.0f);
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    track->currentPercent = fillImage;
    // Entry 0 of each list is the look a node is built with. The sprites are painted once and
    // shared by the nodes, so the controller can change a node's state by swapping its sprite.
    track->normalSpriteLst = {nodePicture(kWhite, kMist, false), nodePicture(kWhite, kSunflower, false),
                              nodePicture(kWhite, kMint, false)};
    track->bossSpriteLst = {nodePicture(kWhite, kSlate, true), nodePicture(kWhite, kCoral, true)};
    std::shared_ptr<Sprite> tick = tickPicture();
    // Starts at 1 and stops before kStagesPerBoss, because the last stage is the boss, made
    // separately below. Node 1 is therefore entry 0 of normalStageLst.
    for (int node = 1; node < FinishStagePercentController::kStagesPerBoss; ++node) {
        GameObject* object = element("NormalStage", root->transform());
        place(object, {0.5f, 0.5f}, {kTrack * (FinishStagePercentController::FillAt(node) - 0.5f), 0.0f}, {80.0f, 80.0f});
        Image* image = picture(object, track->normalSpriteLst[0]);
        GameObject* mark = element("Tick", object->transform());
        place(mark, {0.5f, 0.5f}, {0.0f, 0.0f}, {46.0f, 46.0f});
        picture(mark, tick);
        mark->SetActive(false);
        track->normalStageLst.push_back(image);
    }
    GameObject* boss = element("BossStage", root->transform());
    place(boss, {0.5f, 0.5f}, {kTrack * 0.5f, 0.0f}, {110.0f, 110.0f});
    track->bossStage = picture(boss, track->bossSpriteLst[0]);
    return track;
}

// Two pictures of the same size lie on each other: the root's own image is the empty animal, and
// the child above it is revealed upwards by its fill amount. Both are built without a sprite; the
// lists at the end supply them, and one index means the same animal in both lists. The display is
// returned hidden, unlike the stage track.
FinishAnimalPercentController* CreateFinishAnimalPercent(Transform* parent) {
    GameObject* root = element("FinishAnimalPercent", parent);
    place(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {256.0f, 256.0f});
    Image* empty = root->AddComponent<Image>();
    empty->raycastTarget = false;
    empty->color = faded(kWhite, 0.9f);
    auto* display = root->AddComponent<FinishAnimalPercentController>();
    display->thisAnimalBg = empty;
    GameObject* in = element("ThisAnimalIn", root->transform());
    place(in, {0.5f, 0.5f}, {0.0f, 0.0f}, {256.0f, 256.0f});
    Image* filled = picture(in, nullptr);
    filled->type = ImageType::Filled;
    filled->fillMethod = FillMethod::Vertical;  // the animal fills from its feet up
    filled->fillOrigin = 0;
    display->thisAnimalIn = filled;
    // Under the picture, right over the model and whatever the page dims it with: a pale plate
    // keeps the count readable over balls of any colour.
    GameObject* plate = element("PercentPlate", root->transform());
    place(plate, {0.5f, 0.5f}, {0.0f, -170.0f}, {220.0f, 90.0f});
    shape(plate, ImageShape::RoundedRect, faded(kWhite, 0.9f), 45.0f);
    GameObject* words = element("Percent", plate->transform());
    place(words, {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 80.0f});
    display->percent = label(words, "0%", 60.0f, kInk);
    GameObject* badge = element("Logo", root->transform());
    place(badge, {0.5f, 0.5f}, {110.0f, 110.0f}, {96.0f, 96.0f});
    picture(badge, nodePicture(kWhite, kMint, false));
    GameObject* mark = element("Tick", badge->transform());
    place(mark, {0.5f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f});
    picture(mark, tickPicture());
    badge->SetActive(false);
    display->logo = badge;

    // In the animal table's order; an animal whose picture cannot be read keeps an empty entry
    // (named in the log once), so only its own display stays hidden.
    for (int id : ApplicationModel::AnimalIdLst) {
        display->animalBgSpriteLst.push_back(ApplicationModel::GetPhotoById(id, true));
        display->animalInSpriteLst.push_back(ApplicationModel::GetPhotoById(id, false));
    }
    root->SetActive(false);
    return display;
}

// Both displays are built at the parent's centre and then moved to their own heights. The two
// references are outputs, and whatever they held before is replaced.
void CreateFinishDisplays(Transform* parent, float stageY, float animalY, ObjectRef<FinishStagePercentController>& stage,
                          ObjectRef<FinishAnimalPercentController>& animal) {
    FinishStagePercentController* track = CreateFinishStagePercent(parent);
    track->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, stageY});
    FinishAnimalPercentController* completion = CreateFinishAnimalPercent(parent);
    completion->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, animalY});
    stage = track;
    animal = completion;
}

// Balls and their camera ask for the layer in separate calls, so they match only as long as
// AddLayer gives the same index for the same name.
int InterfaceBallLayer() { return Layers::AddLayer(kInterfaceBallLayer); }

// A separate layer lets a page's balls have their own camera. That camera must be given this layer
// explicitly, because a negative one selects InterfaceBallLayer.
int PageBallLayer() { return Layers::AddLayer(kPageBallLayer); }

GameObject* CreateInterfaceBallHolder(const char* name, Transform* parent, float diameter, int layer) {
    GameObject* holder = GameObject::Create(name, parent);
    holder->SetLayer(layer);
    // Everything under the holder is scaled by the diameter, so a child's offset of 0.5 in the
    // 190-unit ball is 95 canvas units. The layer is set on the holder alone here; a model put in
    // it needs its own, as interfaceBall does.
    holder->transform()->localScale = glm::vec3(diameter);
    return holder;
}

InGamePageParts CreateInGamePage(Transform* canvas) {
    InGamePageParts parts;
    // Read once from the screen's size at build time and used for both the level display and the
    // settings button, so the two move down together.
    const float topShift = TallScreenTopShift(Screen::width(), Screen::height());

    // Created before the page under the same canvas, so the page's pictures draw over it. It is a
    // sibling of the page, not a child, and is shown and hidden apart from the container.
    parts.gameNum = buildGameNum(canvas, topShift);
    parts.gameNum->gameObject()->SetActive(false);

    GameObject* root = element("InGamePage", canvas);
    root->GetComponent<RectTransform>()->StretchToParent();
    GameObject* container = element("Container", root->transform());
    container->GetComponent<RectTransform>()->StretchToParent();

    GameObject* danger = element("BallDanger", container->transform());
    danger->GetComponent<RectTransform>()->StretchToParent();
    Image* dangerImage = picture(danger, edgeGlowPicture());
    danger->SetActive(false);

    GameObject* banner = buildBanner(container->transform());

    // The colour bar along the bottom: the next ball on the left, the current ball in the middle
    // on a soft tray, the shots left on the right.
    GameObject* bar = element("ColorBar", container->transform());
    // A thin strip on the screen's bottom edge that only serves as an origin: the children's y
    // offsets are in effect heights above that edge.
    place(bar, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 10.0f});
    GameObject* tray = element("Tray", bar->transform());
    // Spans x = -440 to 320, enough to hold the next ball's ring, which starts at -364, and the
    // count's box, which ends at 305.
    place(tray, {0.5f, 0.5f}, {-60.0f, 255.0f}, {760.0f, 250.0f});
    shape(tray, ImageShape::RoundedRect, faded(kWhite, 0.55f), 125.0f);
    GameObject* glow = element("CurrentEff", bar->transform());
    place(glow, {0.5f, 0.5f}, {0.0f, 250.0f}, {250.0f, 250.0f});
    shape(glow, ImageShape::Circle, faded(kSunflower, 0.35f));
    GameObject* nextRing = element("NextRing", bar->transform());
    place(nextRing, {0.5f, 0.5f}, {-289.0f, 260.0f}, {150.0f, 150.0f});
    shape(nextRing, ImageShape::Circle, faded(kMist, 0.9f));
    GameObject* count = element("BallNum", bar->transform());
    place(count, {0.5f, 0.5f}, {205.0f, 250.0f}, {200.0f, 110.0f});
    Text* countText = label(count, "", 76.0f, kInk);
    countText->alignment = TextAnchor::MiddleLeft;
    GameObject* current = interfaceBall("CurrentBall", bar->transform(), 190.0f, &parts.currentSkin);
    GameObject* next = interfaceBall("NextBall", bar->transform(), 120.0f, &parts.nextSkin);
    // The balls take their places from UIColorController's constants, while the glow and the ring
    // behind them use the offsets written above. A change to a constant needs the matching offset
    // changed too.
    current->transform()->localPosition = UIColorController::kCurrentBallPos;
    next->transform()->localPosition = UIColorController::kNextBallPos;
    parts.colorBar = bar->AddComponent<UIColorController>();
    parts.colorBar->currentBall = current;
    parts.colorBar->nextBall = next;
    parts.colorBar->ballNumText = countText;
    parts.colorBar->currentEffGo = glow;

    // The page component sits on the root, which stays active, while `container` holds what is
    // seen. That way the page can hide its whole content without switching itself off.
    InGamePage* page = root->AddComponent<InGamePage>();
    page->container = container;
    page->colorBar = parts.colorBar;
    page->ballDanger = dangerImage;
    page->specialStage = banner;
    parts.page = page;

    // Made after the page component because the click handler is bound to it.
    parts.settingButton =
        roundButton("SettingButton", container->transform(), gearPicture(), OnClick(page, &InGamePage::OnSettingBtnClick));
    // 120 units below the shifted top edge, the same height as the stage name in the level
    // display.
    place(parts.settingButton, {0.0f, 1.0f}, {100.0f, -120.0f - topShift}, {132.0f, 132.0f});

    container->SetActive(false);
    return parts;
}

// Returns a camera that draws only one layer of balls into the interface. It has no parent, so its
// world position is the pixel position that ScreenPixelCamera sets.
Camera* CreateInterfaceBallCamera(int interfaceOrder, int layer) {
    GameObject* object = GameObject::Create("InterfaceBallCamera");
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    // From its height of z = 1000 the camera sees z = 999 down to -1000, so balls near z = 0 have
    // ample depth on both sides.
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 2000.0f;
    // Only depth is cleared, so the interface drawn earlier stays visible around the balls and
    // cannot cut into them.
    camera->clearFlags = CameraClearFlags::Depth;
    // The mask has one bit for each layer: layer 8, for example, gives 256.
    camera->cullingMask = 1 << (layer < 0 ? InterfaceBallLayer() : layer);
    camera->drawInInterface = true;
    camera->interfaceOrder = interfaceOrder;
    camera->depth = 10.0f;
    object->AddComponent<ScreenPixelCamera>();
    return camera;
}

AttactBallAnimation* CreateAttactBall(Transform* mainCamera, GameObject* modelBall) {
    // A child of the main camera, so the shot's start position is in the camera's space and
    // follows the view.
    GameObject* object = GameObject::Create("AttactBallAnimation", mainCamera);
    AttactBallAnimation* shot = object->AddComponent<AttactBallAnimation>();
    // Low in the middle of the view, a little in front of the camera, where the bar's ball is.
    shot->startPos = {0.0f, -1.6f, -4.0f};
    shot->animalBallExample = modelBall;
    // A plain ball that stands in until CreateSkinController removes it and puts a skin slot in
    // its place.
    GameObject* skin = GameObject::Create("Skin", object->transform());
    skin->AddComponent<BallRenderer>();
    skin->SetActive(false);
    shot->thisSkin = skin;
    // Has no parent, so a burst stays where it was set off instead of moving with the camera. With
    // playOnEnable set, switching the object on is what starts it, so it is left off here.
    GameObject* pop = GameObject::Create("PS_BubblePop");
    ParticleBurst* burst = pop->AddComponent<ParticleBurst>();
    burst->count = 18;
    burst->speed = 1.6f;
    burst->lifetime = 0.45f;
    burst->size = 0.07f;
    burst->playOnEnable = true;
    pop->SetActive(false);
    shot->pS_BubblePop = burst;
    return shot;
}

SkinController* CreateSkinController(AttactBallAnimation* shot, const InGamePageParts& page, GameObject* reviveBall) {
    // A plain model left beside a skin's instance would be drawn with it.
    auto retire = [](GameObject* plain) {
        if (!plain) return;
        // Switched off before the destroy, so it is not drawn beside the new skin whenever the
        // removal takes effect.
        plain->SetActive(false);
        GameObject::Destroy(plain);
    };
    auto holderOf = [](GameObject* model) -> GameObject* {
        Transform* parent = model ? model->transform()->Parent() : nullptr;
        return parent ? parent->GetGameObject() : nullptr;
    };
    // Stays null without a shot, and slot 0 is then null as well.
    GameObject* shotSlot = nullptr;
    if (shot) {
        shotSlot = GameObject::Create("SkinSlot", shot->transform());
        // A new object does not take over the shot's layer by itself here, so it is copied to keep
        // the skin visible to the same camera as the shot.
        shotSlot->SetLayer(shot->gameObject()->Layer());
        retire(shot->thisSkin.get());
        shot->thisSkin = nullptr;  // each launch takes slot 0's instance
    }
    // The holders are reached through the models' parents, so they must be found before the models
    // are retired. Afterwards the skin pointers in `page` refer to destroyed objects and must not
    // be used again.
    GameObject* currentHolder = holderOf(page.currentSkin);
    GameObject* nextHolder = holderOf(page.nextSkin);
    retire(page.currentSkin);
    retire(page.nextSkin);

    GameObject* object = GameObject::Create("SkinController");
    SkinController* skins = object->AddComponent<SkinController>();
    level::SetUpSkinController(*skins, GetFacilities().resources);
    // The order is fixed: 0 the shot, 1 the current ball, 2 the next ball, 3 the revive ball. A
    // missing part keeps its place as a null entry, so the other indices do not shift.
    skins->skinParentLst = {shotSlot, currentHolder, nextHolder, reviveBall};

    return skins;
}

}  // namespace scenes
