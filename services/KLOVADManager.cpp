/*
 * Stands between the game and the installed video provider, lets one video run at a time and
 * counts asks and shows by position. ShowReward wraps the caller's callback so that the provider's
 * report first clears the showing flag and then passes the result on. A serial number, raised by
 * each show, provider change and reset, ties the flag to the video that set it.
 */
#include "services/KLOVADManager.hpp"

#include "platform/frame/ProcessRecords.hpp"

namespace {
// Beside the service, so every program that links it starts each test without a provider.
[[maybe_unused]] const bool resetRegisteredKLOVADManager =
    platform::ProcessRecords::RegisterReset("rewarded videos", [] { KLOVADManager::Instance().ResetForTests(); });
}  // namespace

KLOVADManager& KLOVADManager::Instance() {
    static KLOVADManager instance;
    return instance;
}

void KLOVADManager::SetProvider(std::unique_ptr<RewardVideoProvider> provider) {
    provider_ = std::move(provider);
    showing_ = false;
    ++showSerial_;
}

bool KLOVADManager::IsRewardReady(const std::string& position, const std::string& /*gameType*/) {
    if (position != "mute") ++askCounts_[position];
    if (!provider_ || showing_) return false;
    return provider_->IsReady();
}

void KLOVADManager::ShowReward(const std::string& position, std::function<void(bool)> callback,
                               const std::string& /*gameType*/) {
    if (!provider_ || showing_ || !provider_->IsReady()) return;
    ++showCounts_[position];
    // Raised before Show, so a provider that reports from inside that call can still lower it for
    // good.
    showing_ = true;
    unsigned serial = ++showSerial_;
    // The reward hangs on this callback, so it runs once even if a provider reports twice.
    auto reported = std::make_shared<bool>(false);
    provider_->Show(position, [this, serial, reported, callback = std::move(callback)](bool watched) {
        if (*reported) return;
        *reported = true;
        // A late report must not lower a newer video's flag: after show 1, SetProvider (2) and
        // show 3, serial 1 no longer matches.
        if (serial == showSerial_) showing_ = false;
        if (callback) callback(watched);
    });
}

int KLOVADManager::ReadyAskCount(const std::string& position) const {
    auto it = askCounts_.find(position);
    return it == askCounts_.end() ? 0 : it->second;
}

int KLOVADManager::ShowCount(const std::string& position) const {
    auto it = showCounts_.find(position);
    return it == showCounts_.end() ? 0 : it->second;
}

void KLOVADManager::ResetForTests() {
    provider_.reset();
    askCounts_.clear();
    showCounts_.clear();
    showing_ = false;
    ++showSerial_;
}
