// The bot of the real ball-isle binary, playing headless from a fresh data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sqlite/SqliteStore.hpp"
#include "tests/support/BinaryRun.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

struct LevelLine {
    int number = 0, stage = 0, level = 0, shots = 0;
    std::string stageType, model, outcome;
    bool revived = false;
};

// The bot's per-level lines of `out`, in order; any other "autoplay: level" line fails the test.
std::vector<LevelLine> levelLines(const std::string& out) {
    static const std::regex form(
        R"(autoplay: level (\d+): stage (\d+), level ([0-2]), (normal|boss|animal) stage, )"
        R"((Mesh_Box_Hollow|Mesh_Diam|Mesh_HourGlass|Mesh_Icosphere|Mesh_Pyramid|Mesh_ReverseCube|Mesh_Sphere|Mesh_Star2|Animal), )"
        R"((\d+) shots?( \(revived\))?, \d+ turns?, (won|lost))");
    std::vector<LevelLine> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("autoplay: level ", 0) != 0) continue;
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, form)) << line;
        if (m.empty()) continue;
        lines.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[6]), m[4], m[5], m[8],
                         m[7].matched});
    }
    return lines;
}

// The progress record the bot prints at the end.
nlohmann::json printedProgress(const std::string& out) {
    const std::string mark = "autoplay progress: ";
    const size_t at = out.find(mark);
    if (at == std::string::npos) return nullptr;
    const size_t end = out.find("\n}", at);
    return nlohmann::json::parse(out.substr(at + mark.size(), end + 2 - at - mark.size()), nullptr, false);
}

// The headless summary's cues, by name: "headless sounds: GAMEWIN 2, a1 6, ..." (muted shares left out).
std::map<std::string, int> soundCounts(const std::string& out) {
    std::map<std::string, int> counts;
    const std::string mark = "headless sounds: ";
    const size_t at = out.find(mark);
    if (at == std::string::npos) return counts;
    static const std::regex cue(R"(([A-Za-z0-9_]+) (\d+)( \(\d+ muted\))?(, |$))");
    const std::string line = out.substr(at + mark.size(), out.find('\n', at) - at - mark.size());
    for (std::sregex_iterator m(line.begin(), line.end(), cue), end; m != end; ++m)
        counts[(*m)[1]] = std::stoi((*m)[2]);
    return counts;
}

class AutoplayBinaryTest : public ::testing::Test {
protected:
    BinaryRun play(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--autoplay", "--data-dir", folder.path() + "/data"});
        return RunBinary(BALL_ISLE_BINARY, args, folder.path());
    }
    TempFolder folder;
};

TEST_F(AutoplayBinaryTest, PlaysSixLevelsFromAFreshFolderThroughTheFirstTwoStages) {
    BinaryRun run = play({"--autoplay-levels", "6", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<LevelLine> lines = levelLines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].number, int(i) + 1);
    // Stage 1's first level has one colour: its first shot wins it.
    EXPECT_EQ(lines[0].stage, 1);
    EXPECT_EQ(lines[0].level, 0);
    EXPECT_EQ(lines[0].stageType, "normal");
    EXPECT_EQ(lines[0].shots, 1);
    EXPECT_EQ(lines[0].outcome, "won");
    // Without misses the bot wins every early level, three to a normal stage.
    for (const LevelLine& line : lines) {
        EXPECT_EQ(line.outcome, "won");
        EXPECT_GE(line.shots, 1);
    }
    EXPECT_EQ(lines[3].stage, 2);
    EXPECT_EQ(lines[3].level, 0);
    EXPECT_NE(run.out.find("autoplay summary: 6 levels, 6 won, 0 lost; normal stages 6 won, 0 lost"),
              std::string::npos)
        << run.out;
    // On its second visit of the home page the bot looks in at the skins page, presses a cell
    // and leaves by the page's back button.
    EXPECT_NE(run.out.find(" skins 1 "), std::string::npos) << run.out;
    // The progress record moved on with the wins, and says so after the run.
    nlohmann::json progress = printedProgress(run.out);
    ASSERT_TRUE(progress.is_object()) << run.out;
    EXPECT_EQ(progress.value("CurrentStage", 0), 3);
    // Without an audio device the summary still says which cues played: a level-finish sound
    // for each of the four first and second levels, the win sound for each stage's end, and
    // together as many as the run's total.
    const std::map<std::string, int> sounds = soundCounts(run.out);
    EXPECT_EQ(sounds.count("success") ? sounds.at("success") : 0, 4) << run.out;
    EXPECT_EQ(sounds.count("GAMEWIN") ? sounds.at("GAMEWIN") : 0, 2) << run.out;
    int total = 0;
    for (const auto& [cue, count] : sounds) total += count;
    std::smatch headless;
    ASSERT_TRUE(std::regex_search(run.out, headless, std::regex(R"(headless: \d+ frames, .* (\d+) sounds, )")))
        << run.out;
    EXPECT_EQ(total, std::stoi(headless[1])) << run.out;
}

