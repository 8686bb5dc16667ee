#include "scenes/MainScenePages.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menus/ButtonScaleAni.hpp"
#include "menus/FailPage.hpp"
#include "menus/GameVideoButtonShowAnimation.hpp"
#include "menus/HomePage.hpp"
#include "menus/LevelFinishPage.hpp"
#include "menus/MenuPages.hpp"
#include "menus/ReveivePage.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/SkinPage.hpp"
#include "menus/UIManager.hpp"
#include "menus/WinPage.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "hud/SkinSlots.hpp"
#include "scenes/InGameLayout.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"
#include "services/LocalizationController.hpp"

namespace scenes {
namespace {

using namespace platform;


// The loading screen's friendly palette.
const glm::vec4 kDim{0.13f, 0.25f, 0.42f, 0.55f};
const glm::vec4 kTrack{0.13f, 0.25f, 0.42f, 0.14f};

GameObject* placedElement(const char* name, Transform* parent, glm::vec2 position = {0.0f, 0.0f},
                    glm::vec2 size = {100.0f, 100.0f}, glm::vec2 anchor = {0.5f, 0.5f}) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(kUiLayer);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    return object;
}

GameObject* stretched(const char* name, Transform* parent) {
    GameObject* object = placedElement(name, parent);
    object->GetComponent<RectTransform>()->StretchToParent();
    return object;
}

Image* fillShape(GameObject* object, glm::vec4 colour, ImageShape outline = ImageShape::RoundedRect, float radius = -1.0f) {
    Image* image = object->AddComponent<Image>();
    image->shape = outline;
    image->color = colour;
    const glm::vec2 size = object->GetComponent<RectTransform>()->Size();
    image->cornerRadius = radius >= 0.0f ? radius : std::min(size.x, size.y) * 0.5f;
    image->raycastTarget = false;
    return image;
}

// A label whose text is the translation of `key`, in the font its language needs, from the
// first time it shows.
Text* translatedLabel(const char* name, Transform* parent, const char* key, float fontSize, glm::vec2 position,
                      glm::vec2 size, glm::vec4 colour = kInk) {
    GameObject* object = placedElement(name, parent, position, size);
    Text* text = object->AddComponent<Text>();
    text->text = key;
    text->fontSize = fontSize;
    text->color = colour;
    text->raycastTarget = false;
    object->AddComponent<LocalizationController>();
    return text;
}

// A label the page writes itself.
Text* codeLabel(const char* name, Transform* parent, float fontSize, glm::vec2 position, glm::vec2 size,
                glm::vec4 colour = kInk) {
    GameObject* object = placedElement(name, parent, position, size);
    Text* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = colour;
    text->raycastTarget = false;
    return text;
}

// A rounded button of `colour` running `onClick`; its label (child 0) is the translation of
// `key`, or empty for the page to write when `key` is null.
Button* pillButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                   const char* key, std::function<void()> onClick, float fontSize = 60.0f) {
    GameObject* object = placedElement(name, parent, position, size);
    Image* image = fillShape(object, colour);
    image->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick = std::move(onClick);
    if (key)
        translatedLabel("Label", object->transform(), key, fontSize, {0.0f, 0.0f}, size, kWhite);
    else
        codeLabel("Label", object->transform(), fontSize, {0.0f, 0.0f}, size, kWhite);
    return button;
}

// A quiet text-only button (no thanks, back).
Button* textButton(const char* name, Transform* parent, glm::vec2 position, const char* key,
                   std::function<void()> onClick, glm::vec4 colour = kInk) {
    GameObject* object = placedElement(name, parent, position, {420.0f, 110.0f});
    Image* hit = fillShape(object, {1.0f, 1.0f, 1.0f, 0.0f});
    hit->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = hit;
    button->onClick = std::move(onClick);
    translatedLabel("Label", object->transform(), key, 50.0f, {0.0f, 0.0f}, {420.0f, 110.0f}, colour);
    return button;
}

