// The win page's layout: its three panels (normal with the progress displays, the coin line and the
// reward video; animal; boss with the lottery wheel and its spin offers) and the coin counter.
#include "scenes/pages/PageLayouts.hpp"

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "menus/LotteryController.hpp"
#include "menus/WinPage.hpp"
#include "menus/kit/GameVideoButtonShowAnimation.hpp"
#include "menus/kit/HeadCoinController.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Icons.hpp"
#include "scenes/InGameLayout.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

namespace {

const glm::vec4 kWheelRim{0.96f, 0.66f, 0.10f, 1.0f};

// A boss button: its colour painted into its picture, so that the white the page restores after
// a fade shows it as it is.
Button* paintedPill(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                    const char* key, std::function<void()> onClick, float fontSize) {
    Button* button = pillButton(name, parent, position, size, colour, key, std::move(onClick), fontSize);
    Image* image = button->gameObject()->GetComponent<Image>();
    image->sprite = pillSprite(int(size.x), int(size.y), colour);
    image->color = kWhite;
    return button;
}

// One sector of the wheel: its tile (the sector colour), the background inside it, the prize
// picture, the amount on a white tag (legible on either background) and the claimed tick.
void buildSector(Transform* sectors, glm::vec2 position) {
    GameObject* tile = placedElement("Sector", sectors, position, {330.0f, 330.0f});
    fillShape(tile, kWhite, ImageShape::RoundedRect, 56.0f);
    GameObject* background = placedElement("Background", tile->transform(), {0.0f, 0.0f}, {294.0f, 294.0f});
    fillShape(background, kWhite, ImageShape::RoundedRect, 44.0f);
    GameObject* tag = placedElement("Tag", background->transform(), {0.0f, -100.0f}, {230.0f, 74.0f});
    fillShape(tag, kWhite);
    GameObject* prize = placedElement("Prize", tile->transform(), {0.0f, 24.0f}, {200.0f, 150.0f});
    picture(prize, nullptr);
    codeLabel("Amount", tile->transform(), 50.0f, {0.0f, -100.0f}, {220.0f, 70.0f}, kInk);
    GameObject* marker = placedElement("Claimed", tile->transform(), {118.0f, 118.0f}, {96.0f, 96.0f});
    fillShape(marker, kDeepGreen, ImageShape::Circle);
    GameObject* tick = placedElement("Tick", marker->transform(), {0.0f, 0.0f}, {60.0f, 60.0f});
    picture(tick, TickIcon());
    marker->SetActive(false);
}

// The wheel: a gold rim round a dark face, four sectors in a ring (the roll goes clockwise), the
// selection frame over them and a hub in the middle.
LotteryController* buildWheel(Transform* parent, glm::vec2 position) {
    GameObject* wheel = placedElement("Wheel", parent, position, {800.0f, 800.0f});
    fillShape(wheel, kWheelRim, ImageShape::Circle);
    LotteryController* lottery = wheel->AddComponent<LotteryController>();
    GameObject* sectors = placedElement("Sectors", wheel->transform(), {0.0f, 0.0f}, {740.0f, 740.0f});
    fillShape(sectors, kInk, ImageShape::Circle);
    const glm::vec2 ring[] = {{-176.0f, 176.0f}, {176.0f, 176.0f}, {176.0f, -176.0f}, {-176.0f, -176.0f}};
    for (glm::vec2 at : ring) buildSector(sectors->transform(), at);
    GameObject* frame = placedElement("Selection", wheel->transform(), {0.0f, 0.0f}, {370.0f, 370.0f});
    picture(frame, SectorFrameIcon(kSunflower));
    GameObject* hub = placedElement("Hub", wheel->transform(), {0.0f, 0.0f}, {70.0f, 70.0f});
    fillShape(hub, kWheelRim, ImageShape::Circle);
    lottery->lotterys = sectors;
    lottery->currentSelect = frame;
    for (int kind = 0; kind < 4; ++kind) lottery->coinNumSpriteLst.push_back(CoinPileIcon(kind));
    return lottery;
}

// The boss panel: the dark bar behind it, the title, the wheel, the free spin, and the buttons
// after a roll (next, or another spin for a video with its way out).
void buildBossPanel(WinPage* page, Transform* boss) {
    // Below the level line at the top and the counter beside it.
    GameObject* bar = placedElement("Backdrop", boss, {0.0f, -40.0f}, {1000.0f, 1480.0f});
    fillShape(bar, {kInk.r, kInk.g, kInk.b, 0.94f}, ImageShape::RoundedRect, 70.0f);
    page->bg = bar;

    LotteryController* wheel = buildWheel(boss, {0.0f, 70.0f});
    page->lotteryController = wheel;
    page->bossLst.push_back(wheel->gameObject());
    GameObject* title = banner(boss, "Boss defeated", {0.0f, 580.0f}, kInk);
    page->bossLst.push_back(title);
    page->bossLst.push_back(paintedPill("Spin", boss, {0.0f, -470.0f}, {520.0f, 170.0f}, kDeepCoral, "Spin",
                                        OnClick(page, &WinPage::OnSpinButtonClck), 72.0f)
                                ->gameObject());

    page->bossBtnLst.emplace_back();  // never shown: the other two keep their places
    page->bossBtnLst.push_back(paintedPill("Next", boss, {0.0f, -470.0f}, {520.0f, 170.0f}, kDeepCoral, "Next",
                                           OnClick(page, &WinPage::OnSkipNextButtonClick), 72.0f)
                                   ->gameObject());
    // Wide enough for the longest "Spin again" beside the video mark.
    GameObject* group = placedElement("SpinVideoGroup", boss, {0.0f, -470.0f}, {680.0f, 170.0f});
    GameObject* video = placedElement("SpinVideo", group->transform(), {0.0f, 0.0f}, {680.0f, 170.0f});
    Image* face = picture(video, pillSprite(680, 170, kDeepGreen));
    face->raycastTarget = true;
    Button* spinVideo = video->AddComponent<Button>();
    spinVideo->targetGraphic = face;
    spinVideo->onClick = OnClick(page, &WinPage::OnSpinVideoButtonClck);
    GameObject* icon = placedElement("Icon", video->transform(), {-240.0f, 0.0f}, {100.0f, 76.0f});
    picture(icon, VideoIcon());
    translatedLabel("Label", video->transform(), "Spin again", 56.0f, {60.0f, 0.0f}, {500.0f, 150.0f}, kWhite);
    textButton("NoThanks", group->transform(), {0.0f, -190.0f}, "No thanks",
               OnClick(page, &WinPage::OnSpinNoThanksButtonClick), page->defaultColor);
    page->bossBtnLst.push_back(group);
    page->bossVideoBtn = group;
    for (const ObjectRef<GameObject>& button : page->bossBtnLst)
        if (button) button->SetActive(false);
}

}  // namespace

