// The skins page's layout: the title, the preview ball in the skin in use, the owned count and
// bar, the hint on how skins are won, the nine cells in a 3 x 3 grid, and back.
#include "scenes/pages/PageLayouts.hpp"

#include <string>

#include "menus/SkinIcon.hpp"
#include "menus/SkinPage.hpp"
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

constexpr float kCell = 290.0f;      // a cell's side: the skin's 256-unit picture and its frame's rim
constexpr float kCellGap = 22.0f;
constexpr float kGridTop = 38.0f;    // the first row's centre
constexpr float kPreviewBall = 250.0f;
// Darker than the sky blue, so the white word on it stays readable.
const glm::vec4 kBackBlue{0.16f, 0.38f, 0.78f, 1.0f};

// Cell `id`: its frame (the button's picture), the skin's picture and the lock cover.
SkinIcon* buildCell(Transform* grid, int id, SkinPage* page,
                    const std::vector<std::shared_ptr<Sprite>>& frames, const std::shared_ptr<Sprite>& lock) {
    const int row = id / 3, column = id % 3;
    const glm::vec2 at{float(column - 1) * (kCell + kCellGap), kGridTop - float(row) * (kCell + kCellGap)};
    GameObject* cell = placedElement(("Cell" + std::to_string(id)).c_str(), grid, at, {kCell, kCell});
    Image* frame = picture(cell, frames[0]);
    frame->raycastTarget = true;
    Button* button = cell->AddComponent<Button>();
    button->targetGraphic = frame;
    SkinIcon* icon = cell->AddComponent<SkinIcon>();
    button->onClick = OnClick(icon, &SkinIcon::OnSkinIconButtonClick);
    icon->skinPage = page;
    icon->spriteStatusLst = frames;
    icon->frame = frame;
    GameObject* art = placedElement("Icon", cell->transform(), {0.0f, 0.0f}, {256.0f, 256.0f});
    icon->icon = picture(art, nullptr);
    icon->icon->preserveAspect = true;
    GameObject* cover = placedElement("Mengceng", cell->transform(), {0.0f, 0.0f}, {kCell, kCell});
    fillShape(cover, {kInk.r, kInk.g, kInk.b, 0.55f}, ImageShape::RoundedRect, 38.0f);
    picture(placedElement("Lock", cover->transform(), {0.0f, 0.0f}, {110.0f, 110.0f}), lock);
    cover->SetActive(false);
    icon->mengceng = cover;
    return icon;
}

}  // namespace

SkinPage* BuildSkinPage(Transform* canvas) {
    GameObject* c = nullptr;
    SkinPage* page = pageRoot<SkinPage>("SkinPage", canvas, &c);
    const float top = TallScreenTopShift(Screen::width(), Screen::height());
    Image* back = fillShape(stretched("Background", c->transform()), kSkyLow, ImageShape::Rect, 0.0f);
    back->raycastTarget = true;

    Text* title = translatedLabel("Title", c->transform(), "Skins", 100.0f, {0.0f, -110.0f - top}, {900.0f, 130.0f}, kInk);
    title->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -110.0f - top});

    // The preview: a soft disc with the ball in the skin in use over it, drawn by the page ball camera.
    GameObject* preview = placedElement("ShowSkin", c->transform(), {0.0f, 640.0f}, {300.0f, 300.0f});
    fillShape(preview, kWhite, ImageShape::Circle);
    GameObject* ball = CreateInterfaceBallHolder("Ball", preview->transform(), kPreviewBall, PageBallLayer());
    ball->transform()->localPosition = {0.0f, 0.0f, -100.0f};
    page->showSkin = preview;
    page->showSkinBall = ball;

    page->skinText = codeLabel("SkinText", c->transform(), 64.0f, {0.0f, 440.0f}, {400.0f, 90.0f});
    GameObject* track = placedElement("Track", c->transform(), {0.0f, 365.0f}, {600.0f, 44.0f});
    fillShape(track, kTrack);
    GameObject* bar = placedElement("Percent", track->transform(), {0.0f, 0.0f}, {600.0f, 44.0f});
    page->percent = fillShape(bar, kSunflower);
    page->percent->type = ImageType::Filled;
    page->percent->fillMethod = FillMethod::Horizontal;

    // Room for two lines: the hint wraps in the longer languages.
    GameObject* tail = placedElement("TailGroup", c->transform(), {0.0f, 265.0f}, {940.0f, 130.0f});
    translatedLabel("Hint", tail->transform(), "Beat boss stages to win new skins", 48.0f, {0.0f, 0.0f},
                    {940.0f, 130.0f});
    page->tailGroup = tail;

    GameObject* grid = placedElement("SkinIconParent", c->transform(), {0.0f, 0.0f}, {3.0f * kCell + 2.0f * kCellGap, 1.0f});
    page->skinIconParent = grid;
    std::vector<std::shared_ptr<Sprite>> frames{SkinCellFrame(0), SkinCellFrame(1), SkinCellFrame(2)};
    std::shared_ptr<Sprite> lock = LockIcon();
    for (int id = 0; id < SkinPage::SkinCount; ++id)
        page->skinIconLst.push_back(buildCell(grid->transform(), id, page, frames, lock));

    pillButton(
        "Back", c->transform(), {0.0f, -840.0f}, {440.0f, 150.0f}, kBackBlue, "Back",
        OnClick(page, &SkinPage::OnBackButtonClick), 64.0f);
    return page;
}

}  // namespace scenes