// A page root over the whole canvas that stays active, with its container (hidden) as child 0.
template <class Page>
Page* pageRoot(const char* name, Transform* canvas, GameObject** container) {
    GameObject* root = stretched(name, canvas);
    *container = stretched("Container", root->transform());
    Page* page = root->AddComponent<Page>();
    page->container = *container;
    return page;
}

// A dimmed full-screen backdrop that takes the taps meant for the scene underneath.
void dimBackdrop(Transform* parent) {
    Image* dim = fillShape(stretched("Backdrop", parent), kDim, ImageShape::Rect, 0.0f);
    dim->raycastTarget = true;
}

// A white card with a title banner: the banner is white (it fades in to white) and its child 0,
// the title, slides in. The banner clips the title, which overshoots to the right as it lands.
GameObject* banner(Transform* parent, const char* titleKey, glm::vec2 position, glm::vec4 titleColour) {
    GameObject* band = placedElement("Banner", parent, position, {860.0f, 190.0f});
    fillShape(band, kWhite, ImageShape::RoundedRect, 60.0f);
    band->AddComponent<Mask>();
    translatedLabel("Title", band->transform(), titleKey, 86.0f, {0.0f, 0.0f}, {840.0f, 170.0f}, titleColour);
    return band;
}

GameObject* card(Transform* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* panel = placedElement("Card", parent, position, size);
    fillShape(panel, kSkyLow, ImageShape::RoundedRect, 70.0f);
    return panel;
}

// Three dots, one per level of a stage.
std::vector<Image*> levelDots(Transform* parent, glm::vec2 centre, glm::vec4 colour) {
    std::vector<Image*> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = placedElement("LevelDot", parent, centre + glm::vec2(float(i - 1) * 130.0f, 0.0f), {80.0f, 80.0f});
        dots.push_back(fillShape(dot, colour, ImageShape::Circle));
    }
    return dots;
}

// The two progress displays of a win or fail page under `parent`, at their places, and the hooks
// through which the page drives them.
menus::FinishPercentHooks finishDisplays(Transform* parent, float stageY, float animalY, GameObject** stage,
                                         GameObject** animal) {
    FinishStagePercentController* track = CreateFinishStagePercent(parent);
    track->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, stageY});
    FinishAnimalPercentController* completion = CreateFinishAnimalPercent(parent);
    completion->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, animalY});
    *stage = track->gameObject();
    *animal = completion->gameObject();
    ObjectRef<FinishStagePercentController> trackRef(track);
    ObjectRef<FinishAnimalPercentController> completionRef(completion);
    menus::FinishPercentHooks hooks;
    hooks.StageInit = [trackRef](int stage) {
        if (trackRef) trackRef->Init(stage);
    };
    hooks.StageShow = [trackRef] {
        if (trackRef) trackRef->Show();
    };
    hooks.AnimalInit = [completionRef](int animalIndex, int current, int aim, float delay) {
        return completionRef && completionRef->Init(animalIndex, current, aim, delay);
    };
    return hooks;
}

// A switch's track picture: a pill of `colour`, painted, so that the popup's white tint shows
// it as it is and its transparent tint hides it.
std::shared_ptr<Sprite> pillSprite(int width, int height, glm::vec4 colour) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    const float r = float(height) * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float cx = std::clamp(px, r, float(width) - r);
            const float d = std::hypot(px - cx, py - r);
            const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            for (float channel : {colour.r, colour.g, colour.b}) rgba.push_back(std::uint8_t(channel * 255.0f + 0.5f));
            rgba.push_back(std::uint8_t(coverage * colour.a * 255.0f + 0.5f));
        }
    return Sprite::FromPixels(width, height, std::move(rgba));
}

// ---- The pages ----------------------------------------------------------------------------------

