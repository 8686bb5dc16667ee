#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/RewardVideoProvider.hpp"

// The rewarded-video service. Offers ask IsRewardReady before they show themselves; every video
// is then started through EventLogManager::GameVideoButtonClick, which calls ShowReward.
// The game always passes the game type "default".
class KLOVADManager {
public:
    // The one service, made on first use and kept for the whole run (across scene changes).
    static KLOVADManager& Instance();

    // Installs the provider that shows the videos, replacing (and destroying) any earlier one;
    // done once at start-up, or between test cases.
    void SetProvider(std::unique_ptr<RewardVideoProvider> provider);
    // The installed provider, or null.
    RewardVideoProvider* GetProvider() const { return provider_.get(); }

    // Whether a rewarded video can be shown now; the same answer for every position. The
    // position "mute" asks silently; every other position is counted in the ask statistics.
    // False while a video is already on screen or when there is no provider.
    bool IsRewardReady(const std::string& position, const std::string& gameType);
    // Shows a video for `position`. When it closes, `callback` runs exactly once: true when it
    // was watched to the end, false when it was closed early. When no video is ready nothing is
    // shown and `callback` is never called: ask IsRewardReady first.
    void ShowReward(const std::string& position, std::function<void(bool)> callback, const std::string& gameType);

    // True from ShowReward until its callback has run.
    bool IsShowing() const { return showing_; }
    // How often readiness was asked for `position` (never counted for "mute").
    int ReadyAskCount(const std::string& position) const;
    // How many videos were started for `position`.
    int ShowCount(const std::string& position) const;

    // Drops the provider and the statistics: a fresh service for each test case.
    void ResetForTests();

private:
    KLOVADManager() = default;

    std::unique_ptr<RewardVideoProvider> provider_;
    std::map<std::string, int> askCounts_;
    std::map<std::string, int> showCounts_;
    bool showing_ = false;
    unsigned showSerial_ = 0;  // which ShowReward the `showing_` flag belongs to
};
