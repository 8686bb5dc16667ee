/*
 * Eases the loading bar towards the last announced percent: the event handler only stores the aim,
 * and Update closes the gap frame by frame.
 */
#include "services/LoadingRunning.hpp"

#include <algorithm>

#include "events/EventManager.hpp"
#include "platform/ui/Slider.hpp"
#include "services/LoadingDots.hpp"

void LoadingRunning::onPercentChange(int aim) { aimPercent = aim; }

void LoadingRunning::OnEnable() {
    // The handler captures this, so the subscription must end before the object does.
    subscription_ = EventManager::Instance().onLoadingChange.Subscribe([this](int aim) { onPercentChange(aim); });
}

void LoadingRunning::OnDisable() {
    EventManager::Instance().onLoadingChange.Unsubscribe(subscription_);
    subscription_ = 0;
}

void LoadingRunning::Start() {
    StartSequence(services::LoadingDots(text));
    if (platform::Slider* bar = slider.get()) bar->SetValue(StartPercent / 100.0f);
    currentPercent = aimPercent = StartPercent;
}

void LoadingRunning::Update() {
    // A lower aim never pulls the bar back; from 45 towards 50 it shows 48, then 50.
    if (currentPercent < aimPercent) currentPercent += std::min(aimPercent - currentPercent, MaxStepPerFrame);
    if (platform::Slider* bar = slider.get()) bar->SetValue(currentPercent / 100.0f);
}
