#include <nlohmann/json.hpp>

#include "ProgressFixture.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "progress/ProgressDump.hpp"

using namespace progress;  // the stored forms and table readers

TEST_F(ProgressTest, DumpShowsEveryKeyAsStored) {
    Load();
    ApplicationModel::AddCoin(42);
    store.SetString("Odd", "caf\xff");  // not UTF-8: shown replaced, never a failure
    nlohmann::json dump = nlohmann::json::parse(ProgressDump(store));
    EXPECT_EQ(dump["CurrentCoin"], 42);
    EXPECT_EQ(dump["ModelTypeIdLst"], "[6,5,1,4,3,2,0,7]");  // the stored text, not an array
    EXPECT_EQ(dump["LastSignTimeV2"], "\"2026-12-17T00:00:00+01:00\"");
    EXPECT_TRUE(dump["Odd"].is_string());
    EXPECT_EQ(dump.size(), store.All().size());
}

TEST(ProgressDumpEmpty, EmptyStoreIsAnEmptyObject) {
    auto store = platform::CreateMemoryStore();
    EXPECT_EQ(ProgressDump(*store), "{}");
}
