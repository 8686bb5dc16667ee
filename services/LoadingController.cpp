#include "services/LoadingController.hpp"

#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Slider.hpp"
#include "services/LoadingDots.hpp"
#include "services/QVSceneManager.hpp"

namespace {
// The engine's progress while a loaded scene waits for its activation.
constexpr float kHeldProgress = 0.9f;
// The start-up bar covers the first half; the game scene's overlay the rest.
constexpr float kBarShare = 0.5f;
}  // namespace

void LoadingController::Start() {
    StartSequence(services::LoadingDots(text));
    StartSequence(load());
}

platform::Sequence LoadingController::load() {
    // A frame first, so the bar and its word are drawn before the load.
    co_await platform::NextFrame();
    operation_ = platform::SceneManager::LoadSceneAsync(QVSceneManager::MainSceneName);
    operation_->allowSceneActivation = false;
    while (!operation_->isDone()) {
        if (platform::Slider* bar = slider.get()) bar->SetValue(operation_->progress() * kBarShare);
        if (operation_->progress() >= kHeldProgress) operation_->allowSceneActivation = true;
        co_await platform::NextFrame();
    }
}
