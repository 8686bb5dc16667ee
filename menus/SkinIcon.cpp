/*
 * Draws one skin cell from the owned list and the current skin id kept in ApplicationModel, and
 * turns a press into a change of that model. Init works out the look afresh on each call, and a
 * press on an owned skin ends in the page's Init, which runs Init on the cells again.
 */
#include "menus/SkinIcon.hpp"

#include "level/SkinController.hpp"
#include "menus/SkinPage.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

void SkinIcon::Awake() {
    if (!frame) frame = gameObject()->GetComponent<Image>();
}

void SkinIcon::Init(int id) {
    skinId = id;
    if (Image* picture = icon.get()) {
        SkinController* skins = SkinController::Instance();
        picture->sprite = skins ? skins->GetSkinSpriteById(id) : nullptr;
        // A skin without a picture shows an empty cell rather than a white square.
        picture->SetEnabled(picture->sprite != nullptr);
        picture->SetNativeSize();
    }
    // Resets what an earlier Init may have left for a locked skin, so a cell whose skin has since
    // been won loses its cover and transparent frame.
    if (GameObject* cover = mengceng.get()) cover->SetActive(false);
    Image* box = frame.get();
    if (box) box->color = glm::vec4(1.0f);
    if (SkinController::IsSkinOwned(ApplicationModel::SkinOwnedLst, id)) {
        frameState_ = id == ApplicationModel::CurrentSkinId ? InUseFrame : OwnedFrame;
    } else {
        frameState_ = LockedFrame;
        if (GameObject* cover = mengceng.get()) cover->SetActive(true);
        if (box) box->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }
    if (box && size_t(frameState_) < spriteStatusLst.size()) box->sprite = spriteStatusLst[size_t(frameState_)];
}

void SkinIcon::OnSkinIconButtonClick() {
    menus::PlayButtonClick();
    SkinPage* page = skinPage.get();
    if (!SkinController::IsSkinOwned(ApplicationModel::SkinOwnedLst, skinId)) {
        if (page) page->NeedChallenge();
        return;
    }
    if (skinId != ApplicationModel::CurrentSkinId) ApplicationModel::ChangeSkin(skinId);
    // The whole page refreshes, because the cell of the skin worn before must drop its in-use
    // frame too.
    if (page) page->Init();
}
