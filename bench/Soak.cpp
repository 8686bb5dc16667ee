// soak: a long run of the bot on the real game, as `ball-isle --headless --autoplay` plays it
// (a fresh data folder, simulated frames, nothing drawn), printing one row every N levels so a
// trend in time or memory shows:
//
//   levels stage   the levels played to their outcome, and the stage reached
//   levels_per_s   levels of the last block per wall second
//   game_ms        wall milliseconds of one frame of the game (the engine's frame), median and
//                  95th percentile of the block
//   bot_ms         the bot's planning per frame (its search for the best shot), mean of the block
//   rss anon       resident memory and the process's own part of it (VmRSS, RssAnon), MB
//   objects ...    what is alive: engine objects, behaviours, sequences and tweens, the event
//                  hub's subscriptions, the pool's balls, the analytics file's size
//
// A leak shows as a count or the memory rising block after block; a slowdown as game_ms or
// bot_ms rising. The last line compares the last block with the second (the first holds the
// start-up): memory per level and the ratio of the frame times.
//
//   soak [--levels 1000] [--every 100] [--seed 1] [--miss 0]
//
// Time it on two cores as a phone would: LP_NUM_THREADS=2 taskset -c 0,1 scripts/bench soak
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoPlayer.hpp"
#include "bench/GameRun.hpp"
#include "bench/Measure.hpp"
#include "hud/EventManager.hpp"
#include "level/BallPool.hpp"
#include "platform/frame/Engine.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

struct Row {
    int levels = 0, stage = 0;
    long long frames = 0;
    double wallS = 0.0, levelsPerS = 0.0;
    bench::Spread gameMs;
    double botMs = 0.0;
    long rssKb = 0, anonKb = 0;
    platform::EngineCounts engine;
    size_t hubListeners = 0;
    size_t poolBalls = 0;
    long long analyticsBytes = 0;
};

size_t hubListeners() {
    EventManager& hub = EventManager::Instance();
    return hub.OnScoreChange.ListenerCount() + hub.OnPercentChange.ListenerCount() +
           hub.OnPlayerBallNumChange.ListenerCount() + hub.OnCurrentColorChange.ListenerCount() +
           hub.OnNextColorChange.ListenerCount() + hub.onPageChange.ListenerCount() +
           hub.onCoinChange.ListenerCount() + hub.onStarChange.ListenerCount() +
           hub.onStarLevelChange.ListenerCount() + hub.onLoadingChange.ListenerCount() +
           hub.onSkinChange.ListenerCount();
}

size_t poolBalls() {
    size_t count = 0;
    if (BallPool* pool = BallPool::Instance())
        for (const auto& list : pool->PoolBalls) count += list.size();
    return count;
}

long long fileBytes(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (long long)info.st_size : 0;
}

void printHeader() {
    std::printf("%6s %5s %8s %7s %8s %8s %8s %7s %6s %6s %7s %6s %5s %6s %4s %5s %8s\n", "levels", "stage", "frames",
                "wall_s", "levels/s", "game_ms", "game_p95", "bot_ms", "rss", "anon", "objects", "behav", "seqs",
                "tweens", "hub", "balls", "analyt_kb");
}

void printRow(const Row& r) {
    std::printf("%6d %5d %8lld %7.1f %8.2f %8.3f %8.3f %7.3f %6.1f %6.1f %7d %6d %5d %6d %4zu %5zu %8lld\n", r.levels,
                r.stage, r.frames, r.wallS, r.levelsPerS, r.gameMs.median, r.gameMs.p95, r.botMs, r.rssKb / 1024.0,
                r.anonKb / 1024.0, r.engine.objects, r.engine.behaviours, r.engine.sequences, r.engine.tweens,
                r.hubListeners, r.poolBalls, r.analyticsBytes / 1024);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 1000, every = 100;
    uint32_t seed = 1;
    double miss = 0.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--levels") levels = std::atoi(argv[i + 1]);
        else if (flag == "--every") every = std::atoi(argv[i + 1]);
        else if (flag == "--seed") seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--miss") miss = std::atof(argv[i + 1]);
    }
    if (levels < 1 || every < 1) {
        std::fprintf(stderr, "soak: --levels and --every take a whole number from 1\n");
        return 2;
    }
    bench::UseTwoCores();

    bench::GameRun run(540, 960, {}, seed);
    if (!run.Error().empty()) {
        std::fprintf(stderr, "soak: %s\n", run.Error().c_str());
        return 1;
    }
    app::AutoPlayer::Settings settings;
    settings.levels = levels;
    settings.missShare = miss;
    settings.seed = seed;
    app::AutoPlayer bot(settings);
    const std::string analytics = run.DataDir() + "analytics.jsonl";

    std::printf("levels=%d every=%d seed=%u miss=%.2f\n", levels, every, seed, miss);
    printHeader();
    std::vector<Row> rows;
    std::vector<double> blockGameMs;
    double blockBotMs = 0.0;
    const auto runStart = bench::Clock::now();
    double blockStartS = 0.0;
    int blockStartLevels = 0;
    while (!bot.Done()) {
        const auto planStart = bench::Clock::now();
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        blockBotMs += bench::MsSince(planStart);
        const auto frameStart = bench::Clock::now();
        run.Step(pointer.down, pointer.position.x, pointer.position.y);
        blockGameMs.push_back(bench::MsSince(frameStart));
        bot.AfterFrame();
        if (bot.Played() == blockStartLevels || (bot.Played() % every != 0 && !bot.Done())) continue;
        Row row;
        row.levels = bot.Played();
        row.stage = ApplicationModel::CurrentStage;
        row.frames = run.Backend().Frames();
        row.wallS = bench::MsSince(runStart) / 1000.0;
        row.levelsPerS = double(row.levels - blockStartLevels) / std::max(1e-9, row.wallS - blockStartS);
        row.botMs = blockBotMs / double(std::max<size_t>(1, blockGameMs.size()));
        row.gameMs = bench::Summarise(blockGameMs);
        row.rssKb = bench::ProcStatusKb("VmRSS");
        row.anonKb = bench::ProcStatusKb("RssAnon");
        row.engine = platform::Engine::Counts();
        row.hubListeners = hubListeners();
        row.poolBalls = poolBalls();
        row.analyticsBytes = fileBytes(analytics);
        printRow(row);
        rows.push_back(row);
        blockGameMs.clear();
        blockBotMs = 0.0;
        blockStartS = row.wallS;
        blockStartLevels = row.levels;
    }
    if (bot.Failed()) std::printf("bot_gave_up=%s\n", bot.Failure().c_str());
    if (rows.size() >= 3) {
        const Row& first = rows[1];
        const Row& last = rows.back();
        const int between = last.levels - first.levels;
        std::printf("rss_kb_per_level=%.2f\n", double(last.rssKb - first.rssKb) / double(between));
        std::printf("anon_kb_per_level=%.2f\n", double(last.anonKb - first.anonKb) / double(between));
        std::printf("objects_growth=%d\n", last.engine.objects - first.engine.objects);
        std::printf("game_ms_last_over_second=%.2f\n", last.gameMs.median / std::max(1e-9, first.gameMs.median));
    }
    return bot.Failed() ? 1 : 0;
}