HomePage* buildHome(Transform* canvas) {
    GameObject* c = nullptr;
    HomePage* page = pageRoot<HomePage>("HomePage", canvas, &c);
    const float top = TallScreenTopShift(Screen::width(), Screen::height());

    page->level = codeLabel("Level", c->transform(), 96.0f, {0.0f, -220.0f - top}, {900.0f, 130.0f}, kInk);
    page->level->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    page->level->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -220.0f - top});

    GameObject* badge = placedElement("SpecialStage", c->transform(), {0.0f, -340.0f - top}, {520.0f, 110.0f}, {0.5f, 1.0f});
    GameObject* boss = placedElement("Boss", badge->transform(), {0.0f, 0.0f}, {520.0f, 110.0f});
    fillShape(boss, kCoral);
    translatedLabel("Label", boss->transform(), "boss stage", 54.0f, {0.0f, 0.0f}, {500.0f, 100.0f}, kWhite);
    GameObject* animal = placedElement("Animal", badge->transform(), {0.0f, 0.0f}, {520.0f, 110.0f});
    fillShape(animal, kMint);
    translatedLabel("Label", animal->transform(), "toy stage", 54.0f, {0.0f, 0.0f}, {500.0f, 100.0f}, kWhite);
    page->specialStage = badge;

    page->setting = pillButton(
        "Setting", c->transform(), {60.0f, -90.0f - top}, {260.0f, 100.0f}, kSkyBlue, "Settings",
        [page] { page->OnSettingButtonClick(); }, 44.0f);
    RectTransform* settingRect = page->setting->gameObject()->GetComponent<RectTransform>();
    settingRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    settingRect->SetPivot({0.0f, 0.5f});
    settingRect->SetAnchoredPosition({60.0f, -90.0f - top});

    GameObject* tap = placedElement("Tap", c->transform(), {0.0f, -380.0f}, {700.0f, 260.0f});
    // White words right over the model: a dark halo keeps them readable over its lightest balls.
    Text* tapWords = translatedLabel("Label", tap->transform(), "Tap to play", 70.0f, {0.0f, 50.0f}, {700.0f, 100.0f}, kWhite);
    tapWords->outlineColor = {kInk.r, kInk.g, kInk.b, 0.6f};
    tapWords->outlineWidth = 5.0f;
    GameObject* finger = placedElement("Pulse", tap->transform(), {0.0f, -60.0f}, {90.0f, 90.0f});
    fillShape(finger, kWhite, ImageShape::Circle);
    page->tap = tap;

    // The play button on the right, the zoo group on the left at its height, the skins button on
    // the right edge above them; the page puts their x where the screen's width says.
    page->playBtn = pillButton(
        "Play", c->transform(), {250.0f, -700.0f}, {380.0f, 170.0f}, kCoral, "Play",
        [page] { page->OnPlayButtonClick(); }, 72.0f);
    GameObject* zooGroup = placedElement("ZooGroup", c->transform(), {-250.0f, -700.0f}, {380.0f, 170.0f});
    page->zooButton = pillButton(
        "Zoo", zooGroup->transform(), {0.0f, 0.0f}, {380.0f, 170.0f}, kMint, "Zoo",
        [page] { page->OnZooButtonClick(); }, 72.0f);
    GameObject* attentionBadge = placedElement("Badge", zooGroup->transform(), {0.0f, 0.0f}, {70.0f, 70.0f});
    fillShape(attentionBadge, kSunflower, ImageShape::Circle);
    attentionBadge->SetActive(false);
    ButtonScaleAni* attention = page->zooButton->gameObject()->AddComponent<ButtonScaleAni>();
    attention->_up = attentionBadge;
    GameObject* lock = placedElement("Lock", zooGroup->transform(), {0.0f, 0.0f}, {380.0f, 170.0f});
    fillShape(lock, {0.47f, 0.56f, 0.66f, 1.0f});
    translatedLabel("Label", lock->transform(), "Locked", 56.0f, {0.0f, 0.0f}, {360.0f, 150.0f}, kWhite);
    page->zooZheZhao = lock;
    GameObject* hint = placedElement("LockHint", zooGroup->transform(), {80.0f, 20.0f}, {620.0f, 120.0f});
    translatedLabel("Label", hint->transform(), "Rescue an animal to open the zoo", 46.0f, {0.0f, 0.0f},
                    {620.0f, 120.0f}, kWhite);
    hint->SetActive(false);
    page->zooLockText = hint;
    page->zooBtnGroup = zooGroup;

    page->skinBtn = pillButton(
        "Skins", c->transform(), {540.0f, -480.0f}, {260.0f, 120.0f}, kSunflower, "Skins",
        [page] { page->OnSkinButtonClick(); }, 52.0f);
    page->skinBtn->gameObject()->GetComponent<RectTransform>()->SetPivot({1.0f, 0.5f});
    page->skinBtn->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({500.0f, -480.0f});
    return page;
}

