#pragma once
// The coins the analytics record, for the bot's end-of-run check: while installed it stands in
// front of the run's analytics sink, passes every report on unchanged, and adds up the coin
// events ("obtain_coin" and "cosume_coin", their "coin_num" by "product_type"). Set against the
// balance, the sum shows a payout that was credited without its event, or logged without its
// coins.
#include <map>
#include <string>

#include "platform/facilities/Facilities.hpp"

namespace app {

class CoinLedger : public platform::AnalyticsSink {
public:
    CoinLedger() = default;
    CoinLedger(const CoinLedger&) = delete;
    CoinLedger& operator=(const CoinLedger&) = delete;
    ~CoinLedger() override { Uninstall(); }

    // Puts the ledger in platform::GetFacilities().analytics in front of the sink there (none is
    // fine: then reports are only counted). Uninstall puts that sink back, unless the facility
    // was changed meanwhile (a run's end empties it; that stands).
    void Install();
    void Uninstall();

    void LogEvent(const std::string& name, const platform::AnalyticsAttributes& attributes) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // Coins obtained and spent as the events say, in all and by product type.
    long long Earned() const { return earned_; }
    long long Spent() const { return spent_; }
    const std::map<std::string, long long>& EarnedBy() const { return earnedBy_; }
    const std::map<std::string, long long>& SpentBy() const { return spentBy_; }
    // Coin events whose "coin_num" is not a whole number: counted here, not in the sums.
    int Unreadable() const { return unreadable_; }

private:
    platform::AnalyticsSink* next_ = nullptr;
    bool installed_ = false;
    long long earned_ = 0, spent_ = 0;
    std::map<std::string, long long> earnedBy_, spentBy_;
    int unreadable_ = 0;
};

}  // namespace app
