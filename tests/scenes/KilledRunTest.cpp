// The game killed right after any commit of its store restarts on whole player events: the bot
// plays the real game scene headless (wins, losses, revives, skips, animal and boss stages)
// against a store that keeps what a store killed right after each of its commits would hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoPlayer.hpp"
#include "app/GameStart.hpp"
#include "menus/StandInVideoProvider.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StoredForms.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"
#include "services/KLOVADManager.hpp"

namespace {

using platform::KeyValueStore;
using platform::StoredValue;
using Values = std::vector<StoredValue>;

// A memory store that keeps a copy of everything stored after each commit: each write or delete
// outside a batch, and each outermost batch. Copy n is what the store of a game killed right
// after its nth commit holds.
class CommitRecorder : public KeyValueStore {
public:
    int GetInt(const std::string& key, int def) const override { return inner_->GetInt(key, def); }
    std::string GetString(const std::string& key, const std::string& def) const override {
        return inner_->GetString(key, def);
    }
    void SetInt(const std::string& key, int value) override {
        inner_->SetInt(key, value);
        changed();
    }
    void SetString(const std::string& key, const std::string& value) override {
        inner_->SetString(key, value);
        changed();
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    void DeleteKey(const std::string& key) override {
        inner_->DeleteKey(key);
        changed();
    }
    Values All() const override { return inner_->All(); }

    std::vector<Values> kept;  // after each commit, in order
    int changes = 0;           // writes and deletes so far

protected:
    void beginTransaction() override { inner_->BeginBatch(); }
    void commitTransaction() override {
        inner_->EndBatch();
        kept.push_back(inner_->All());
    }

private:
    void changed() {
        ++changes;
        if (!InBatch()) kept.push_back(inner_->All());
    }
    std::unique_ptr<KeyValueStore> inner_ = platform::CreateMemoryStore();
};

// The keys the player events write together: a stage won or lost (animal percent and index,
// shape cycle, stage, stage type), a sign-in, a skin won; and the coins. Keys each written on
// their own (the start shots, the game-start count, the zoo table) are left out: they cannot
// be torn.
const char* const EventKeys[] = {"CurrentAnimalPercent", "CurrentAnimalIndex", "ModelTypeIdLst", "CurrentStage",
                                 "CurrentStageType",     "SignNum",            "LastSignTimeV2", "SkinOwnedLst",
                                 "CurrentSkinId",        "CurrentCoin"};

// Those keys' stored values, as one line ("absent" for a key not stored); `withCoins` false
// leaves the balance out.
std::string eventState(const Values& values, bool withCoins = true) {
    std::map<std::string, std::string> byKey;
    for (const StoredValue& value : values)
        byKey[value.key] = value.intValue ? std::to_string(*value.intValue) : value.textValue.value_or("?");
    std::string line;
    for (const char* key : EventKeys) {
        if (!withCoins && std::string_view(key) == "CurrentCoin") continue;
        auto it = byKey.find(key);
        line += std::string(key) + "=" + (it != byKey.end() ? it->second : "absent") + " ";
    }
    return line;
}

int storedCoins(const Values& values) {
    for (const StoredValue& value : values)
        if (value.key == "CurrentCoin" && value.intValue) return *value.intValue;
    return 0;
}

// The balances the frame ends held with each state of the other event keys, lowest and highest.
// Flying coins are credited icon by icon, and two icons may land in one frame: a kill between
// their two commits keeps the other keys of a frame end with a balance between two of its ends.
class CoinRanges {
public:
    void Note(const Values& values) {
        auto [it, fresh] = ranges_.try_emplace(eventState(values, false), storedCoins(values), storedCoins(values));
        if (fresh) return;
        it->second.first = std::min(it->second.first, storedCoins(values));
        it->second.second = std::max(it->second.second, storedCoins(values));
    }
    bool Holds(const Values& values) const {
        auto it = ranges_.find(eventState(values, false));
        const int coins = storedCoins(values);
        return it != ranges_.end() && it->second.first <= coins && coins <= it->second.second;
    }

private:
    std::map<std::string, std::pair<int, int>> ranges_;
};

// The invariant: every player event runs to its end within one frame, and no two of the
// events above share a frame, so the states a kill may leave are exactly the states the run
// held at the end of a frame (but for the balance while coins land, see CoinRanges). After every commit, the event keys equal their values at the end
// of some frame of the same uninterrupted run, and the game restarted on that store loads it
// without naming any value it cannot use.
TEST(KilledRunTest, EveryCommitLeavesTheStoreOfAFrameEnd) {
    auto store = std::make_shared<CommitRecorder>();
    platform::HarnessOptions options;
    options.store = store;
    options.seed = 7;
    platform::SceneHarness h(options);
    // Videos now ready and now not, so revives, skips and plain losses all happen.
    KLOVADManager::Instance().SetProvider(std::make_unique<StandInVideoProvider>(VideoReadiness::Random));
    app::StartGame();
    scenes::RegisterMainScene();
    scenes::RegisterZooScenes();
    scenes::RegisterStartupScene();
    ASSERT_TRUE(h.Boot(scenes::kStartupSceneName));

    app::AutoPlayer::Settings settings;
    settings.levels = 18;
    settings.missShare = 0.5;
    settings.seed = 7;
    app::AutoPlayer bot(settings);
    std::set<std::string> frameEnds{eventState(store->All())};
    CoinRanges coinRanges;
    coinRanges.Note(store->All());
    std::set<int> stageTypes;
    const int limit = 30 * int(app::AutoPlayer::kLevelTimeLimit * 60.0);
    int seenChanges = store->changes;
    for (int frame = 0; frame < limit && !bot.Done(); ++frame) {
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        h.Backend().SetPointer(pointer.down, pointer.position);
        h.Backend().Step();
        bot.AfterFrame();
        if (store->changes != seenChanges) {
            seenChanges = store->changes;
            frameEnds.insert(eventState(store->All()));
            coinRanges.Note(store->All());
        }
        stageTypes.insert(ApplicationModel::CurrentStageType);
    }
    ASSERT_TRUE(bot.Finished()) << bot.Failure();
    const std::string summary = bot.Summary();
    // The run has the events whose writes a kill could tear.
    EXPECT_EQ(stageTypes, (std::set<int>{1, 2, 3})) << summary;
    EXPECT_NE(summary.find("fail "), std::string::npos) << summary;
    ASSERT_GE(store->kept.size(), size_t(settings.levels)) << "a commit a level at least";

    std::set<std::string> restarted;
    for (size_t n = 0; n < store->kept.size(); ++n) {
        const std::string state = eventState(store->kept[n]);
        EXPECT_TRUE(frameEnds.count(state) == 1 || coinRanges.Holds(store->kept[n])) << "killed right after commit " << n + 1 << " of " << store->kept.size()
                                              << ", the store holds a state no frame ended with:\n  " << state;
        if (!restarted.insert(state).second) continue;
        std::vector<std::string> log;
        platform::SetLogSink([&log](std::string_view line) {
            if (line.find("[progress]") != std::string_view::npos) log.emplace_back(line);
        });
        std::unique_ptr<KeyValueStore> left = platform::CreateMemoryStore(store->kept[n]);
        // A kill between a build's first commit (the zoo's level 1) and its stars' landing leaves
        // the built zoo as the one to build next: the load finishes that build and says so.
        std::vector<std::string> expected;
        const int nextZoo = left->GetInt("CurrentZooIndex", 0);
        const auto zoos = progress::ZooLevelMapFromJson(left->GetString("ZooLevelDic", "{}"));
        if (zoos && zoos->count(nextZoo) && zoos->at(nextZoo)[0] > 0)
            expected.push_back("[progress] zoo " + std::to_string(nextZoo) +
                               " was built when the last run ended before its stars landed: its build is finished now");
        platform::Facilities& f = platform::GetFacilities();
        ApplicationModel::Init(left.get(), f.resources, f.clock);
        platform::SetLogSink(nullptr);
        EXPECT_EQ(log, expected) << "restarted after commit " << n + 1;
    }
}

}  // namespace
