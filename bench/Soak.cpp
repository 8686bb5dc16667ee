// soak: a long run of the bot on the real game, as `ball-isle --headless --autoplay` plays it
// (a fresh data folder, simulated frames, nothing drawn), printing one row every N levels so a
// trend in time or memory shows:
//
//   levels stage   the levels played to their outcome, and the stage reached
//   levels/s       levels of the last block per wall second
//   game_ms        wall milliseconds of one frame of the game (the engine's frame), median,
//                  95th percentile and mean of the block (the mean sets the pace; the tail holds
//                  the store's synced writes)
//   bot_ms         the bot's planning per frame (its search for the best shot), mean of the block
//   fr/lvl         simulated frames a level took in the block (60 a second)
//   rss anon heap  resident memory, the process's own part of it (VmRSS, RssAnon), and what the
//                  heap holds in use (glibc's count, without the free space it keeps), MB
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
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoPlayer.hpp"
#include "bench/GameRun.hpp"
#include "bench/Measure.hpp"
#include "events/EventManager.hpp"
#include "level/BallPool.hpp"
#include "platform/frame/Engine.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

// Frame times of a block in bins 1 % wide from 1 microsecond to 10 seconds: a fixed size
// however long the block, so the benchmark's own memory does not grow with the run it measures.
class FrameTimes {
public:
    void Add(double ms) {
        const double bin = std::log(std::max(ms, kLowMs) / kLowMs) / std::log(kStep);
        ++bins_[std::min(bins_.size() - 1, size_t(bin))];
        ++count_;
        sumMs_ += ms;
    }
    double MeanMs() const { return count_ ? sumMs_ / double(count_) : 0.0; }
    // The time below which `share` of the frames lie (the middle of that bin).
    double Quantile(double share) const {
        const long long wanted = std::max(1LL, (long long)std::ceil(share * double(count_)));
        long long seen = 0;
        for (size_t i = 0; i < bins_.size(); ++i)
            if ((seen += bins_[i]) >= wanted) return kLowMs * std::pow(kStep, double(i) + 0.5);
        return 0.0;
    }
    long long Count() const { return count_; }
    void Clear() {
        bins_.fill(0);
        count_ = 0;
        sumMs_ = 0.0;
    }

private:
    static constexpr double kLowMs = 0.001, kStep = 1.01;
    std::array<long long, 1700> bins_{};
    long long count_ = 0;
    double sumMs_ = 0.0;
};

// Bytes the program holds on the heap now (glibc's count), apart from what the heap keeps free.
double heapInUseMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

struct Row {
    int levels = 0, stage = 0;
    long long frames = 0;
    double framesPerLevel = 0.0;
    double wallS = 0.0, levelsPerS = 0.0;
    bench::Spread gameMs;
    double gameMeanMs = 0.0;
    double heapMb = 0.0;
    double botMs = 0.0;
    long rssKb = 0, anonKb = 0;
    platform::EngineCounts engine;
    size_t hubListeners = 0;
    size_t poolBalls = 0;
    long long analyticsBytes = 0;
};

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
    std::printf("%6s %5s %8s %7s %7s %8s %8s %8s %8s %7s %6s %6s %6s %7s %6s %5s %6s %4s %5s %8s\n", "levels", "stage",
                "frames", "fr/lvl", "wall_s", "levels/s", "game_ms", "game_p95", "game_avg", "bot_ms", "rss", "anon",
                "heap", "objects", "behav", "seqs", "tweens", "hub", "balls", "analyt_kb");
}

void printRow(const Row& r) {
    std::printf(
        "%6d %5d %8lld %7.0f %7.1f %8.2f %8.3f %8.3f %8.3f %7.3f %6.1f %6.1f %6.1f %7d %6d %5d %6d %4zu %5zu %8lld\n",
        r.levels, r.stage, r.frames, r.framesPerLevel, r.wallS, r.levelsPerS, r.gameMs.median, r.gameMs.p95,
        r.gameMeanMs, r.botMs, r.rssKb / 1024.0, r.anonKb / 1024.0, r.heapMb, r.engine.objects, r.engine.behaviours,
        r.engine.sequences, r.engine.tweens, r.hubListeners, r.poolBalls, r.analyticsBytes / 1024);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 1000, every = 100;
    uint32_t seed = 1;
    double miss = 0.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--levels")
            levels = std::atoi(argv[i + 1]);
        else if (flag == "--every")
            every = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            seed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--miss")
            miss = std::atof(argv[i + 1]);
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
    FrameTimes blockGameMs;
    double blockBotMs = 0.0;
    long long blockStartFrames = 0;
    const auto runStart = bench::Clock::now();
    double blockStartS = 0.0;
    int blockStartLevels = 0;
    while (!bot.Done()) {
        const auto planStart = bench::Clock::now();
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        blockBotMs += bench::MsSince(planStart);
        const auto frameStart = bench::Clock::now();
        run.Step(pointer.down, pointer.position.x, pointer.position.y);
        blockGameMs.Add(bench::MsSince(frameStart));
        bot.AfterFrame();
        if (bot.Played() == blockStartLevels || (bot.Played() % every != 0 && !bot.Done())) continue;
        Row row;
        row.levels = bot.Played();
        row.stage = ApplicationModel::CurrentStage;
        row.frames = run.Backend().Frames();
        row.wallS = bench::MsSince(runStart) / 1000.0;
        row.levelsPerS = double(row.levels - blockStartLevels) / std::max(1e-9, row.wallS - blockStartS);
        row.framesPerLevel = double(row.frames - blockStartFrames) / double(row.levels - blockStartLevels);
        row.botMs = blockBotMs / double(std::max(1LL, blockGameMs.Count()));
        row.gameMs = {blockGameMs.Quantile(0.5), blockGameMs.Quantile(0.95)};
        row.gameMeanMs = blockGameMs.MeanMs();
        row.heapMb = heapInUseMb();
        row.rssKb = bench::ProcStatusKb("VmRSS");
        row.anonKb = bench::ProcStatusKb("RssAnon");
        row.engine = platform::Engine::Counts();
        row.hubListeners = EventManager::Instance().ListenerCount();
        row.poolBalls = poolBalls();
        row.analyticsBytes = fileBytes(analytics);
        printRow(row);
        rows.push_back(row);
        blockGameMs.Clear();
        blockBotMs = 0.0;
        blockStartS = row.wallS;
        blockStartLevels = row.levels;
        blockStartFrames = row.frames;
    }
    if (bot.Failed()) std::printf("bot_gave_up=%s\n", bot.Failure().c_str());
    if (rows.size() >= 3) {
        const Row& first = rows[1];
        const Row& last = rows.back();
        const int between = last.levels - first.levels;
        std::printf("rss_kb_per_level=%.2f\n", double(last.rssKb - first.rssKb) / double(between));
        std::printf("anon_kb_per_level=%.2f\n", double(last.anonKb - first.anonKb) / double(between));
        std::printf("heap_kb_per_level=%.2f\n", (last.heapMb - first.heapMb) * 1024.0 / double(between));
        std::printf("objects_growth=%d\n", last.engine.objects - first.engine.objects);
        std::printf("game_ms_last_over_second=%.2f\n", last.gameMs.median / std::max(1e-9, first.gameMs.median));
    }
    return bot.Failed() ? 1 : 0;
}
