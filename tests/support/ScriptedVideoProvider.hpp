#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/RewardVideoProvider.hpp"

// A rewarded-video provider that does what a test tells it: ready or not, and a video that
// ends watched or closed early, either at once or when the test says so.
class ScriptedVideoProvider : public RewardVideoProvider {
public:
    // Whether a video is available (starts not ready).
    void SetReady(bool ready) { ready_ = ready; }
    // With a value, every video ends the moment it starts with that result (true = watched);
    // without, a video stays open until FinishWatched or CloseEarly.
    void SetAutoResult(std::optional<bool> watched) { autoResult_ = watched; }

    bool IsReady() override { return ready_ && !pending_; }
    void Show(const std::string& position, std::function<void(bool watched)> onClosed) override;

    // Ends the open video as watched to the end; returns false when none is open.
    bool FinishWatched() { return finish(true); }
    // Closes the open video before its end; returns false when none is open.
    bool CloseEarly() { return finish(false); }

    // True while a video is open.
    bool IsShowing() const { return static_cast<bool>(pending_); }
    // The positions of every video started, in order.
    const std::vector<std::string>& ShownPositions() const { return shown_; }

private:
    bool finish(bool watched);

    bool ready_ = false;
    std::optional<bool> autoResult_;
    std::function<void(bool)> pending_;
    std::vector<std::string> shown_;
};