LevelFinishPage* buildLevelFinish(Transform* canvas) {
    GameObject* c = nullptr;
    LevelFinishPage* page = pageRoot<LevelFinishPage>("LevelFinishPage", canvas, &c);
    GameObject* levelCard = card(c->transform(), {0.0f, 260.0f}, {780.0f, 460.0f});
    translatedLabel("Title", levelCard->transform(), "Level complete", 84.0f, {0.0f, 120.0f}, {740.0f, 120.0f}, kCoral);
    page->stageText = codeLabel("Stage", levelCard->transform(), 56.0f, {0.0f, 10.0f}, {740.0f, 80.0f});
    for (Image* dot : levelDots(levelCard->transform(), {0.0f, -110.0f}, kTrack)) page->levelMarks.push_back(dot);
    page->levelFinish = levelCard;
    return page;
}

ReveivePage* buildRevive(Transform* canvas, GameObject** ball) {
    GameObject* c = nullptr;
    ReveivePage* page = pageRoot<ReveivePage>("ReveivePage", canvas, &c);
    dimBackdrop(c->transform());
    translatedLabel("Title", c->transform(), "Out of balls!", 96.0f, {0.0f, 560.0f}, {960.0f, 140.0f}, kWhite);
    GameObject* ring = placedElement("TimeRing", c->transform(), {0.0f, 150.0f}, {440.0f, 440.0f});
    fillShape(ring, kWhite, ImageShape::Circle);
    GameObject* time = placedElement("TimeRatio", ring->transform(), {0.0f, 0.0f}, {440.0f, 440.0f});
    page->timeRatio = fillShape(time, kSunflower, ImageShape::Circle);
    page->timeRatio->type = ImageType::Filled;
    page->timeRatio->fillMethod = FillMethod::Radial360;
    page->timeRatio->fillOrigin = 2;
    GameObject* face = placedElement("Face", ring->transform(), {0.0f, 0.0f}, {350.0f, 350.0f});
    fillShape(face, kSkyLow, ImageShape::Circle);
    // The ball in hand above the shots the revive gives.
    *ball = CreateInterfaceBallHolder("Ball", face->transform(), 100.0f, PageBallLayer());
    (*ball)->transform()->localPosition = {0.0f, 95.0f, -100.0f};
    page->addBallNum = codeLabel("AddBallNum", face->transform(), 110.0f, {0.0f, -20.0f}, {320.0f, 120.0f}, kCoral);
    translatedLabel("Balls", face->transform(), "balls", 52.0f, {0.0f, -112.0f}, {320.0f, 70.0f});
    page->SkinSetColor = [](int slot, int colorId) { hud::SkinSetColor(slot, colorId); };

    page->continueBtn = pillButton(
                            "Continue", c->transform(), {0.0f, -330.0f}, {520.0f, 170.0f}, kMint, "Revive",
                            [page] { page->OnContinueButtonClick(); }, 72.0f)
                            ->gameObject();
    page->nothanksBtn =
        textButton(
            "NoThanks", c->transform(), {0.0f, -540.0f}, "No thanks", [page] { page->OnNoThanksButtonClick(); }, kWhite)
            ->gameObject();
    return page;
}

