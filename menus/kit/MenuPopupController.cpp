#include "menus/kit/MenuPopupController.hpp"

#include <algorithm>
#include <vector>

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/ClipAnimation.hpp"

using namespace platform;

namespace {

// Popups in the order they were last opened, oldest first; closed and freed ones are skipped
// when the back action looks for the top one.
std::vector<ObjectRef<MenuPopupController>>& openedPopups() {
    static std::vector<ObjectRef<MenuPopupController>> popups;
    return popups;
}

[[maybe_unused]] const bool resetRegisteredMenuPopupController =
    ProcessRecords::RegisterReset("menus popups", [] { openedPopups().clear(); });

void markOpened(MenuPopupController* popup) {
    auto& popups = openedPopups();
    std::erase_if(popups, [popup](const ObjectRef<MenuPopupController>& p) { return !p || p.get() == popup; });
    popups.push_back(popup);
}

}  // namespace

void MenuPopupController::Awake() {
    if (!background) background = gameObject();
    if (!anim) anim = gameObject()->GetComponent<ClipAnimation>();
}

bool MenuPopupController::IsOpen() const {
    GameObject* root = background.get();
    return root && root->ActiveInHierarchy() && !closing_;
}

void MenuPopupController::Open() {
    // Opened again while closing: the close is called off, or it would shut the popup once
    // "OpenAnim" ends.
    StopSequence(closeSequence_);
    closing_ = false;
    if (GameObject* root = background.get()) root->SetActive(true);
    if (ClipAnimation* clips = anim.get()) clips->Play("OpenAnim");
    markOpened(this);
}

void MenuPopupController::Close() {
    ClipAnimation* clips = anim.get();
    if (!clips) {
        finishClose();
        return;
    }
    clips->CrossFade("CloseAnim");
    if (closing_ && IsSequenceRunning(closeSequence_)) return;  // already waiting for it
    closing_ = true;
    closeSequence_ = StartSequence(closeSequence());
    // A controller whose object is switched off cannot wait: nothing of it plays any more.
    if (!closeSequence_) finishClose();
}

Sequence MenuPopupController::closeSequence() {
    do {
        co_await EndOfFrame();
    } while (anim && anim->IsPlaying());
    finishClose();
}

void MenuPopupController::finishClose() {
    closing_ = false;
    if (GameObject* root = background.get()) root->SetActive(false);
    CloseAnimationFinished();
}

void MenuPopupController::OnOkBtn() {
    menus::PlayButtonClick();
    Close();
}

void MenuPopupController::OnCancelBtn() {
    menus::PlayButtonClick();
    Close();
}

bool MenuPopupController::CloseTopPopup() {
    auto& popups = openedPopups();
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        MenuPopupController* popup = it->get();
        if (popup && !popup->gameObject()->IsDestroying() && popup->IsOpen()) {
            popup->Close();
            return true;
        }
    }
    return false;
}
