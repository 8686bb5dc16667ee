#pragma once
#include <functional>
#include <string>

#include "platform/scene/Object.hpp"
#include "services/RewardVideoProvider.hpp"

namespace platform {
class GameObject;
}
class StandInVideoView;

// Which answer the stand-in gives when asked whether a video is ready (the app's --video flag).
enum class VideoReadiness {
    Always,  // a video is ready whenever none is showing
    Never,   // no video is ever ready
    Random,  // ready or not by a coin toss, held for a while so an offer and its button agree
};

// Reads "always", "never" or "random" into `out`; false (and `out` unchanged) for anything else.
bool ParseVideoReadiness(const std::string& text, VideoReadiness& out);

// The rewarded "video" of the desktop and browser builds: a full-screen card drawn by the game
// with a title, a countdown of VideoSeconds real seconds and a close button (StandInVideoView).
// Running the countdown out reports watched; the close button before that reports not watched.
// Real time, so a paused or slowed game does not stretch the video.
class StandInVideoProvider : public RewardVideoProvider {
public:
    static constexpr float VideoSeconds = 5.0f;
    // How long (real seconds) a random readiness answer holds before it is drawn again.
    static constexpr double RandomHoldSeconds = 10.0;

    explicit StandInVideoProvider(VideoReadiness readiness, float videoSeconds = VideoSeconds);
    ~StandInVideoProvider() override;

    bool IsReady() override;
    // Opens the card (StandInVideoView on a persistent object) and starts the countdown.
    void Show(const std::string& position, std::function<void(bool watched)> onClosed) override;

    // Runs the open video on by `realSeconds`; at the end of the countdown it closes as watched.
    void Advance(float realSeconds);
    // The close button: ends the open video as not watched. Nothing when none is open.
    void CloseEarly();

    // Whether a video is open.
    bool IsShowing() const { return static_cast<bool>(onClosed_); }
    // Whole seconds left on the countdown, rounded up (0 when none is open).
    int SecondsLeft() const;
    // The offer the open video is for.
    const std::string& Position() const { return position_; }
    VideoReadiness Readiness() const { return readiness_; }
    // The card on screen while a video is open, or null.
    StandInVideoView* View() const;

    // The card went away before the video ended (called by the card): not watched.
    void OnViewGone();

private:
    void finish(bool watched);

    VideoReadiness readiness_;
    float videoSeconds_;
    float remaining_ = 0;
    std::string position_;
    std::function<void(bool)> onClosed_;
    bool randomReady_ = false;
    bool randomDrawn_ = false;
    double randomDrawnAt_ = 0;
    platform::ObjectRef<platform::GameObject> view_;  // the card while a video is open
};
