#include "platform/facilities/BackAction.hpp"

#include "platform/frame/ProcessRecords.hpp"

namespace platform {
namespace {

struct Hooks {
    std::function<bool()> game;
    BackAction::QuitPrompt prompt;
};

Hooks& hooks() {
    static Hooks instance;
    return instance;
}

// Beside the state it resets, so every program that links the hooks resets them between tests.
[[maybe_unused]] const bool resetRegisteredBackAction = ProcessRecords::RegisterReset("back action", [] { BackAction::Clear(); });

bool hasPrompt(const BackAction::QuitPrompt& prompt) { return prompt.isOpen && prompt.open && prompt.close; }

}  // namespace

void BackAction::SetGameHandler(std::function<bool()> handler) { hooks().game = std::move(handler); }

void BackAction::SetQuitPrompt(QuitPrompt prompt) {
    hooks().prompt = hasPrompt(prompt) ? std::move(prompt) : QuitPrompt{};
}

bool BackAction::Handle() {
    // Copies: a hook may install or remove hooks while it runs.
    QuitPrompt prompt = hooks().prompt;
    std::function<bool()> game = hooks().game;
    bool promptInstalled = hasPrompt(prompt);
    if (promptInstalled && prompt.isOpen()) {
        prompt.close();
        return true;
    }
    if (game && game()) return true;
    if (!promptInstalled) return false;
    prompt.open();
    return true;
}

void BackAction::Clear() { hooks() = Hooks{}; }

}  // namespace platform
