/*
 * Plays a simulated reward video, with the stored onClosed_ callback doubling as the sign that one
 * is open. Show stores the callback and builds the card, Advance counts down, and a video that
 * ends by time, by its button or by losing its card goes through finish, which clears the state
 * before it reports.
 */
#include "menus/StandInVideoProvider.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Time.hpp"
#include "menus/StandInVideoView.hpp"

bool ParseVideoReadiness(const std::string& text, VideoReadiness& out) {
    if (text == "always") out = VideoReadiness::Always;
    else if (text == "never") out = VideoReadiness::Never;
    else if (text == "random") out = VideoReadiness::Random;
    else return false;
    return true;
}

// A length that is zero, negative or not a number falls back to VideoSeconds.
StandInVideoProvider::StandInVideoProvider(VideoReadiness readiness, float videoSeconds)
    : readiness_(readiness), videoSeconds_(videoSeconds > 0 ? videoSeconds : VideoSeconds) {}

StandInVideoProvider::~StandInVideoProvider() {
    // A video still open when its provider goes is dropped without a report.
    if (platform::GameObject* card = view_.get()) {
        // Detached first, so the card's OnDestroy does not call into a provider that is itself
        // being destroyed.
        if (StandInVideoView* view = card->GetComponent<StandInVideoView>()) view->Detach();
        platform::GameObject::Destroy(card);
    }
}

StandInVideoView* StandInVideoProvider::View() const {
    platform::GameObject* card = view_.get();
    return card && !card->IsDestroying() ? card->GetComponent<StandInVideoView>() : nullptr;
}

void StandInVideoProvider::OnViewGone() {
    // Dropped before finish, which would otherwise try to destroy a card already on its way out.
    view_.reset();
    if (IsShowing()) finish(false);
}

bool StandInVideoProvider::IsReady() {
    if (IsShowing()) return false;
    switch (readiness_) {
        case VideoReadiness::Always: return true;
        case VideoReadiness::Never: return false;
        case VideoReadiness::Random: break;
    }
    double now = platform::Time::realtimeSinceStartup();
    // Draws when there is no answer yet, when the old one has expired, or when the clock has gone
    // backwards. An answer drawn at 20 s holds until 30 s.
    if (!randomDrawn_ || now - randomDrawnAt_ >= RandomHoldSeconds || now < randomDrawnAt_) {
        randomReady_ = platform::RandomRange(0, 2) == 1;
        randomDrawn_ = true;
        randomDrawnAt_ = now;
    }
    return randomReady_;
}

void StandInVideoProvider::Show(const std::string& position, std::function<void(bool watched)> onClosed) {
    // A refused request does not get its callback called.
    if (IsShowing() || !onClosed) return;
    position_ = position;
    remaining_ = videoSeconds_;
    // Must be set before the card is built: Create draws the countdown at once, and SecondsLeft
    // returns 0 while no callback is stored.
    onClosed_ = std::move(onClosed);
    view_ = StandInVideoView::Create(this);
}

void StandInVideoProvider::Advance(float realSeconds) {
    if (!IsShowing() || !(realSeconds > 0)) return;
    remaining_ -= realSeconds;
    if (remaining_ <= 0) finish(true);
}

void StandInVideoProvider::CloseEarly() {
    if (IsShowing()) finish(false);
}

int StandInVideoProvider::SecondsLeft() const {
    if (!IsShowing()) return 0;
    // With 4.2 s remaining this gives 5, so an open video does not show 0.
    return int(std::ceil(remaining_));
}

void StandInVideoProvider::finish(bool watched) {
    remaining_ = 0;
    // The next ask after a video draws a fresh random answer.
    randomDrawn_ = false;
    if (platform::GameObject* card = view_.get()) {
        if (StandInVideoView* view = card->GetComponent<StandInVideoView>()) view->Detach();
        platform::GameObject::Destroy(card);
    }
    view_.reset();
    // Moved out first, so IsShowing is already false when the report runs and the receiver may
    // open another video from inside it.
    std::function<void(bool)> report = std::move(onClosed_);
    onClosed_ = nullptr;
    report(watched);
}
