/*
 * Builds the video card and drives its countdown. The provider keeps the time left: Update passes
 * it each frame's real seconds and then shows the number it gives back. The link ends in one of
 * two ways: Detach unhooks the provider, or the card is destroyed first and OnDestroy tells the
 * provider. The other methods therefore test provider_ before they use it.
 */
#include "menus/StandInVideoView.hpp"

#include <string>

#include "platform/ui/Button.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/frame/Time.hpp"
#include "menus/kit/OverlayCard.hpp"
#include "menus/StandInVideoProvider.hpp"

using namespace platform;
using menus::Label;
using menus::Translated;

GameObject* StandInVideoView::Create(StandInVideoProvider* provider) {
    GameObject* root = menus::CreateRoot("StandInVideo", CanvasSortingOrder, {0.04f, 0.05f, 0.09f, 0.97f});

    GameObject* screen = menus::Element("Screen", root->transform());
    RectTransform* screenRect = screen->GetComponent<RectTransform>();
    screenRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    screenRect->SetSize({900.0f, 506.0f});
    screenRect->SetAnchoredPosition({0.0f, 160.0f});
    Image* picture = screen->AddComponent<Image>();
    picture->shape = ImageShape::RoundedRect;
    picture->cornerRadius = 36.0f;
    picture->color = {0.16f, 0.30f, 0.52f, 1.0f};
    picture->raycastTarget = false;

    Label("Title", root->transform(), 84.0f, {0.0f, 560.0f}, {960.0f, 140.0f})->text = Translated("Reward video");
    Label("Hint", root->transform(), 48.0f, {0.0f, -200.0f}, {960.0f, 160.0f})->text =
        Translated("Watch to the end to get your reward");
    Text* countdown = Label("Countdown", root->transform(), 72.0f, {0.0f, -400.0f}, {960.0f, 120.0f});

    Button* closeButton = menus::RoundButton("CloseButton", root->transform(), {0.0f, 0.0f}, {220.0f, 110.0f},
                                                    {0.35f, 0.37f, 0.42f, 1.0f}, Translated("Close"), 44.0f);
    // In the top-right corner, where a video's close button sits.
    RectTransform* closeRect = closeButton->gameObject()->GetComponent<RectTransform>();
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // With pivot and anchors both at the top right, the offset places the button's own corner 40
    // units in from the right edge and 120 down from the top.
    closeRect->SetPivot({1.0f, 1.0f});
    closeRect->SetAnchoredPosition({-40.0f, -120.0f});

    StandInVideoView* view = root->AddComponent<StandInVideoView>();
    view->provider_ = provider;
    view->countdown_ = countdown;
    closeButton->onClick = [view] {
        if (view->provider_) view->provider_->CloseEarly();
    };
    view->refresh();
    return root;
}

void StandInVideoView::Update() {
    if (!provider_) return;
    // Real seconds: the countdown does not stop when the game slows or pauses its own time.
    provider_->Advance(Time::unscaledDeltaTime());
    // Advance can end the video, which may unhook this card, so the pointer is tested again.
    if (provider_) refresh();
}

void StandInVideoView::refresh() {
    Text* text = countdown_.get();
    if (!text || !provider_) return;
    int seconds = provider_->SecondsLeft();
    // Seconds are rounded up, so 4.9 and 4.1 s left both read 5 and the text is rebuilt only when
    // the number changes; shownSeconds_ starts at -1, so the first call gets through.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    text->text = Translated("seconds left", {seconds});
}

void StandInVideoView::OnDestroy() {
    // Torn down while the video still ran (an engine reset): the player did not see its end.
    if (StandInVideoProvider* provider = provider_) {
        // Cleared before the call, so anything that comes back to this card finds it already
        // unhooked.
        provider_ = nullptr;
        provider->OnViewGone();
    }
}
