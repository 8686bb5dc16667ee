// The bot's ledger of coin events, in front of the run's analytics sink.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CoinLedger.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/headless/RecordingAnalytics.hpp"

namespace {

using platform::AnalyticsAttributes;

class CoinLedgerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::GetFacilities().analytics = &recorder; }
    void TearDown() override { platform::GetFacilities().analytics = nullptr; }
    platform::RecordingAnalytics recorder;
};

TEST_F(CoinLedgerTest, AddsUpCoinEventsByTypeAndPassesEveryReportOn) {
    struct Report {
        std::string name;
        AnalyticsAttributes attributes;
    };
    const std::vector<Report> reports = {
        {"obtain_coin", {{"coin_num", 120}, {"product_type", "basic"}}},
        {"obtain_coin", {{"coin_num", 480}, {"product_type", "reward"}}},
        {"obtain_coin", {{"coin_num", 30}, {"product_type", "basic"}}},
        {"cosume_coin", {{"coin_num", 300}, {"product_type", "2_3"}}},
        {"obtain_coin", {{"coin_num", 100}, {"product_type", "moreMoney"}, {"orign", "zoo"}}},
        // Not coin events, though they carry a coin_num: left out of the sums.
        {"game_finish", {{"coin_num", 999}, {"product_type", "basic"}}},
        {"obtain_coins", {{"coin_num", 999}, {"product_type", "basic"}}},
        // A coin event whose amount is not a whole number cannot be summed: counted apart.
        {"obtain_coin", {{"coin_num", "40"}, {"product_type", "spin"}}},
        {"cosume_coin", {{"coin_num", 12.5}, {"product_type", "1_1"}}},
        {"cosume_coin", {{"product_type", "1_2"}}},
        // No product type: summed under an empty one.
        {"obtain_coin", {{"coin_num", 7}}},
    };
    app::CoinLedger ledger;
    ledger.Install();
    for (const Report& report : reports) platform::GetFacilities().analytics->LogEvent(report.name, report.attributes);
    platform::GetFacilities().analytics->SetUserProperty("zoo_star_level", "2");

    EXPECT_EQ(ledger.Earned(), 120 + 480 + 30 + 100 + 7);
    EXPECT_EQ(ledger.Spent(), 300);
    EXPECT_EQ(ledger.EarnedBy(),
              (std::map<std::string, long long>{{"", 7}, {"basic", 150}, {"moreMoney", 100}, {"reward", 480}}));
    EXPECT_EQ(ledger.SpentBy(), (std::map<std::string, long long>{{"2_3", 300}}));
    EXPECT_EQ(ledger.Unreadable(), 3);

    // The sink behind it still gets everything, unchanged and in order.
    ASSERT_EQ(recorder.Events().size(), reports.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(recorder.Events()[i].name, reports[i].name) << i;
        EXPECT_EQ(recorder.Events()[i].attributes, reports[i].attributes) << i;
    }
    EXPECT_EQ(recorder.UserProperties().at("zoo_star_level"), "2");
}

TEST_F(CoinLedgerTest, LeavesTheFacilityAsItFindsItOrAsTheRunLeftIt) {
    {
        app::CoinLedger ledger;
        ledger.Install();
        ledger.Install();  // twice: still one ledger in front of the recorder
        EXPECT_EQ(platform::GetFacilities().analytics, &ledger);
        ledger.LogEvent("obtain_coin", {{"coin_num", 5}, {"product_type", "basic"}});
        EXPECT_EQ(recorder.Count("obtain_coin"), 1);
    }
    EXPECT_EQ(platform::GetFacilities().analytics, &recorder) << "put back when the ledger goes";

    {
        // The run's end empties the facility while the ledger is still in it: that stands.
        app::CoinLedger ledger;
        ledger.Install();
        platform::GetFacilities().analytics = nullptr;
    }
    EXPECT_EQ(platform::GetFacilities().analytics, nullptr);

    // Without a sink behind it the ledger still counts.
    app::CoinLedger ledger;
    ledger.Install();
    platform::GetFacilities().analytics->LogEvent("cosume_coin", {{"coin_num", 50}, {"product_type", "0_1"}});
    EXPECT_EQ(ledger.Spent(), 50);
    ledger.Uninstall();
    EXPECT_EQ(platform::GetFacilities().analytics, nullptr);
}

}  // namespace
