// The zoo's four popups on the popup canvas: the trip to the next island with the area's six
// parks, the missing animal, the star level a build needs, and coins for a build or upgrade.
// Each is a pale card on the dimmed backdrop with its close cross at the top right corner.
#include "scenes/zoo/ZooLayouts.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "menus/kit/ButtonScaleAni.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/Icons.hpp"
#include "scenes/UiKit.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"

namespace scenes {

using namespace platform;

namespace {

// Builds four popups from the same parts: a root on the popup canvas with the popup's component, a
// backdrop, and a card whose cross and buttons call back into that component. Each builder stores
// in the component the objects, texts and images that change later, then hides the backdrop, which
// takes the card and everything on it along. Photos are left empty and ticks hidden, since these
// builders read no progress. The popup canvas has to exist before they run.
constexpr int kTripSlots = 6;
constexpr float kTripSlotSize = 250.0f;
// Leaves 30 units between neighbouring slots of 250.
constexpr float kTripSlotPitch = 280.0f;
constexpr float kTripPhotoSize = 210.0f;
// A park built and one still to build, behind the animal's photo.
const glm::vec4 kTripBuiltSlot{0.80f, 0.93f, 0.85f, 1.0f};
const glm::vec4 kTripUnbuiltSlot{0.80f, 0.83f, 0.87f, 1.0f};

// A square with rounded corners in `colour`, for a slot's background.
std::shared_ptr<Sprite> tripSlotSprite(glm::vec4 colour) {
    // d is the signed distance to the rounded edge, negative inside. At (1, 0) q is (0.28, -0.72)
    // and d is 0, right on the edge; at the corner (1, 1) the length is about 0.40, so d is about
    // 0.12 and the corner is cut away.
    return paint(128, 128, [](float x, float y) {
        const float r = 0.28f;
        const glm::vec2 q = glm::abs(glm::vec2(x, y)) - glm::vec2(1.0f - r);
        const float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        return inside(d, 0.03f);
    }, colour);
}

// The card of a popup on its backdrop, with the close cross at its top right corner.
GameObject* zooPopUpCard(Transform* background, glm::vec2 size, std::function<void()> onClose) {
    GameObject* panel = card(background, {0.0f, 40.0f}, size);
    // The offsets run from the card's centre, so the cross keeps 75 units from the top and right
    // edges at whatever size: a 940 by 1180 card puts it at (395, 515).
    CloseButton(panel->transform(), {size.x * 0.5f - 75.0f, size.y * 0.5f - 75.0f}, std::move(onClose));
    return panel;
}

}  // namespace

ZooGoToOtherPopUp* BuildZooGoToOtherPopUp(ZooBuild& build) {
    GameObject* background = nullptr;
    ZooGoToOtherPopUp* popup = popupRootObject("ZooGoToOtherPopUp", build.popupCanvas->transform(), &background)
                                   ->AddComponent<ZooGoToOtherPopUp>();
    popup->backGround = background;
    popup->thisSceneIndex = build.area;
    // The boat's own rule picks the destination, so the popup and the boat agree on the next area.
    popup->nextSceneIndex = Chuan::DestinationOf(build.area);
    const glm::vec2 size{940.0f, 1180.0f};
    GameObject* panel = zooPopUpCard(background->transform(), size, OnClick(popup, &ZooGoToOtherPopUp::OnBackBtnClick));
    Transform* p = panel->transform();

    popup->collectText = codeLabel("Collect", p, 88.0f, {0.0f, 505.0f}, {420.0f, 110.0f}, kInk);
    // Three lines of the longest language above the slots.
    Text* message = codeLabel("Head", p, 52.0f, {0.0f, 345.0f}, {820.0f, 200.0f}, kInk);
    message->wordWrap = true;
    popup->headText = message;

    popup->greenBg = tripSlotSprite(kTripBuiltSlot);
    popup->grayBg = tripSlotSprite(kTripUnbuiltSlot);
    // The upper slots reach y = 220 on the card (-45 + 140 + 125) and the message's box ends at
    // 245, so there is little room to move either.
    GameObject* slots = placedElement("Animals", p, {0.0f, -45.0f}, {3.0f * kTripSlotPitch, 2.0f * kTripSlotPitch});
    const std::shared_ptr<Sprite> tick = TickIcon();
    for (int i = 0; i < kTripSlots; ++i) {
        // Columns come from i % 3 and the row from i < 3: slot 0 stands at (-280, 140), slot 4 at
        // (0, -140).
        const glm::vec2 at{float(i % 3 - 1) * kTripSlotPitch, i < 3 ? kTripSlotPitch * 0.5f : -kTripSlotPitch * 0.5f};
        GameObject* slot = placedElement("Slot", slots->transform(), at, {kTripSlotSize, kTripSlotSize});
        // Background, photo and check are made in this order, so they are the slot's children 0, 1
        // and 2. Every slot starts on the grey background.
        picture(placedElement("Bg", slot->transform(), {0.0f, 0.0f}, {kTripSlotSize, kTripSlotSize}), popup->grayBg);
        picture(placedElement("Animal", slot->transform(), {0.0f, 0.0f}, {kTripPhotoSize, kTripPhotoSize}), nullptr);
        // The tick stands on the slot's corner like a badge, clear of the photo's middle.
        GameObject* check = placedElement("Check", slot->transform(), {kTripSlotSize * 0.5f - 20.0f, kTripSlotSize * 0.5f - 20.0f},
                                          {84.0f, 84.0f});
        // The badge reaches 147 from the slot's middle (105 + 42), past the slot's edge at 125 but
        // short of the next slot, which begins at 155.
        fillShape(check, kDeepGreen, ImageShape::Circle);
        picture(placedElement("Tick", check->transform(), {0.0f, 0.0f}, {56.0f, 56.0f}), tick);
        check->SetActive(false);
        popup->aniamlsParent.push_back(slot);
        // Six zoos belong to an area, so area 1's slot 2 is zoo 8. The slot count therefore can't
        // change for the layout alone.
        const int zoo = kTripSlots * build.area + i;
        // A zoo beyond the table gets the id -1 rather than being skipped, so the slot list and
        // both photo lists keep one entry per slot and the same index means the same park in each.
        const int animal = size_t(zoo) < ApplicationModel::AnimalIdLst.size() ? ApplicationModel::AnimalIdLst[size_t(zoo)] : -1;
        popup->greenAnimalLst.push_back(ApplicationModel::GetPhotoById(animal, false));
        popup->grayAnimalLst.push_back(ApplicationModel::GetPhotoById(animal, true));
    }

    // The go button: a gold rim (its highlight, child 0) round the green face, breathing while
    // the trip is open; the grey locked plate takes its place until then.
    const glm::vec2 goSize{560.0f, 180.0f}, faceSize{520.0f, 150.0f};
    GameObject* go = placedElement("Go", p, {0.0f, -455.0f}, goSize);
    // Fully transparent, but it takes the taps over the whole 560 by 180 area, so the gold rim
    // counts as part of the button too.
    Image* hit = fillShape(go, {1.0f, 1.0f, 1.0f, 0.0f});
    hit->raycastTarget = true;
    Button* goButton = go->AddComponent<Button>();
    goButton->targetGraphic = hit;
    goButton->onClick = OnClick(popup, &ZooGoToOtherPopUp::OnNextSceneClick);
    // Has to be made before the face to be child 0. It is larger than the face by 20 units at each
    // side and 15 above and below, which is the rim that shows.
    picture(placedElement("Highlight", go->transform(), {0.0f, 0.0f}, goSize), pillSprite(560, 180, kSunflower));
    picture(placedElement("Face", go->transform(), {0.0f, 0.0f}, faceSize), pillSprite(520, 150, kDeepGreen));
    translatedLabel("Label", go->transform(), "Go", 72.0f, {0.0f, 0.0f}, {480.0f, 140.0f}, kWhite);
    go->AddComponent<ButtonScaleAni>();
    GameObject* locked = placedElement("Locked", p, {0.0f, -455.0f}, faceSize);
    picture(locked, pillSprite(520, 150, kLockedGrey));
    picture(placedElement("Lock", locked->transform(), {-170.0f, 0.0f}, {76.0f, 76.0f}), LockIcon());
    translatedLabel("Label", locked->transform(), "Locked", 64.0f, {50.0f, 0.0f}, {340.0f, 140.0f}, kWhite);
    // The order matters: index 0 is the go button, index 1 the locked plate standing in the same
    // place.
    popup->btnGroup.push_back(go);
    popup->btnGroup.push_back(locked);
    background->SetActive(false);
    return popup;
}

ZooNeedAnimalPopUp* BuildZooNeedAnimalPopUp(ZooBuild& build) {
    ZooNeedAnimalPopUp* popup = popupRoot<ZooNeedAnimalPopUp>("ZooNeedAnimalPopUp", build.popupCanvas->transform());
    GameObject* background = popup->background.get();
    const glm::vec2 size{860.0f, 960.0f};
    GameObject* panel = zooPopUpCard(background->transform(), size, OnClick(popup, &ZooNeedAnimalPopUp::OnBackButtonClick));
    Transform* p = panel->transform();
    GameObject* badge = placedElement("Badge", p, {0.0f, 290.0f}, {200.0f, 200.0f});
    fillShape(badge, kDeepCoral, ImageShape::Circle);
    picture(placedElement("Lock", badge->transform(), {0.0f, 0.0f}, {110.0f, 110.0f}), LockIcon());
    // Four lines of the longest language.
    Text* message = codeLabel("Message", p, 52.0f, {0.0f, 40.0f}, {760.0f, 270.0f}, kInk);
    message->wordWrap = true;
    popup->needLevelText = message;
    // No caption is passed here; the text is reached through btnText instead.
    Button* play = pillButton("Play", p, {0.0f, -300.0f}, {560.0f, 160.0f}, kDeepCoral, nullptr,
                              OnClick(popup, &ZooNeedAnimalPopUp::OnPlayGameButtonClick), 68.0f);
    // Relies on pillButton making its label the first child. Another child placed before it would
    // leave btnText pointing at the wrong object or at null.
    popup->btnText = play->gameObject()->GetChildObject(0)->GetComponent<Text>();
    background->SetActive(false);
    return popup;
}

ZooNeedLevelPopUp* BuildZooNeedLevelPopUp(ZooBuild& build) {
    ZooNeedLevelPopUp* popup = popupRoot<ZooNeedLevelPopUp>("ZooNeedLevelPopUp", build.popupCanvas->transform());
    GameObject* background = popup->background.get();
    const glm::vec2 size{860.0f, 1080.0f};
    GameObject* panel = zooPopUpCard(background->transform(), size, OnClick(popup, &ZooNeedLevelPopUp::OnBackButtonClick));
    Transform* p = panel->transform();
    Text* message = translatedLabel("Message", p, "Reach a higher star level to build this zoo", 54.0f, {-20.0f, 290.0f},
                                    {680.0f, 220.0f});
    message->wordWrap = true;
    // The animal waiting for its park, and the star level its build needs.
    GameObject* photo = placedElement("Animal", p, {-170.0f, 20.0f}, {256.0f, 256.0f});
    // Made without a sprite; the image is kept so that the popup can put the animal's photo in it.
    popup->animalImage = picture(photo, nullptr);
    GameObject* star = placedElement("Star", p, {170.0f, 40.0f}, {240.0f, 240.0f});
    picture(star, StarIcon());
    // A child of the star, so the number moves and scales with it.
    popup->currentStarLevelText = codeLabel("Level", star->transform(), 84.0f, {0.0f, -8.0f}, {130.0f, 100.0f}, kInk);
    Text* caption = translatedLabel("Caption", p, "Star level", 48.0f, {170.0f, -160.0f}, {380.0f, 120.0f});
    caption->wordWrap = true;
    pillButton("Play", p, {0.0f, -390.0f}, {560.0f, 160.0f}, kDeepBlue, "upgrade",
               OnClick(popup, &ZooNeedLevelPopUp::OnPlayGameButtonClick), 68.0f);
    background->SetActive(false);
    return popup;
}

GetMoreMoneyPopUp* BuildGetMoreMoneyPopUp(ZooBuild& build) {
    GetMoreMoneyPopUp* popup = popupRoot<GetMoreMoneyPopUp>("GetMoreMoneyPopUp", build.popupCanvas->transform());
    GameObject* background = popup->background.get();
    const glm::vec2 size{860.0f, 1000.0f};
    GameObject* panel = zooPopUpCard(background->transform(), size, OnClick(popup, &GetMoreMoneyPopUp::OnBackButtonClick));
    Transform* p = panel->transform();
    // The box sits left of centre and ends at x = 260, which keeps a long title away from the
    // cross at x = 355 on the same height.
    Text* title = translatedLabel("Title", p, "Not enough coins", 64.0f, {-20.0f, 370.0f}, {560.0f, 220.0f});
    title->wordWrap = true;
    // The balance, where the video's coins land while the popup shows.
    CoinCounter(p, {0.0f, 200.0f}, {340.0f, 110.0f});
    GameObject* video = placedElement("Video", p, {0.0f, -60.0f}, {700.0f, 330.0f});
    Text* caption = translatedLabel("Caption", video->transform(), "Watch a video to get 100 coins", 48.0f,
                                    {0.0f, 90.0f}, {700.0f, 130.0f});
    caption->wordWrap = true;
    GameObject* videoButton = placedElement("VideoButton", video->transform(), {0.0f, -70.0f}, {520.0f, 160.0f});
    Image* face = picture(videoButton, pillSprite(520, 160, kDeepGreen));
    // The button gets its taps through this image, so the face has to be a raycast target.
    face->raycastTarget = true;
    Button* watch = videoButton->AddComponent<Button>();
    watch->targetGraphic = face;
    watch->onClick = OnClick(popup, &GetMoreMoneyPopUp::OnVideoButtonClick);
    picture(placedElement("Icon", videoButton->transform(), {-150.0f, 0.0f}, {100.0f, 76.0f}), VideoIcon());
    // The caption above names the same 100 coins, so both have to change together. Neither sets
    // what is paid out.
    codeLabel("Amount", videoButton->transform(), 72.0f, {60.0f, 0.0f}, {280.0f, 140.0f}, kWhite)->text = "+100";
    // This is the whole group, so hiding it takes the caption away together with the button.
    popup->videoBtn = video;
    // The position comes from the popup's class, not from a number here, so the class and this
    // layout share one value for the place below the video.
    popup->playBtn = pillButton("Play", p, GetMoreMoneyPopUp::PlayBelowVideo, {520.0f, 160.0f}, kDeepCoral, "Play",
                                OnClick(popup, &GetMoreMoneyPopUp::OnPlayGameButtonClick), 68.0f)
                         ->gameObject();
    background->SetActive(false);
    return popup;
}

}  // namespace scenes
