/*
 * Fills the skins page from the player's skin state and animates its arrival. Show calls Init for
 * the content, shrinks the elements, shows the page and then starts the pop-ins. Init can also run
 * alone, as after a press on an owned cell, and then moves nothing. Both Init and Start go through
 * showPreview, which keeps the existing model unless the skin in use has changed.
 */
#include "menus/SkinPage.hpp"

#include <string>

#include "level/SkinController.hpp"
#include "menus/SkinIcon.hpp"
#include "menus/UIManager.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSequence.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

namespace {

constexpr float kPreviewPopSeconds = 0.3f;
constexpr float kCellPopSeconds = 0.2f;
constexpr float kCellStaggerSeconds = 0.05f;

// Stops an element's motions and shrinks it to nothing, ready to pop in.
void shrinkForPopIn(GameObject* element) {
    if (!element) return;
    // Without this, a pop-in left from an earlier Show could keep scaling the element against the
    // new one.
    KillTweens(element);
    element->transform()->localScale = glm::vec3(0.0f);
}

}  // namespace

void SkinPage::Start() { showPreview(); }

void SkinPage::Show() {
    Init();
    GameObject* preview = showSkin.get();
    shrinkForPopIn(preview);
    for (const auto& cell : skinIconLst)
        if (SkinIcon* icon = cell.get()) shrinkForPopIn(icon->gameObject());
    AbstractMenuPage::Show();
    if (preview) DOScale(preview->transform(), 1.0f, kPreviewPopSeconds).SetEase(Ease::OutBack);
    // The delay follows the index, so with nine cells the last starts at 0.05 * 8 = 0.4 s and ends
    // at 0.6 s; an empty entry still takes up its turn.
    for (size_t i = 0; i < skinIconLst.size(); ++i)
        if (SkinIcon* icon = skinIconLst[i].get())
            DOScale(icon->gameObject()->transform(), 1.0f, kCellPopSeconds).SetDelay(kCellStaggerSeconds * float(i));
}

void SkinPage::Init() {
    for (size_t i = 0; i < skinIconLst.size(); ++i)
        if (SkinIcon* icon = skinIconLst[i].get()) icon->Init(int(i));
    const int owned = SkinController::OwnedSkinCount();
    // The casts keep the fraction: 3 of 9 fills a third of the bar, where integer division would
    // give 0.
    if (Image* bar = percent.get()) bar->fillAmount = float(owned) / float(SkinCount);
    if (Text* text = skinText.get()) text->text = std::to_string(owned) + "/" + std::to_string(SkinCount);
    showPreview();
}

// The preview wears the skin in use: after a skin change the controller's current model is the
// new one, so the preview is built again from it; the same skin keeps the model it shows.
void SkinPage::showPreview() {
    GameObject* holder = showSkinBall.get();
    SkinController* skins = SkinController::Instance();
    if (!holder || !skins) return;
    const int id = ApplicationModel::CurrentSkinId;
    if (preview_ && previewSkinId_ == id) return;
    if (GameObject* old = preview_.get()) GameObject::Destroy(old);
    // Cleared before the early returns below, so a failed build leaves no preview and the next
    // call tries again.
    preview_ = nullptr;
    skins->InitSkin();
    if (!skins->currentSkin) return;
    GameObject* model = Instantiate(skins->currentSkin, holder->transform());
    if (!model) return;
    model->SetLayerRecursively(holder->Layer());
    model->SetActive(true);
    preview_ = model;
    previewSkinId_ = id;
}

void SkinPage::NeedChallenge() {
    GameObject* hint = tailGroup.get();
    if (!hint) return;
    // Finishes a nudge still running, so quick repeated presses do not stack and each starts from
    // scale 1.
    CompleteTweens(hint);
    hint->transform()->localScale = glm::vec3(1.0f);
    NewTweenSequence()
        .Append(DOScale(hint->transform(), 1.15f, 0.15f).SetEase(Ease::InBack))
        .Append(DOScale(hint->transform(), 1.0f, 0.25f).SetEase(Ease::OutBounce));
}

void SkinPage::OnBackButtonClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ChangePage(MenuPages::HomePage, "unknow");
}