WinPage* buildWin(Transform* canvas) {
    GameObject* c = nullptr;
    WinPage* page = pageRoot<WinPage>("WinPage", canvas, &c);
    dimBackdrop(c->transform());
    page->videoBtnAnimation = page->gameObject()->AddComponent<GameVideoButtonShowAnimation>();

    GameObject* normal = stretched("NormalStage", c->transform());
    page->normalStage = normal;
    page->normalLst.push_back(banner(normal->transform(), "Level complete", {0.0f, 480.0f}, kCoral));
    GameObject* track = nullptr;
    GameObject* completion = nullptr;
    page->finishPercent = finishDisplays(normal->transform(), 250.0f, -20.0f, &track, &completion);
    page->normalLst.push_back(track);
    page->normalLst.push_back(completion);
    Button* next = pillButton(
        "Next", normal->transform(), {0.0f, -360.0f}, {520.0f, 170.0f}, kCoral, nullptr,
        [page] { page->OnNextButtonClick(); }, 72.0f);
    page->normalBtnText = next->gameObject()->transform()->GetChild(0)->GetGameObject()->GetComponent<Text>();
    page->nomalBtnLst.push_back(next->gameObject());
    GameObject* videoGroup = placedElement("RewardVideo", normal->transform(), {0.0f, -360.0f}, {520.0f, 170.0f});
    pillButton(
        "Video", videoGroup->transform(), {0.0f, 0.0f}, {520.0f, 170.0f}, kMint, "Get x4",
        [page] { page->OnGameRewardButtonClick(); }, 72.0f);
    textButton(
        "NoThanks", videoGroup->transform(), {0.0f, -200.0f}, "No thanks", [page] { page->OnNoThanksButtonClick(); },
        kWhite);
    page->nomalBtnLst.push_back(videoGroup);
    page->normalVideoBtn = videoGroup;

    GameObject* animal = stretched("AnimalStage", c->transform());
    page->animalStage = animal;
    page->animalLst.push_back(banner(animal->transform(), "Animal rescued", {0.0f, 480.0f}, kMint));
    // The picture keeps its own size (set when the page shows) on a round frame.
    GameObject* frame = placedElement("AnimalFrame", animal->transform(), {0.0f, 60.0f}, {460.0f, 460.0f});
    fillShape(frame, kSkyLow, ImageShape::Circle);
    GameObject* picture = placedElement("AnimalImage", frame->transform(), {0.0f, 0.0f}, {420.0f, 420.0f});
    page->animalImage = picture->AddComponent<Image>();
    page->animalImage->raycastTarget = false;
    page->animalLst.push_back(frame);
    page->animalLst.push_back(pillButton(
                                  "Zoo", animal->transform(), {-220.0f, -360.0f}, {380.0f, 170.0f}, kMint, "Zoo",
                                  [page] { page->OnZooButtonClick(); }, 72.0f)
                                  ->gameObject());
    page->animalLst.push_back(pillButton(
                                  "Next", animal->transform(), {220.0f, -360.0f}, {380.0f, 170.0f}, kCoral, "Next",
                                  [page] { page->OnNextButtonClick(); }, 72.0f)
                                  ->gameObject());

    GameObject* boss = stretched("BossStage", c->transform());
    page->bossStage = boss;
    page->bossLst.push_back(banner(boss->transform(), "Boss defeated", {0.0f, 480.0f}, kSkyBlue));
    page->bossLst.push_back(pillButton(
                                "Next", boss->transform(), {0.0f, -360.0f}, {520.0f, 170.0f}, kCoral, "Next",
                                [page] { page->OnSkipNextButtonClick(); }, 72.0f)
                                ->gameObject());
    return page;
}

