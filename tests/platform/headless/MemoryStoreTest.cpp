/*
 * Runs the in-memory store through the batch contract check and tests which starting values it
 * accepts.
 */
#include <gtest/gtest.h>

#include "platform/headless/MemoryStore.hpp"
#include "tests/support/StoreContract.hpp"

using platform::StoredValue;

TEST(MemoryStoreTest, KeepsTheBatchContract) {
    auto store = platform::CreateMemoryStore();
    ExpectBatchContract(*store);
}

// A copy of a file store's values keeps what the game cannot use, so the load can name it.
TEST(MemoryStoreTest, StartsFromValuesOfEachKindAndSkipsMalformedOnes) {
    // An entry is kept only when exactly one kind of value is set, so "Both", "Neither" and
    // "IntAndOther" are dropped and three remain.
    const std::vector<StoredValue> values = {
        {"Coin", 5, std::nullopt},
        {"Cycle", std::nullopt, "[1]"},
        {"Stage", std::nullopt, std::nullopt, "3.7"},
        {"Both", 1, "x"},
        {"Neither", std::nullopt, std::nullopt},
        {"IntAndOther", 1, std::nullopt, "NULL"},
    };
    auto store = platform::CreateMemoryStore(values);
    std::vector<StoredValue> all = store->All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "Coin");
    EXPECT_EQ(all[1].key, "Cycle");
    EXPECT_EQ(all[2].key, "Stage");
    EXPECT_EQ(all[2].otherValue, "3.7");
    EXPECT_TRUE(store->HasKey("Stage"));
    // The key exists, but its value is neither an int nor a string, so each typed getter returns
    // the caller's fallback.
    EXPECT_EQ(store->GetInt("Stage", -1), -1);
    EXPECT_EQ(store->GetString("Stage", "none"), "none");
}