TEST_F(AutoplayBinaryTest, PlaysOnThroughTheFirstAnimalStageAndTheFirstBossStage) {
    BinaryRun run = play({"--autoplay-levels", "14", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<LevelLine> lines = levelLines(run.out);
    ASSERT_EQ(lines.size(), 14u) << run.out;
    const LevelLine* animal = nullptr;
    const LevelLine* boss = nullptr;
    for (const LevelLine& line : lines) {
        if (!animal && line.stageType == "animal") animal = &line;
        if (!boss && line.stageType == "boss") boss = &line;
    }
    ASSERT_NE(animal, nullptr) << run.out;
    EXPECT_EQ(animal->model, "Animal");
    EXPECT_EQ(animal->outcome, "won");
    ASSERT_NE(boss, nullptr) << run.out;
    // Every fifth stage is a boss stage: one level on a shape.
    EXPECT_EQ(boss->stage, 5);
    EXPECT_EQ(boss->level, 0);
    EXPECT_NE(boss->model, "Animal");
    EXPECT_EQ(boss->outcome, "won");
    // The animal win's zoo button and then the home page's (unlocked by that animal) both lead
    // back into the level scene, and play goes on from there.
    EXPECT_NE(run.out.find("; zoo trips 2"), std::string::npos) << run.out;
    ASSERT_LT(animal, &lines.back()) << run.out;
    const LevelLine& afterAnimal = *(animal + 1);
    EXPECT_EQ(afterAnimal.stage, animal->stage);
    EXPECT_EQ(afterAnimal.stageType, "normal");
}

TEST_F(AutoplayBinaryTest, RandomShotsReachTheReviveAndFailPages) {
    BinaryRun run = play({"--autoplay-levels", "15", "--autoplay-miss", "1", "--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<LevelLine> lines = levelLines(run.out);
    ASSERT_EQ(lines.size(), 15u) << run.out;
    int lost = 0, revived = 0;
    for (const LevelLine& line : lines) {
        lost += line.outcome == "lost";
        revived += line.revived;
    }
    EXPECT_GE(lost, 1) << run.out;
    EXPECT_GE(revived, 1) << run.out;
    // A lost level restarts its stage.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].outcome == "lost" && lines[i].stageType == "normal") {
            EXPECT_EQ(lines[i + 1].stage, lines[i].stage);
            EXPECT_EQ(lines[i + 1].level, 0);
        }
    const size_t pages = run.out.find("autoplay pages passed:");
    ASSERT_NE(pages, std::string::npos) << run.out;
    const std::string passed = run.out.substr(pages, run.out.find('\n', pages) - pages);
    EXPECT_NE(passed.find(" fail "), std::string::npos) << passed;
    EXPECT_NE(passed.find(" revive "), std::string::npos) << passed;
}

// "fail (skip) 3, home 4" -> {"fail (skip)": 3, "home": 4}: the summary's list of what the bot met.
std::map<std::string, int> sawCounts(const std::string& out) {
    std::map<std::string, int> counts;
    const std::string mark = "autoplay saw: ";
    const size_t at = out.find(mark);
    if (at == std::string::npos) return counts;
    const std::string line = out.substr(at + mark.size(), out.find('\n', at) - at - mark.size());
    static const std::regex entry(R"(([a-z][a-z ()-]*[a-z)]) (\d+)(, |$))");
    for (std::sregex_iterator m(line.begin(), line.end(), entry), end; m != end; ++m)
        counts[(*m)[1]] = std::stoi((*m)[2]);
    return counts;
}

// Coins obtained and spent by the coin events of the analytics file.
std::pair<long long, long long> coinsInAnalyticsFile(const std::string& path) {
    long long earned = 0, spent = 0;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object()) continue;
        const std::string name = event.value("event", "");
        if (name != "obtain_coin" && name != "cosume_coin") continue;
        (name == "obtain_coin" ? earned : spent) += event["attributes"].value("coin_num", 0LL);
    }
    return {earned, spent};
}

// From a prepared store deep in the game, where random shots lose often: the bot meets the fail
// page with and without the skip, takes the skip once it has lost a stage three times in a row,
// and ends with the coin events set against the balance.
TEST_F(AutoplayBinaryTest, RandomShotsSkipAStageLostThreeTimesAndTheCoinsAddUp) {
    {
        auto store = platform::CreateSqliteStore(folder.path() + "/data");
        store->SetInt("CurrentStage", 31);
        store->SetInt("CurrentCoin", 150);
    }
    BinaryRun run = play({"--autoplay-levels", "25", "--autoplay-miss", "1", "--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<LevelLine> lines = levelLines(run.out);
    ASSERT_EQ(lines.size(), 25u) << run.out;

    const std::map<std::string, int> saw = sawCounts(run.out);
    EXPECT_GE(saw.count("fail (skip)") ? saw.at("fail (skip)") : 0, 1) << run.out;
    EXPECT_GE(saw.count("fail (no skip)") ? saw.at("fail (no skip)") : 0, 1) << run.out;
    EXPECT_EQ((saw.count("fail (skip)") ? saw.at("fail (skip)") : 0) +
                  (saw.count("fail (no skip)") ? saw.at("fail (no skip)") : 0),
              saw.count("fail") ? saw.at("fail") : -1)
        << "each fail page is one of the two: " << run.out;

    // Losses in a row of one stage (its levels won in between do not break the row; the animal
    // stage does): never more than three, since the skip is offered from the second loss on.
    int skipped = 0;
    int stage = -1, losses = 0;
    std::string type;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].stage != stage || lines[i].stageType != type) {
            stage = lines[i].stage;
            type = lines[i].stageType;
            losses = 0;
        }
        if (lines[i].outcome != "lost") continue;
        ++losses;
        EXPECT_LE(losses, 3) << "stage " << stage << " at level line " << lines[i].number << "\n" << run.out;
        // The third ends the stage: skipped, or (no skip when the losses completed the animal)
        // retried into the animal stage.
        if (losses == 3 && i + 1 < lines.size()) {
            const LevelLine& next = lines[i + 1];
            EXPECT_TRUE(next.stage > stage || next.stageType == "animal") << "at level line " << next.number << "\n"
                                                                          << run.out;
            skipped += next.stage > stage;
        }
    }
    EXPECT_GE(skipped, 1) << run.out;
    EXPECT_NE(run.out.find("; stages skipped " + std::to_string(skipped)), std::string::npos) << run.out;

    // The coin line: balance from the stored 150 to the final one, and earned - spent as the
    // analytics recorded them, equal to the change; the analytics file says the same.
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(
        run.out, coins,
        std::regex(
            R"(autoplay coins: balance (-?\d+) -> (-?\d+) \(([+-]?\d+)\); analytics earned (\d+)(?: \([^)]*\))?, )"
            R"(spent (\d+)(?: \([^)]*\))?; earned - spent = ([+-]?\d+), consistent\n)")))
        << run.out;
    EXPECT_EQ(std::stoll(coins[1]), 150);
    const long long end = std::stoll(coins[2]), earned = std::stoll(coins[4]), spent = std::stoll(coins[5]);
    EXPECT_EQ(std::stoll(coins[3]), end - 150);
    EXPECT_EQ(std::stoll(coins[6]), earned - spent);
    EXPECT_EQ(earned - spent, end - 150);
    nlohmann::json progress = printedProgress(run.out);
    ASSERT_TRUE(progress.is_object()) << run.out;
    EXPECT_EQ(progress.value("CurrentCoin", -1), end);
    EXPECT_EQ(coinsInAnalyticsFile(folder.path() + "/data/analytics.jsonl"), std::make_pair(earned, spent));
}

