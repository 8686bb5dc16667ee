#include "menus/kit/AbstractMenuPage.hpp"

#include <utility>

#include "platform/scene/GameObject.hpp"
#include "platform/tween/ClipAnimation.hpp"

using namespace platform;

void AbstractMenuPage::Awake() {
    if (!container) container = gameObject();
    if (!panelAnimation) panelAnimation = gameObject()->GetComponent<ClipAnimation>();
    animationsName = panelAnimation ? panelAnimation->ClipNames() : std::vector<std::string>{};
}

void AbstractMenuPage::OnDisable() { inAnimation = false; }

bool AbstractMenuPage::IsShown() const {
    GameObject* root = container.get();
    return root && root->ActiveInHierarchy();
}

bool AbstractMenuPage::anyClipPlaying() const {
    ClipAnimation* animation = panelAnimation.get();
    return animation && animation->IsPlaying();
}

void AbstractMenuPage::Show() {
    if (GameObject* root = container.get()) root->SetActive(true);
    ClipAnimation* animation = panelAnimation.get();
    if (!animation || animationsName.empty()) return;
    animation->Stop();
    animation->Play(animationsName[0]);
    inAnimation = true;
    // A page object that is switched off cannot wait for its clips; it must not stay locked.
    if (!StartSequence(idleSequence())) inAnimation = false;
}

Sequence AbstractMenuPage::idleSequence() {
    inAnimation = true;
    PlayIdle();
    do {
        co_await EndOfFrame();
    } while (anyClipPlaying());
    inAnimation = false;
}

void AbstractMenuPage::PlayIdle() {
    ClipAnimation* animation = panelAnimation.get();
    if (animation && animationsName.size() >= 3) animation->Play(animationsName[2]);
}

void AbstractMenuPage::Hide(OnHideAnimationEnd _hide) {
    ClipAnimation* animation = panelAnimation.get();
    if (animation && animationsName.size() >= 2) {
        animation->Stop();
        animation->Play(animationsName[1]);
        inAnimation = true;
        // A page object that is switched off (a page hidden before) has nothing left to play:
        // it finishes at once rather than leave the switcher waiting for ever.
        if (!StartSequence(hideSequence(_hide))) finishHide(_hide);
        return;
    }
    if (GameObject* root = container.get()) root->SetActive(false);
    if (_hide) _hide();
}

Sequence AbstractMenuPage::hideSequence(OnHideAnimationEnd _hide) {
    inAnimation = true;
    do {
        co_await EndOfFrame();
    } while (anyClipPlaying());
    finishHide(_hide);
}

void AbstractMenuPage::finishHide(const OnHideAnimationEnd& _hide) {
    inAnimation = false;
    // The next page shows before this one goes, so the screen is never without a page.
    if (_hide) _hide();
    if (GameObject* root = container.get()) root->SetActive(false);
}