FailPage* buildFail(Transform* canvas) {
    GameObject* c = nullptr;
    FailPage* page = pageRoot<FailPage>("FailPage", canvas, &c);
    dimBackdrop(c->transform());
    page->failedBg = banner(c->transform(), "Level failed", {0.0f, 480.0f}, kSkyBlue);
    GameObject* track = nullptr;
    GameObject* completion = nullptr;
    page->finishPercent = finishDisplays(c->transform(), 260.0f, 0.0f, &track, &completion);
    page->stagePercent = track;
    page->animalPercent = completion;
    page->skipBtn = pillButton(
                        "Skip", c->transform(), {0.0f, -300.0f}, {520.0f, 150.0f}, kSkyBlue, "Skip level",
                        [page] { page->OnSkipButtonClick(); }, 60.0f)
                        ->gameObject();
    Button* retry = pillButton(
        "Retry", c->transform(), {0.0f, -500.0f}, {520.0f, 170.0f}, kCoral, nullptr,
        [page] { page->OnRetryButtonClick(); }, 72.0f);
    page->retryBtn = retry->gameObject();
    page->retryBtnText = retry->gameObject()->transform()->GetChild(0)->GetGameObject()->GetComponent<Text>();
    return page;
}

SkinPage* buildSkins(Transform* canvas) {
    GameObject* c = nullptr;
    SkinPage* page = pageRoot<SkinPage>("SkinPage", canvas, &c);
    Image* back = fillShape(stretched("Background", c->transform()), kSkyLow, ImageShape::Rect, 0.0f);
    back->raycastTarget = true;
    translatedLabel("Title", c->transform(), "Skins", 110.0f, {0.0f, 640.0f}, {900.0f, 150.0f}, kInk);
    GameObject* ball = placedElement("Ball", c->transform(), {0.0f, 330.0f}, {300.0f, 300.0f});
    fillShape(ball, kCoral, ImageShape::Circle);
    GameObject* shine = placedElement("Shine", ball->transform(), {-60.0f, 60.0f}, {80.0f, 80.0f});
    fillShape(shine, {1.0f, 1.0f, 1.0f, 0.55f}, ImageShape::Circle);
    page->skinText = codeLabel("SkinText", c->transform(), 72.0f, {0.0f, 90.0f}, {400.0f, 100.0f});
    GameObject* track = placedElement("Track", c->transform(), {0.0f, -20.0f}, {640.0f, 56.0f});
    fillShape(track, kTrack);
    GameObject* bar = placedElement("Percent", track->transform(), {0.0f, 0.0f}, {640.0f, 56.0f});
    page->percent = fillShape(bar, kSunflower);
    page->percent->type = ImageType::Filled;
    page->percent->fillMethod = FillMethod::Horizontal;
    GameObject* tail = placedElement("TailGroup", c->transform(), {0.0f, -180.0f}, {900.0f, 120.0f});
    translatedLabel("Hint", tail->transform(), "Beat boss stages to win new skins", 50.0f, {0.0f, 0.0f},
                    {900.0f, 120.0f});
    page->tailGroup = tail;
    pillButton(
        "Back", c->transform(), {0.0f, -620.0f}, {440.0f, 160.0f}, kSkyBlue, "Back",
        [page] { page->OnBackButtonClick(); }, 64.0f);
    return page;
}

// One switch row of the settings popup: a caption, a rail that takes the press, the track
// picture over it and the knob.
GameObject* switchRow(Transform* panel, const char* name, const char* key, float y, std::function<void()> onPress,
                      ObjectRef<Image>* track, ObjectRef<GameObject>* knob) {
    GameObject* row = placedElement(name, panel, {0.0f, y}, {700.0f, 130.0f});
    Text* caption = translatedLabel("Caption", row->transform(), key, 60.0f, {-160.0f, 0.0f}, {380.0f, 120.0f});
    caption->alignment = TextAnchor::MiddleLeft;
    GameObject* rail = placedElement("Rail", row->transform(), {210.0f, 0.0f}, {240.0f, 100.0f});
    Image* railImage = fillShape(rail, kTrack);
    railImage->raycastTarget = true;
    Button* press = rail->AddComponent<Button>();
    press->targetGraphic = railImage;
    press->onClick = std::move(onPress);
    GameObject* trackObject = placedElement("Track", rail->transform(), {0.0f, 0.0f}, {240.0f, 100.0f});
    Image* trackImage = trackObject->AddComponent<Image>();
    trackImage->sprite = pillSprite(240, 100, kMint);
    trackImage->raycastTarget = false;
    *track = trackImage;
    GameObject* knobObject = placedElement("Knob", rail->transform(), {SettingPopUpController::KnobX, 0.0f}, {84.0f, 84.0f});
    fillShape(knobObject, kWhite, ImageShape::Circle);
    *knob = knobObject;
    return row;
}