// The bot's lines of its stays in the zoo, in order.
std::vector<std::string> zooLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("autoplay zoo: ", 0) == 0) lines.push_back(line);
    return lines;
}

// Why the zoo cannot be played in this build: the game's own line that its zoo scenes are not put
// together (it then stays in the game scene); null when they are.
const char* zooScenesMissing(const BinaryRun& run) {
    return run.err.find("is not built yet; staying in MainScene") != std::string::npos
               ? "the zoo scenes are not put together in this build"
               : nullptr;
}

// From the store of a player at the animal stage that rescues the first animal: the win page's
// zoo button leads into the first area, where the first visit's lock holds until the bot has
// built zoo 0 (the tap hand's enclosure, then the build button); it raises the free animal and
// the video ones, pays what upgrades the balance allows and goes back to play by the collection
// page's back button. The zoo's spending is counted in the coin check.
TEST_F(AutoplayBinaryTest, AnAnimalWinLeadsIntoTheZooWhereTheBotBuildsTheFirstZooAndComesBack) {
    {
        auto store = platform::CreateSqliteStore(folder.path() + "/data");
        store->SetInt("CurrentStage", 3);
        store->SetInt("CurrentStageType", 3);
        store->SetInt("CurrentAnimalIndex", 0);
        store->SetInt("CurrentCoin", 400);
    }
    BinaryRun run = play({"--autoplay-levels", "2", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_FALSE(zooScenesMissing(run)) << zooScenesMissing(run);
    const std::vector<LevelLine> levels = levelLines(run.out);
    ASSERT_EQ(levels.size(), 2u) << run.out;
    EXPECT_EQ(levels[0].stageType, "animal");
    EXPECT_EQ(levels[0].outcome, "won");

    // The win page's trip, then the home page's: each stay is one line.
    const std::vector<std::string> stays = zooLines(run.out);
    ASSERT_EQ(stays.size(), 2u) << run.out;
    static const std::regex firstStay(
        R"(autoplay zoo: visit 1 area 0: built \[0\], upgraded \[(0 to level [2-5])?\], animals \[0 to level 5\], )"
        R"(collected 0 coins from \[\], back to play)");
    EXPECT_TRUE(std::regex_match(stays[0], firstStay)) << stays[0];
    EXPECT_EQ(stays[1].rfind("autoplay zoo: visit 2 area 0: built [], ", 0), 0u) << stays[1];
    // The second animal is not rescued yet: the next zoo's tap says so, and back closes it.
    const std::map<std::string, int> saw = sawCounts(run.out);
    for (const char* page : {"zoo (collect)", "zoo (upgrade)", "zoo need-animal"})
        EXPECT_GE(saw.count(page) ? saw.at(page) : 0, 1) << page << "\n" << run.out;

    nlohmann::json progress = printedProgress(run.out);
    ASSERT_TRUE(progress.is_object()) << run.out;
    const nlohmann::json zoos = nlohmann::json::parse(progress.value("ZooLevelDic", std::string("{}")), nullptr, false);
    ASSERT_TRUE(zoos.is_object() && zoos.contains("0")) << run.out;
    EXPECT_GE(zoos["0"][0].get<int>(), 1);
    EXPECT_EQ(zoos["0"][1].get<int>(), 5);
    EXPECT_EQ(progress.value("CurrentZooIndex", -1), 1);
    // Stars: the build's 7 and the animals' 4 + 4 + 5 + 6 at least, all landed before the end.
    EXPECT_GE(progress.value("CurrentStar", 0) + 50 * progress.value("CurrentStarLevel", 0), 26) << run.out;
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(run.out, coins, std::regex(R"(autoplay coins: .*spent \d+ \(([^)]*)\);.*consistent\n)")))
        << run.out;
    EXPECT_NE(coins[1].str().find("zoo "), std::string::npos) << coins[1];
}

// The zoo clock: a stay that finds zoo 0's batch ready three hours after its timer started takes
// it from the home page and collects its 50 coins; a later run with the clock set back an hour
// restarts the timer and collects nothing.
TEST_F(AutoplayBinaryTest, ARunLaterCollectsTheIdleIncomeAndOneWithTheClockSetBackCollectsNothing) {
    const double startedAt = 315734400.0 - 3 * 3600.0;  // 2030-01-02 05:00 on the zoo clock
    {
        auto store = platform::CreateSqliteStore(folder.path() + "/data");
        store->SetInt("CurrentStage", 4);
        store->SetInt("CurrentStageType", 1);
        store->SetInt("CurrentAnimalIndex", 1);
        store->SetInt("CurrentZooIndex", 1);
        store->SetString("ZooLevelDic", R"({"0":[1,1]})");
        store->SetString("GuajiTimeLst", "[" + std::to_string(int64_t(startedAt)) + "]");
    }
    BinaryRun later = play({"--autoplay-levels", "1", "--seed", "1", "--clock", "2030-01-02T08:00:00+00:00"});
    ASSERT_EQ(later.exitCode, 0) << later.out << later.err;
    ASSERT_FALSE(zooScenesMissing(later)) << zooScenesMissing(later);
    std::vector<std::string> stays = zooLines(later.out);
    ASSERT_GE(stays.size(), 1u) << later.out;
    EXPECT_NE(stays[0].find(", collected 50 coins from [0], "), std::string::npos) << stays[0];
    EXPECT_TRUE(std::regex_search(later.out, std::regex(R"(autoplay coins: .*earned \d+ \([^)]*\bidle 50\b)")))
        << later.out;

    BinaryRun setBack = play({"--autoplay-levels", "1", "--seed", "1", "--clock", "2030-01-02T07:00:00+00:00"});
    ASSERT_EQ(setBack.exitCode, 0) << setBack.out << setBack.err;
    stays = zooLines(setBack.out);
    ASSERT_GE(stays.size(), 1u) << setBack.out;
    EXPECT_NE(stays[0].find(", collected 0 coins from [], "), std::string::npos) << stays[0];
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(setBack.out, coins, std::regex(R"(autoplay coins: [^\n]*)"))) << setBack.out;
    EXPECT_EQ(coins.str().find("idle"), std::string::npos) << coins.str();
    // The timer restarted at the set-back clock: before the collection's restart of the run before.
    nlohmann::json progress = printedProgress(setBack.out);
    ASSERT_TRUE(progress.is_object()) << setBack.out;
    const nlohmann::json timers = nlohmann::json::parse(progress.value("GuajiTimeLst", std::string("[]")), nullptr, false);
    ASSERT_TRUE(timers.is_array() && !timers.empty()) << setBack.out;
    EXPECT_GE(timers[0].get<double>(), 315734400.0 - 3600.0);
    EXPECT_LT(timers[0].get<double>(), 315734400.0);
}

TEST_F(AutoplayBinaryTest, ARunCutShortByFramesExitsWithOneAndSaysWhere) {
    BinaryRun run = play({"--autoplay-levels", "3", "--frames", "120"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("autoplay: the run ended after 120 frames with 0 levels played"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("autoplay summary: 0 levels"), std::string::npos) << run.out;
}

}  // namespace
