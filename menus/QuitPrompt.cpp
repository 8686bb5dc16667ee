/*
 * Builds the quit card in code each time it is asked for and destroys it on closing, so no scene
 * has to hold one. All entry points are static and share one state: the hook that ends the game
 * and a reference to the open card. Install gives the back action three callbacks (is it open,
 * open it, close it), and the buttons come back into the same Close. Current decides whether a
 * card counts as open, and both Open and Close go through it.
 */
#include "menus/QuitPrompt.hpp"

#include <utility>

#include "platform/facilities/BackAction.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/Object.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "menus/kit/OverlayCard.hpp"

using namespace platform;

namespace {

// The hook outlasts the cards: it is set by Install and cleared by Uninstall, while `open` changes
// with each card.
struct PromptState {
    std::function<void()> onQuit;
    ObjectRef<QuitPrompt> open;
};

// Built on first use, so it is ready even for a call made during static initialization.
PromptState& state() {
    static PromptState instance;
    return instance;
}

// Beside the state it resets; the back action's hook to the card is the back action's record.
[[maybe_unused]] const bool resetRegisteredQuitPrompt = ProcessRecords::RegisterReset("quit prompt", [] { state() = PromptState{}; });

}  // namespace

void QuitPrompt::Install(std::function<void()> onQuit) {
    state().onQuit = std::move(onQuit);
    BackAction::SetQuitPrompt({[] { return Current() != nullptr; }, [] { Open(); }, [] { Close(); }});
}

void QuitPrompt::Uninstall() {
    Close();
    BackAction::SetQuitPrompt({});
    state().onQuit = nullptr;
}

QuitPrompt* QuitPrompt::Current() {
    QuitPrompt* prompt = state().open.get();
    // A card already being destroyed counts as closed, so Open can build a new one without waiting
    // for the old one to go.
    return prompt && !prompt->gameObject()->IsDestroying() ? prompt : nullptr;
}

void QuitPrompt::Open() {
    if (Current()) return;
    GameObject* root = menus::CreateRoot("QuitPrompt", CanvasSortingOrder, {0.0f, 0.0f, 0.0f, 0.55f});

    GameObject* panel = menus::Element("Panel", root->transform());
    RectTransform* panelRect = panel->GetComponent<RectTransform>();
    panelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect->SetSize({880.0f, 560.0f});
    Image* card = panel->AddComponent<Image>();
    card->shape = ImageShape::RoundedRect;
    card->cornerRadius = 48.0f;
    card->color = {0.15f, 0.27f, 0.45f, 1.0f};
    card->raycastTarget = false;

    menus::Label("Title", panel->transform(), 72.0f, {0.0f, 120.0f}, {820.0f, 160.0f})->text =
        menus::Translated("Quit the game?");
    QuitPrompt* prompt = root->AddComponent<QuitPrompt>();
    // The two 400-wide buttons sit at x -210 and 210, which leaves a gap of 20 between them and 30
    // to each edge of the 880-wide panel.
    prompt->keepPlaying_ = menus::RoundButton("KeepPlayingButton", panel->transform(), {-210.0f, -130.0f},
                                                     {400.0f, 140.0f}, {0.22f, 0.66f, 0.36f, 1.0f},
                                                     menus::Translated("Keep playing"), 40.0f);
    prompt->quit_ = menus::RoundButton("QuitButton", panel->transform(), {210.0f, -130.0f}, {400.0f, 140.0f},
                                              {0.78f, 0.27f, 0.25f, 1.0f}, menus::Translated("Quit"), 40.0f);
    prompt->keepPlaying_->onClick = [] { Close(); };
    prompt->quit_->onClick = [] {
        // The card goes first, so the hook runs with the prompt already closed. With no hook
        // installed, the button only closes the card.
        Close();
        // A copy: ending the game may take the prompt's hooks down with it.
        if (std::function<void()> quit = state().onQuit) quit();
    };
    state().open = prompt;
}

void QuitPrompt::Close() {
    // The reference reads null once the card is gone; Current() already ignores it while it goes.
    if (QuitPrompt* prompt = Current()) GameObject::Destroy(prompt->gameObject());
}
