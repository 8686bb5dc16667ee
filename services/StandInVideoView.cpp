/*
 * Builds a full-screen overlay of platform UI objects that takes the place of a reward video:
 * backdrop, picture, texts and a close button. Create wires the pieces together and returns the
 * root object. After that, each Update hands the elapsed time to the provider, which keeps the
 * remaining time, and shows the seconds it reports. Once provider_ is null, updates, taps and
 * teardown leave the provider alone.
 */
#include "services/StandInVideoView.hpp"

#include <string>

#include "platform/Button.hpp"
#include "platform/Canvas.hpp"
#include "platform/EventSystem.hpp"
#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/Layers.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Text.hpp"
#include "platform/Time.hpp"
#include "services/I18n.hpp"
#include "services/LocalizationController.hpp"
#include "services/StandInVideoProvider.hpp"

namespace {

using namespace platform;

constexpr int kUiLayer = 5;

// The RectTransform is added here because callers fetch it with GetComponent and use it without a
// null check.
GameObject* makeElement(const std::string& name, Transform* parent) {
    GameObject* element = GameObject::Create(name, parent);
    element->SetLayer(kUiLayer);
    element->AddComponent<RectTransform>();
    return element;
}

// A translated line in the font its language needs.
std::string translated(const std::string& key, const std::vector<I18nArg>& args = {}) {
    I18n& i18n = I18n::Instance();
    std::string text = i18n.__(key, args);
    return LocalizationController::FontTagFor(i18n.GetLocale()) + text;
}

// Anchors the text to its parent's centre, so `position` is an offset from there. The text takes
// no taps, which matters for the close button: its label covers the button's whole 220 by 110
// area.
Text* makeText(const std::string& name, Transform* parent, float fontSize, glm::vec2 position, glm::vec2 size) {
    GameObject* element = makeElement(name, parent);
    RectTransform* rect = element->GetComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    Text* text = element->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

}  // namespace

GameObject* StandInVideoView::Create(StandInVideoProvider* provider) {
    GameObject* root = GameObject::Create("StandInVideo");
    root->SetLayer(kUiLayer);
    root->DontDestroyOnLoad();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = CanvasSortingOrder;
    // A scene without buttons has no event system; the close button still has to work there.
    if (!EventSystem::current()) root->AddComponent<EventSystem>();

    GameObject* backdrop = makeElement("Backdrop", root->transform());
    backdrop->GetComponent<RectTransform>()->StretchToParent();
    Image* dark = backdrop->AddComponent<Image>();
    dark->color = {0.04f, 0.05f, 0.09f, 0.97f};
    // A button without a handler: the tap stops here instead of shooting a ball underneath.
    Button* blocker = backdrop->AddComponent<Button>();
    // With equal colours, a tap on the backdrop shows no flash.
    blocker->pressedColor = blocker->normalColor;

    GameObject* screen = makeElement("Screen", root->transform());
    RectTransform* screenRect = screen->GetComponent<RectTransform>();
    screenRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    screenRect->SetSize({900.0f, 506.0f});
    screenRect->SetAnchoredPosition({0.0f, 160.0f});
    Image* picture = screen->AddComponent<Image>();
    picture->shape = ImageShape::RoundedRect;
    picture->cornerRadius = 36.0f;
    picture->color = {0.16f, 0.30f, 0.52f, 1.0f};
    picture->raycastTarget = false;

    makeText("Title", root->transform(), 84.0f, {0.0f, 560.0f}, {960.0f, 140.0f})->text = translated("Reward video");
    makeText("Hint", root->transform(), 48.0f, {0.0f, -200.0f}, {960.0f, 160.0f})->text =
        translated("Watch to the end to get your reward");
    Text* countdown = makeText("Countdown", root->transform(), 72.0f, {0.0f, -400.0f}, {960.0f, 120.0f});

    GameObject* close = makeElement("CloseButton", root->transform());
    RectTransform* closeRect = close->GetComponent<RectTransform>();
    // Anchors and pivot share the top right corner, so the position below is the gap from it: the
    // button spans 40 to 260 units from the right edge and 120 to 230 from the top.
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect->SetPivot({1.0f, 1.0f});
    closeRect->SetSize({220.0f, 110.0f});
    closeRect->SetAnchoredPosition({-40.0f, -120.0f});
    Image* closeImage = close->AddComponent<Image>();
    closeImage->shape = ImageShape::RoundedRect;
    closeImage->cornerRadius = 40.0f;
    closeImage->color = {0.35f, 0.37f, 0.42f, 1.0f};
    Button* closeButton = close->AddComponent<Button>();
    closeButton->targetGraphic = closeImage;
    makeText("Label", close->transform(), 44.0f, {0.0f, 0.0f}, {220.0f, 110.0f})->text = translated("Close");

    StandInVideoView* view = root->AddComponent<StandInVideoView>();
    view->provider_ = provider;
    view->countdown_ = countdown;
    closeButton->onClick = [view] {
        if (view->provider_) view->provider_->CloseEarly();
    };
    // Fills in the countdown without waiting for the first Update. Both fields must be set by now,
    // as refresh returns early without them.
    view->refresh();
    return root;
}

void StandInVideoView::Update() {
    if (!provider_) return;
    // Real seconds: the countdown does not stop when the game slows or pauses its own time.
    provider_->Advance(Time::unscaledDeltaTime());
    // Checked again because Advance may end the video and clear provider_.
    if (provider_) refresh();
}

void StandInVideoView::refresh() {
    Text* text = countdown_.get();
    if (!text || !provider_) return;
    int seconds = provider_->SecondsLeft();
    // The text is translated and set only when the whole second changes: while frames keep
    // reporting 5 nothing happens, and the first to report 4 rewrites it.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    text->text = translated("seconds left", {seconds});
}

void StandInVideoView::OnDestroy() {
    // Torn down while the video still ran (an engine reset): the player did not see its end.
    if (StandInVideoProvider* provider = provider_) {
        // Cleared before the call, so anything OnViewGone sets off finds this view already
        // detached.
        provider_ = nullptr;
        provider->OnViewGone();
    }
}
