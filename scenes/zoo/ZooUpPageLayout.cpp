// The upgrade page's layout: a deep blue panel that slides up from the bottom of the screen, low
// enough to leave the enclosure in the middle of the screen in view: the animal's picture on its
// top edge with its name beside it and the way back, then the zoo button and the animal button
// side by side; the balance and the star counter stay at the
// top, where the collection page keeps them. The star flight's icons fly over the pages.
#include "scenes/zoo/ZooLayouts.hpp"

#include <algorithm>
#include <cmath>

#include "menus/kit/HeadCoinController.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Icons.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"
#include "zoo/FlyStarAnimation.hpp"
#include "zoo/FlyStarPool.hpp"
#include "zoo/StarAddController.hpp"
#include "zoo/ZooUpPage.hpp"

namespace scenes {

using namespace platform;

// (Named: the unity build puts this file beside others with helpers of the same names.)
namespace look {

constexpr float kPanelHeight = 720.0f;
constexpr glm::vec2 kButtonSize{470.0f, 300.0f};
constexpr float kButtonY = 380.0f;   // the buttons' centres above the panel's foot
constexpr float kButtonX = 250.0f;   // and either side of the middle
const glm::vec4 kPanel{0.12f, 0.20f, 0.36f, 1.0f};
const glm::vec4 kFinish{0.45f, 0.30f, 0.72f, 1.0f};  // a level at its top, both buttons

// Puts `object` `position` from the middle of its parent's foot (the panel's children stand on it).
GameObject* onFoot(GameObject* object, glm::vec2 position) {
    RectTransform* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition(position);
    return object;
}

// A button's picture in `colour`, painted at the button's own shape so its corners stay round:
// a rounded face over a deeper lip at its foot, as a key that can be pressed.
std::shared_ptr<Sprite> buttonPicture(glm::vec4 colour) {
    constexpr int kWidth = 235, kHeight = 150;  // half the button's size: the painter's edges stay soft
    const glm::vec4 lip(glm::vec3(colour) * 0.72f, 1.0f);
    return paintColours(kWidth, kHeight, [colour, lip](float x, float y) {
        const glm::vec2 p(x * kWidth * 0.5f, y * kHeight * 0.5f);
        auto box = [](glm::vec2 q, glm::vec2 half, float r) {
            const glm::vec2 d = glm::abs(q) - (half - glm::vec2(r));
            return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r;
        };
        const glm::vec2 half(kWidth * 0.5f - 1.0f, kHeight * 0.5f - 1.0f);
        glm::vec4 c = over(glm::vec4(0.0f), lip, inside(box(p, half, 28.0f), 1.2f));
        c = over(c, colour, inside(box(p - glm::vec2(0.0f, 5.0f), half - glm::vec2(0.0f, 5.0f), 26.0f), 1.2f));
        return c;
    });
}

// The tap hand: a white glove with its finger up, its fingertip at the top of the picture.
std::shared_ptr<Sprite> tapHandPicture() {
    return paintColours(128, 128, [](float x, float y) {
        auto capsule = [](glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
            const glm::vec2 pa = p - a, ba = b - a;
            const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
            return glm::length(pa - ba * h) - r;
        };
        const glm::vec2 p(x, y);
        const float finger = capsule(p, {-0.18f, 0.70f}, {-0.18f, -0.10f}, 0.17f);
        const float palm = capsule(p, {0.05f, -0.25f}, {0.05f, -0.45f}, 0.42f);
        const float thumb = capsule(p, {-0.42f, -0.10f}, {-0.62f, 0.12f}, 0.12f);
        const float hand = std::min({finger, palm, thumb});
        glm::vec4 c = over(glm::vec4(0.0f), kInk, inside(hand - 0.07f, 0.04f));
        return over(c, kWhite, inside(hand, 0.04f));
    });
}

// An icon and a number written by the page beside it, the pair `width` wide centred at `position`.
// The number's size keeps the largest of the table's star grants ("+3530") on one line.
Text* iconRow(const char* name, Transform* parent, glm::vec2 position, float width, std::shared_ptr<Sprite> icon,
              float iconSize, GameObject** iconObject) {
    GameObject* row = placedElement(name, parent, position, {width, 70.0f});
    GameObject* picture = placedElement("Icon", row->transform(), {-width * 0.5f + iconSize * 0.5f, 0.0f}, {iconSize, iconSize});
    scenes::picture(picture, std::move(icon));
    if (iconObject) *iconObject = picture;
    const float numberWidth = width - iconSize - 8.0f;
    Text* number = codeLabel("Number", row->transform(), 44.0f, {width * 0.5f - numberWidth * 0.5f, 0.0f},
                             {numberWidth, 70.0f}, kWhite);
    number->alignment = TextAnchor::MiddleLeft;
    return number;
}

// A level bar: the level's words over a thin track with its fill, the group shown as one.
GameObject* progressGroup(Transform* parent, float y, Text** levelText, Image** fill) {
    GameObject* group = placedElement("Progress", parent, {0.0f, y}, {420.0f, 80.0f});
    *levelText = codeLabel("Level", group->transform(), 40.0f, {0.0f, 18.0f}, {420.0f, 52.0f}, kWhite);
    GameObject* track = placedElement("Track", group->transform(), {0.0f, -20.0f}, {380.0f, 22.0f});
    fillShape(track, {0.0f, 0.0f, 0.0f, 0.30f});
    GameObject* fillObject = placedElement("Fill", track->transform());
    fillObject->GetComponent<RectTransform>()->StretchToParent();
    *fill = shape(fillObject, ImageShape::RoundedRect, kSunflower, 11.0f);
    (*fill)->type = ImageType::Filled;
    (*fill)->fillMethod = FillMethod::Horizontal;
    (*fill)->fillOrigin = 0;
    (*fill)->fillAmount = 0.0f;
    return group;
}

// A marker over a button's middle: a pill of `colour` with translated words.
GameObject* markerPill(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                       const char* key) {
    GameObject* pill = placedElement(name, parent, position, size);
    fillShape(pill, colour);
    translatedLabel("Label", pill->transform(), key, 46.0f, {0.0f, 0.0f}, size - glm::vec2(24.0f, 10.0f), inkFor(colour));
    return pill;
}

// The top level's marker: it covers the whole face of its button in the finish picture, with the
// words on a white pill in the middle.
GameObject* finishMarker(Transform* button, std::shared_ptr<Sprite> finish) {
    GameObject* cover = placedElement("Finish", button, {0.0f, 0.0f}, kButtonSize);
    picture(cover, std::move(finish));
    markerPill("Pill", cover->transform(), {0.0f, 0.0f}, {400.0f, 96.0f}, kWhite, "Max level");
    return cover;
}

Button* bigButton(const char* name, Transform* parent, std::shared_ptr<Sprite> picture, std::function<void()> onClick) {
    GameObject* object = placedElement(name, parent, {0.0f, 0.0f}, kButtonSize);
    Image* image = scenes::picture(object, std::move(picture));
    image->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    // Its picture shows its state (top level, no animal yet): the button is not greyed over it.
    button->disabledColor = kWhite;
    button->onClick = std::move(onClick);
    return button;
}

// One of the page's two buttons standing on the panel at `x`, with its level bar at `barY` (a
// group the page shows and hides as one).
struct UpButton {
    Button* button = nullptr;
    Transform* face = nullptr;
    GameObject* group = nullptr;
    Text* level = nullptr;
    Image* fill = nullptr;
};
UpButton upButton(const char* name, Transform* panel, float x, std::shared_ptr<Sprite> picture,
                  std::function<void()> onClick, float barY) {
    UpButton made;
    made.button = bigButton(name, panel, std::move(picture), std::move(onClick));
    onFoot(made.button->gameObject(), {x, kButtonY});
    made.face = made.button->transform();
    made.group = progressGroup(made.face, barY, &made.level, &made.fill);
    return made;
}

// The star flight on the popups' canvas, over the pages: the pool of star icons centred on the
// screen, with the flight on the same element.
FlyStarAnimation* buildStarFlight(ZooBuild& build) {
    GameObject* canvas = build.popupCanvas ? build.popupCanvas : build.pagesCanvas;
    GameObject* object = stretched("FlyStars", canvas->transform());
    FlyStarPool* pool = object->AddComponent<FlyStarPool>();
    std::shared_ptr<Sprite> star = StarIcon();
    pool->pooledObject = [star](Transform* parent) {
        GameObject* icon = placedElement("FlyStar", parent, {0.0f, 0.0f}, {84.0f, 84.0f});
        picture(icon, star);
        return icon;
    };
    FlyStarAnimation* flight = object->AddComponent<FlyStarAnimation>();
    flight->zooCamera = build.zooCamera;
    return flight;
}

// Anchors `object` at the top of its parent, its pivot `pivotX` across, `position` from there.
void pinTop(GameObject* object, float anchorX, float pivotX, glm::vec2 position) {
    RectTransform* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors({anchorX, 1.0f}, {anchorX, 1.0f});
    rect->SetPivot({pivotX, 0.5f});
    rect->SetAnchoredPosition(position);
}

}  // namespace look


ZooUpPage* BuildZooUpPage(ZooBuild& build) {
    if (!build.pagesCanvas) return nullptr;
    GameObject* c = nullptr;
    ZooUpPage* page = pageRoot<ZooUpPage>("ZooUpPage", build.pagesCanvas->transform(), &c);
    const float top = TallScreenTopShift(Screen::width(), Screen::height());

    // The page's background: the park darkens towards the panel, so the enclosure stays bright.
    GameObject* bg = stretched("Bg", c->transform());
    GameObject* shade = placedElement("Shade", bg->transform(), {0.0f, 0.0f}, {1080.0f, 1300.0f}, {0.5f, 0.0f});
    shade->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
    shade->GetComponent<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    shade->GetComponent<RectTransform>()->SetSizeDelta({0.0f, 1300.0f});
    picture(shade, paintColours(8, 64, [](float, float y) {
                const float t = std::clamp(0.5f - 0.5f * y, 0.0f, 1.0f);  // 0 at the top, 1 at the foot
                return glm::vec4(glm::vec3(kInk), 0.5f * t * t);
            }));
    page->bg = bg;
    // While the panel is in, the park under the page takes no taps.
    GameObject* catcher = stretched("BgBtn", c->transform());
    fillShape(catcher, {1.0f, 1.0f, 1.0f, 0.0f}, ImageShape::Rect, 0.0f)->raycastTarget = true;
    page->bgBtn = catcher;

    // The balance and the stars where the collection page shows them.
    GameObject* coins = CoinCounter(c->transform(), {0.0f, 0.0f}, {300.0f, 100.0f})->gameObject();
    look::pinTop(coins, 1.0f, 1.0f, {-60.0f, -90.0f - top});
    GameObject* starPlace = placedElement("StarCounter", c->transform(), {0.0f, 0.0f}, {560.0f, 120.0f});
    look::pinTop(starPlace, 0.5f, 0.5f, {0.0f, -230.0f - top});
    StarAddController* counter = BuildStarCounter(build, starPlace);

    // The panel, its foot on the screen's foot; its plate runs on below so no corner shows there.
    GameObject* panel = placedElement("SelectUp", c->transform());
    RectTransform* panelRect = panel->GetComponent<RectTransform>();
    panelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    panelRect->SetPivot({0.5f, 0.0f});
    panelRect->SetSizeDelta({0.0f, look::kPanelHeight});
    panelRect->SetAnchoredPosition({0.0f, 0.0f});
    GameObject* plate = placedElement("Plate", panel->transform());
    RectTransform* plateRect = plate->GetComponent<RectTransform>();
    plateRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    plateRect->SetPivot({0.5f, 0.0f});
    plateRect->SetSizeDelta({0.0f, look::kPanelHeight + 120.0f});
    plateRect->SetAnchoredPosition({0.0f, -120.0f});
    fillShape(plate, look::kPanel, ImageShape::RoundedRect, 64.0f);
    page->selectUp = panel;
    Transform* p = panel->transform();

    // The animal: its picture framed on the panel's top edge at the left, its name beside it, and
    // the way back at the right.
    GameObject* frame = look::onFoot(placedElement("AnimalFrame", p, {}, {230.0f, 230.0f}), {-370.0f, look::kPanelHeight - 30.0f});
    fillShape(frame, kWhite, ImageShape::RoundedRect, 36.0f);
    GameObject* icon = placedElement("AnimalIcon", frame->transform(), {0.0f, 0.0f}, {256.0f, 256.0f});
    // The page gives the picture its own size; shown smaller, it fits inside the frame.
    icon->transform()->localScale = glm::vec3(0.78f);
    page->currentAnimalIcon = picture(icon, nullptr);
    page->AniamlNameText = codeLabel("AnimalName", p, 60.0f, {}, {560.0f, 90.0f}, kWhite);
    page->AniamlNameText->alignment = TextAnchor::MiddleLeft;
    look::onFoot(page->AniamlNameText->gameObject(), {-220.0f + 280.0f, look::kPanelHeight - 90.0f});
    GameObject* back = CloseButton(p, {}, OnClick(page, &ZooUpPage::OnBackButtonClick))->gameObject();
    back->SetName("Back");  // the page's back button, drawn as a close cross
    look::onFoot(back, {400.0f, look::kPanelHeight - 90.0f});

    // The zoo button: its title, the level bar, the stars it brings and its price.
    page->zooRightImage = look::buttonPicture(kDeepGreen);
    page->zooGrayImage = look::buttonPicture(kLockedGrey);
    page->finishImage = look::buttonPicture(look::kFinish);
    const look::UpButton zooButton = look::upButton("ZooUpBtn", p, -look::kButtonX, page->zooGrayImage,
                                                    OnClick(page, &ZooUpPage::OnZooLevelUpClick), 22.0f);
    Transform* z = zooButton.face;
    page->zooUpBtnTrans = zooButton.button;
    page->zooProgress = zooButton.group;
    page->zooLevelText = zooButton.level;
    page->zooProgressFill = zooButton.fill;
    page->zooTitleText = codeLabel("Title", z, 56.0f, {0.0f, 95.0f}, {430.0f, 70.0f}, kWhite);
    GameObject* zooGroup = zooButton.group;
    // The stars and the price go with the bar: at the top level there is neither.
    GameObject* zooStar = nullptr;
    page->zooStarText = look::iconRow("Stars", zooGroup->transform(), {-116.0f, -97.0f}, 226.0f, StarIcon(), 64.0f, &zooStar);
    page->zooStarTrans = zooStar;
    page->upStarTrans = zooStar;
    page->zooPriceText = look::iconRow("Price", zooGroup->transform(), {116.0f, -97.0f}, 226.0f, CoinIcon(), 60.0f, nullptr);
    page->zooFinish = look::finishMarker(z, page->finishImage);
    GameObject* zooHint = look::markerPill("Hint", z, {0.0f, 200.0f}, {460.0f, 90.0f}, kShade, "Not enough coins");
    zooHint->SetActive(false);
    page->zooHint = zooHint;

    // The animal button: the level bar, the stars it brings, and what it costs: nothing the
    // first time, a video after.
    page->animalRightImage = look::buttonPicture(kDeepCoral);
    page->animalGrayImage = look::buttonPicture(kLockedGrey);
    page->animalFreeImage = look::buttonPicture(kDeepBlue);
    const look::UpButton animalButton = look::upButton("AnimalUpBtn", p, look::kButtonX, page->animalGrayImage,
                                                       OnClick(page, &ZooUpPage::OnAnimalLevelUpClick), 82.0f);
    Transform* a = animalButton.face;
    page->animalUpBtnTrans = animalButton.button;
    page->animalProgress = animalButton.group;
    page->animalLevelText = animalButton.level;
    page->animalProgressFill = animalButton.fill;
    GameObject* animalGroup = animalButton.group;
    GameObject* animalStar = nullptr;
    page->animalStarText = look::iconRow("Stars", animalGroup->transform(), {0.0f, -75.0f}, 240.0f, StarIcon(), 64.0f, &animalStar);
    page->animalStarTrans = animalStar;
    GameObject* video = placedElement("Video", a, {0.0f, -88.0f}, {104.0f, 104.0f});
    picture(video, VideoIcon());
    page->animalVideoIcon = video;
    page->animalFree = look::markerPill("Free", a, {0.0f, -88.0f}, {300.0f, 90.0f}, kWhite, "Free");
    // Before the build there is no animal: a lock over the video's place.
    GameObject* notYet = placedElement("NotYet", a, {0.0f, -88.0f}, {110.0f, 110.0f});
    fillShape(notYet, kLockedGrey, ImageShape::Circle);
    picture(placedElement("Lock", notYet->transform(), {0.0f, 0.0f}, {72.0f, 72.0f}), LockIcon());
    page->animalNotYet = notYet;
    page->animalFinish = look::finishMarker(a, page->finishImage);
    // The no-video hint rises to just under the buttons (the page moves it): white words on the panel.
    Text* hint = translatedLabel("VideoHint", p, "No video available, try again later", 40.0f, {}, {1020.0f, 60.0f},
                                 kWhite);
    look::onFoot(hint->gameObject(), {0.0f, look::kButtonY - 195.0f});
    hint->gameObject()->SetActive(false);
    page->animalHint = hint;

    // The first build's hand, its fingertip on the zoo button's lower right.
    GameObject* hand = placedElement("TapHand", p, {}, {150.0f, 150.0f});
    hand->GetComponent<RectTransform>()->SetPivot({0.42f, 0.95f});
    look::onFoot(hand, {-look::kButtonX + 140.0f, look::kButtonY - 100.0f});
    picture(hand, look::tapHandPicture());
    hand->SetActive(false);
    page->xiaoShou = hand;

    FlyStarAnimation* flight = look::buildStarFlight(build);
    if (counter) flight->starTrans = counter->starIcon;
    page->flySatrAnimation = flight;
    build.flyStar = flight;
    return page;
}

}  // namespace scenes
