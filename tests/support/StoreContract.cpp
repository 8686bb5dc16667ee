#include "tests/support/StoreContract.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

void ExpectBatchContract(platform::KeyValueStore& store) {
    using Strings = std::vector<std::string>;
    ASSERT_TRUE(store.All().empty()) << "the contract starts from an empty store";
    Strings ran;
    store.SetInt("Coin", 1);
    store.SetString("Gone", "[1]");
    store.AfterCommit([&] { ran.push_back("outside"); });
    EXPECT_EQ(ran, Strings{"outside"}) << "outside a batch an action runs at once";
    ran.clear();

    store.BeginBatch();
    EXPECT_TRUE(store.InBatch());
    store.SetInt("Coin", 2);
    store.AfterCommit([&] { ran.push_back("first"); });
    {
        platform::StoreBatch inner(store);  // a nested batch ends nothing of the outer one
        store.SetString("Cycle", "[5,1]");
        store.DeleteKey("Gone");
        store.AfterCommit([&] { ran.push_back("second"); });
    }
    EXPECT_TRUE(store.InBatch());
    EXPECT_TRUE(ran.empty()) << "actions wait for the outermost end";
    // Reads see the batch's writes before it ends.
    EXPECT_EQ(store.GetInt("Coin", 0), 2);
    EXPECT_EQ(store.GetString("Cycle", ""), "[5,1]");
    EXPECT_FALSE(store.HasKey("Gone"));
    std::vector<platform::StoredValue> all = store.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].key, "Coin");
    EXPECT_EQ(all[0].intValue, 2);
    EXPECT_EQ(all[1].key, "Cycle");
    EXPECT_EQ(all[1].textValue, "[5,1]");
    // An action that writes runs after the batch, as a write of its own.
    store.AfterCommit([&] {
        EXPECT_FALSE(store.InBatch());
        store.SetInt("Written", 7);
        ran.push_back("third");
    });
    store.EndBatch();
    EXPECT_FALSE(store.InBatch());
    EXPECT_EQ(ran, (Strings{"first", "second", "third"}));
    EXPECT_EQ(store.GetInt("Coin", 0), 2);
    EXPECT_EQ(store.GetInt("Written", 0), 7);

    // An empty batch, and an end without a begin, change nothing.
    { platform::StoreBatch nothing(store); }
    store.EndBatch();
    EXPECT_FALSE(store.InBatch());
    EXPECT_EQ(store.All().size(), 3u);
}