SettingPopUpController* buildSettings(Transform* canvas) {
    GameObject* root = stretched("SettingPopUp", canvas);
    GameObject* background = stretched("Background", root->transform());
    dimBackdrop(background->transform());
    SettingPopUpController* popup = root->AddComponent<SettingPopUpController>();
    popup->background = background;
    GameObject* panel = card(background->transform(), {0.0f, 0.0f}, {820.0f, 1000.0f});
    popup->Head =
        translatedLabel("Head", panel->transform(), "Settings", 90.0f, {0.0f, 380.0f}, {760.0f, 130.0f})->gameObject();
    popup->Voice = switchRow(
        panel->transform(), "Voice", "Music", 200.0f, [popup] { popup->OnSoundButtonClick(); }, &popup->SoundBg,
        &popup->SoundCircle);
    popup->Vibrate = switchRow(
        panel->transform(), "Vibrate", "Vibration", 40.0f, [popup] { popup->OnVibrateButtonClick(); },
        &popup->VibrateBg, &popup->VibrateCircle);
    popup->ContinueBtn = pillButton(
                             "Continue", panel->transform(), {0.0f, -170.0f}, {520.0f, 150.0f}, kMint, "continue",
                             [popup] { popup->OnContinueButtonClick(); }, 64.0f)
                             ->gameObject();
    popup->HomeBtn = pillButton(
                         "Home", panel->transform(), {0.0f, -350.0f}, {520.0f, 150.0f}, kSkyBlue, "Home",
                         [popup] { popup->OnHomeButtonClick(); }, 64.0f)
                         ->gameObject();
    background->SetActive(false);
    return popup;
}

}  // namespace

MainScenePages BuildMainScenePages(Transform* canvas, UIManager* ui, std::shared_ptr<menus::LevelDriver> driver) {
    MainScenePages pages;
    pages.home = buildHome(canvas);
    pages.levelFinish = buildLevelFinish(canvas);
    pages.revive = buildRevive(canvas, &pages.reviveBall);
    pages.win = buildWin(canvas);
    pages.fail = buildFail(canvas);
    pages.skins = buildSkins(canvas);
    pages.settings = buildSettings(canvas);

    pages.home->driver = driver;
    pages.levelFinish->driver = driver;
    pages.revive->driver = driver;
    pages.win->driver = driver;
    pages.fail->driver = driver;
    pages.settings->driver = driver;

    const std::pair<MenuPages, AbstractMenuPage*> table[] = {
        {MenuPages::HomePage, pages.home},      {MenuPages::LevelFinish, pages.levelFinish},
        {MenuPages::ReveivePage, pages.revive}, {MenuPages::WinPage, pages.win},
        {MenuPages::FailPage, pages.fail},      {MenuPages::SkinPage, pages.skins},
    };
    for (const auto& [which, page] : table) {
        page->Container()->SetActive(false);
        if (ui) ui->SetPage(which, page);
    }
    if (ui) {
        SettingPopUpController* popup = pages.settings;
        ObjectRef<SettingPopUpController> popupRef(popup);
        ui->setting.HomeShow = [popupRef] {
            if (SettingPopUpController* p = popupRef.get()) p->HomeShow();
        };
        ui->setting.InGameShow = [popupRef] {
            if (SettingPopUpController* p = popupRef.get()) p->InGameShow();
        };
    }
    return pages;
}

}  // namespace scenes