WinPage* BuildWinPage(Transform* canvas) {
    GameObject* c = nullptr;
    WinPage* page = pageRoot<WinPage>("WinPage", canvas, &c);
    // The level display names the stage above the page: the backdrop leaves it in the light.
    dimBackdropBelow(c->transform(), kLevelDisplayHeight + TallScreenTopShift(Screen::width(), Screen::height()));
    page->videoBtnAnimation = page->gameObject()->AddComponent<GameVideoButtonShowAnimation>();

    GameObject* normal = stretched("NormalStage", c->transform());
    page->normalStage = normal;
    page->normalLst.push_back(banner(normal->transform(), "Level complete", {0.0f, 480.0f}, kDeepCoral));
    CreateFinishDisplays(normal->transform(), 250.0f, -20.0f, page->finishStagePercent, page->finishAnimalPercent);
    page->normalLst.push_back(page->finishStagePercent->gameObject());
    page->normalLst.push_back(page->finishAnimalPercent->gameObject());
    // Below the animal's completion, above the buttons.
    GameObject* coinLine = placedElement("CoinLine", normal->transform(), {0.0f, -310.0f}, {380.0f, 110.0f});
    fillShape(coinLine, {kInk.r, kInk.g, kInk.b, 0.78f});
    GameObject* coin = placedElement("Coin", coinLine->transform(), {-130.0f, 0.0f}, {92.0f, 92.0f});
    picture(coin, CoinIcon());
    page->addCoin = codeLabel("Amount", coinLine->transform(), 66.0f, {50.0f, 0.0f}, {250.0f, 100.0f}, kWhite);
    page->normalLst.push_back(coinLine);
    Button* next = pillButton(
        "Next", normal->transform(), {0.0f, -470.0f}, {520.0f, 170.0f}, kDeepCoral, nullptr,
        OnClick(page, &WinPage::OnNextButtonClick), 72.0f);
    page->normalBtnText = next->gameObject()->transform()->GetChild(0)->GetGameObject()->GetComponent<Text>();
    page->nomalBtnLst.push_back(next->gameObject());
    GameObject* videoGroup = placedElement("RewardVideo", normal->transform(), {0.0f, -470.0f}, {520.0f, 170.0f});
    pillButton(
        "Video", videoGroup->transform(), {0.0f, 0.0f}, {520.0f, 170.0f}, kDeepGreen, "Get x4",
        OnClick(page, &WinPage::OnGameRewardButtonClick), 72.0f);
    textButton(
        "NoThanks", videoGroup->transform(), {0.0f, -200.0f}, "No thanks", OnClick(page, &WinPage::OnNoThanksButtonClick),
        kWhite);
    page->nomalBtnLst.push_back(videoGroup);
    page->normalVideoBtn = videoGroup;

    GameObject* animal = stretched("AnimalStage", c->transform());
    page->animalStage = animal;
    page->animalLst.push_back(banner(animal->transform(), "Animal rescued", {0.0f, 480.0f}, kDeepGreen));
    // The picture keeps its own size (set when the page shows: the photos are 256 px square) on
    // a rounded square frame a little larger, so it sits as a framed photo.
    GameObject* frame = placedElement("AnimalFrame", animal->transform(), {0.0f, 60.0f}, {300.0f, 300.0f});
    fillShape(frame, kWhite, ImageShape::RoundedRect, 40.0f);
    GameObject* picture = placedElement("AnimalImage", frame->transform(), {0.0f, 0.0f}, {256.0f, 256.0f});
    page->animalImage = picture->AddComponent<Image>();
    page->animalImage->raycastTarget = false;
    page->animalLst.push_back(frame);
    page->animalLst.push_back(pillButton(
                                  "Zoo", animal->transform(), {-220.0f, -360.0f}, {380.0f, 170.0f}, kDeepGreen, "Zoo",
                                  OnClick(page, &WinPage::OnZooButtonClick), 72.0f)
                                  ->gameObject());
    page->animalLst.push_back(pillButton(
                                  "Next", animal->transform(), {220.0f, -360.0f}, {380.0f, 170.0f}, kDeepCoral, "Next",
                                  OnClick(page, &WinPage::OnNextButtonClick), 72.0f)
                                  ->gameObject());

    GameObject* boss = stretched("BossStage", c->transform());
    page->bossStage = boss;
    buildBossPanel(page, boss->transform());

    // The balance, top right as on the home page: the payouts fly to it.
    const float top = TallScreenTopShift(Screen::width(), Screen::height());
    RectTransform* coins = CoinCounter(c->transform(), {0.0f, 0.0f}, {300.0f, 100.0f})->gameObject()->GetComponent<RectTransform>();
    coins->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    coins->SetPivot({1.0f, 0.5f});
    coins->SetAnchoredPosition({-60.0f, -90.0f - top});
    return page;
}

}  // namespace scenes
