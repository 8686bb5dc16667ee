#pragma once
#include <functional>
#include <string>

// Whatever actually shows rewarded videos behind KLOVADManager: the stand-in video of the
// desktop and browser builds, or the scripted provider of the tests.
class RewardVideoProvider {
public:
    virtual ~RewardVideoProvider() = default;
    // Whether a video could start now.
    virtual bool IsReady() = 0;
    // Starts a video for the offer at `position`. When it closes the provider calls `onClosed`
    // once: true when it was watched to the end, false when it was closed early.
    virtual void Show(const std::string& position, std::function<void(bool watched)> onClosed) = 0;
};
