#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "platform/web/StoreEntry.hpp"

using platform::DecodeStoreEntry;

TEST(StoreEntry, IntsAndTextsRoundTrip) {
    for (int value : {0, 1, -1, 42, INT_MAX, INT_MIN}) {
        auto back = DecodeStoreEntry("Coin", platform::EncodeIntEntry(value));
        EXPECT_EQ(back.key, "Coin");
        EXPECT_EQ(back.intValue, value);
        EXPECT_FALSE(back.textValue);
        EXPECT_FALSE(back.otherValue);
    }
    for (std::string text : {"", "i12", "{\"a\":[1,2]}", "s", "Привет 動物園", "line\nbreak"}) {
        auto back = DecodeStoreEntry("Skin", platform::EncodeTextEntry(text));
        EXPECT_EQ(back.textValue, text);
        EXPECT_FALSE(back.intValue);
        EXPECT_FALSE(back.otherValue);
    }
}

// A damaged entry is no int and no text, but it is there: the load names it in the log.
TEST(StoreEntry, DamagedEntriesAreOtherValuesHoldingTheEntry) {
    const char* damaged[] = {
        "",              // nothing at all
        "i",             // tag without digits
        "i12x",          // trailing rubbish
        "i 12",          // blank before the digits
        "i+12",          // a sign this form never writes
        "i1.5",          // not whole
        "i2147483648",   // above INT_MAX
        "i-2147483649",  // below INT_MIN
        "i99999999999999999999",  // beyond long long
        "x12",           // unknown tag
        "12",            // written without a tag
    };
    std::vector<std::string> entries(std::begin(damaged), std::end(damaged));
    entries.push_back(std::string("i12\0" "3", 5));
    for (const std::string& entry : entries) {
        auto back = DecodeStoreEntry("Level", entry);
        EXPECT_FALSE(back.intValue) << '"' << entry << '"';
        EXPECT_FALSE(back.textValue) << '"' << entry << '"';
        EXPECT_EQ(back.otherValue, entry);
    }
}
