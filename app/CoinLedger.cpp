/*
 * Tallies coin events on their way to the next sink in line. The totals survive Uninstall, and a
 * later Install goes on adding to them.
 */
#include "app/CoinLedger.hpp"

namespace app {

void CoinLedger::Install() {
    // Without this guard a second call would store the ledger as its own next_, and LogEvent would
    // then call itself without end.
    if (installed_) return;
    platform::Facilities& facilities = platform::GetFacilities();
    next_ = facilities.analytics;
    facilities.analytics = this;
    installed_ = true;
}

void CoinLedger::Uninstall() {
    if (!installed_) return;
    platform::Facilities& facilities = platform::GetFacilities();
    if (facilities.analytics == this) facilities.analytics = next_;
    next_ = nullptr;
    installed_ = false;
}

void CoinLedger::LogEvent(const std::string& name, const platform::AnalyticsAttributes& attributes) {
    const bool obtained = name == "obtain_coin";
    if (obtained || name == "cosume_coin") {
        const auto amount = attributes.find("coin_num");
        const auto product = attributes.find("product_type");
        if (amount == attributes.end() || amount->second.kind != platform::AnalyticsValue::Kind::Whole) {
            ++unreadable_;
        } else {
            // An event with no product_type counts under the empty key, so the per-type sums still
            // add up to the total.
            const std::string type = product == attributes.end() ? std::string() : product->second.text;
            (obtained ? earned_ : spent_) += amount->second.whole;
            (obtained ? earnedBy_ : spentBy_)[type] += amount->second.whole;
        }
    }
    if (next_) next_->LogEvent(name, attributes);
}

void CoinLedger::SetUserProperty(const std::string& name, const std::string& value) {
    if (next_) next_->SetUserProperty(name, value);
}

}  // namespace app
