// startup: the game from its start to the home page, as the headless runner starts it from a
// fresh data folder (a first install), with the window's renderer there: an offscreen GL
// context on two cores of the software renderer, drawing and showing every frame as the
// desktop window does.
//
// Simulated seconds: the frames' time to the home page, step by step, each beside the frames
// its rule gives: the start-up bar (a frame, then "MainScene" loaded held back and let in at
// 0.9), the game scene's first frame, the loading sequence's fixed waits (0.5 s after the 50 %
// announcement, 0.1 s before and 0.1 s after the ball pool is made, 0.5 s at 99 %), the pool's
// frames (one after objects 0, 200, 400, ... of each holder's list, once to make them and once
// to collect them) and the start fall (ten batches a frame apart, then every ball's drop onto its
// place; its length is the drop's, measured). A step that takes more frames than its rule shows
// in the "above" column.
// Wall time: the frames run back to back, so their wall time is the work itself; the part the
// render step took is told apart. Memory: VmRSS and VmHWM of /proc/self/status, and beside it
// the same for a bare GL window of the same size (a child process with the game's kind of
// context that draws one plain triangle a frame), so the game's own share shows apart from the
// software GL driver's.
//
//   startup [--size 540x960]
//
// Prints name=value lines.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "bench/GameRun.hpp"
#include "events/EventManager.hpp"
#include "level/BallPool.hpp"
#include "level/GameManager.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/UIManager.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"

namespace {

// The loading sequence's fixed waits (GameManager's first loading and the pool's warm-up).
constexpr double kWaitAt50 = 0.5, kPoolWait = 0.1, kWaitAt99 = 0.5;
constexpr double kLoadingWaits = kWaitAt50 + kPoolWait + kPoolWait + kWaitAt99;
constexpr int kStartupBarFrames = 3;  // its own frame, the frame it asks for the load, the frame it lets it in
constexpr int kPoolObjectsPerFrame = 200;
constexpr int kBareWindowFrames = 60;
constexpr double kGameShareTargetMb = 16.0;
constexpr int kMaxFrames = 60 * 60;

void printKb(const char* name, long kb) { std::printf("%s_mb=%.1f\n", name, double(kb) / 1024.0); }

int framesOf(double seconds, double frameTime) { return int(std::lround(seconds / frameTime)); }

// One step of the start-up: from the end of the frame the step before ended in to the end of
// the frame this one ends in.
struct Step {
    const char* name;
    double endsAt = -1.0;
    int ruleFrames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;  // the desktop window's default size
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    bench::UseTwoCores();
    // First, while nothing of SDL or the driver is loaded here: the bare window, in a child.
    bench::WindowMemory bare;
    std::string bareError;
    const bool bareMeasured = bench::MeasureBareGlWindow(width, height, kBareWindowFrames, &bare, &bareError);
    const long rssAtStart = bench::ProcStatusKb("VmRSS");

    bench::OffscreenRenderer window;
    std::string error;
    if (!window.Open(width, height, &error)) {
        std::fprintf(stderr, "startup: %s\n", error.c_str());
        return 1;
    }
    const long rssWithContext = bench::ProcStatusKb("VmRSS");

    double renderMs = 0.0;
    platform::Engine::SetRenderCallback(nullptr);
    const auto setupStart = bench::Clock::now();
    bench::GameRun run(width, height, {});
    const double setupMs = bench::MsSince(setupStart);
    const long rssAfterSetup = bench::ProcStatusKb("VmRSS");
    if (!run.Error().empty()) {
        std::fprintf(stderr, "startup: %s\n", run.Error().c_str());
        return 1;
    }
    // The window's render step, every frame; the swap follows the frame as in the window.
    platform::Engine::SetRenderCallback([&] {
        const auto start = bench::Clock::now();
        window.Draw().RenderFrame(width, height);
        glFinish();
        renderMs += bench::MsSince(start);
    });

    // The loading sequence's announcements, stamped with the end of the frame they came in.
    std::vector<std::pair<int, double>> percents;
    EventManager::Instance().onLoadingChange.Subscribe([&](int percent) {
        percents.push_back({percent, run.Backend().Elapsed()});
    });
    double modelActionAt = -1;
    double mainSceneAt = -1, fallStartAt = -1, fallEndAt = -1, homeAt = -1, homeReadyAt = -1;
    int homeFrames = 0, homeReadyFrames = 0;
    double longestFrameMs = 0.0, framesMs = 0.0, homeWallMs = 0.0;
    bool fallSeen = false;
    long rssAfterFirstFrame = 0, rssAtMainScene = 0;
    for (int frame = 1; frame <= kMaxFrames && homeReadyAt < 0; ++frame) {
        const auto start = bench::Clock::now();
        run.Step();
        window.Swap();
        const double ms = bench::MsSince(start);
        framesMs += ms;
        longestFrameMs = std::max(longestFrameMs, ms);
        const double now = run.Backend().Elapsed();
        if (frame == 1) rssAfterFirstFrame = bench::ProcStatusKb("VmRSS");
        if (mainSceneAt < 0 && platform::SceneManager::GetActiveScene()->Name() == "MainScene") {
            mainSceneAt = now;
            rssAtMainScene = bench::ProcStatusKb("VmRSS");
        }
        // The start fall: the model moves on its own from the first GameInit's fall to its end.
        GameManager* manager = GameManager::Instance();
        if (manager && manager->IsModelAction && !fallSeen) {
            fallSeen = true;
            modelActionAt = now;
            fallStartAt = now - run.Backend().FrameTime();  // it began in this frame
        }
        if (manager && fallSeen && fallEndAt < 0 && !manager->IsModelAction) fallEndAt = now;
        UIManager* ui = UIManager::Instance();
        if (homeAt < 0 && ui && ui->currentPage && ui->currentPageIndex == MenuPages::HomePage) {
            homeAt = now;
            homeFrames = frame;
            homeWallMs = framesMs;
        }
        if (bench::OnPage(int(MenuPages::HomePage))) {
            homeReadyAt = now;
            homeReadyFrames = frame;
        }
    }
    if (homeReadyAt < 0 || fallEndAt < 0) {
        std::fprintf(stderr, "startup: the home page did not show within %d frames\n", kMaxFrames);
        return 1;
    }
    const double fall = fallEndAt - fallStartAt;
    const double frameTime = run.Backend().FrameTime();
    auto percentAt = [&](int percent) {
        for (const auto& [p, at] : percents)
            if (p == percent) return at;
        return -1.0;
    };
    const BallPool* pool = BallPool::Instance();
    const int holders = pool ? int(pool->ParentTransformLst().size()) : 0;
    const int poolAmount = pool ? pool->pooledAmount : 0;
    // A frame after objects 0, 200, 400, ... of each holder's list.
    const int poolFrames = holders * ((poolAmount + kPoolObjectsPerFrame - 1) / kPoolObjectsPerFrame);
    const int fallFrames = framesOf(fallEndAt - modelActionAt, frameTime);
    const Step steps[] = {
        {"start-up bar, until \"MainScene\" is in", mainSceneAt, kStartupBarFrames},
        {"the game scene's first frame: progress, 50 %", percentAt(50), 1},
        {"wait 0.5 s, the pool's wait 0.1 s: 55 %", percentAt(55), framesOf(kWaitAt50 + kPoolWait, frameTime)},
        {"the pool's objects made: 70 %", percentAt(70), poolFrames},
        {"wait 0.1 s, the pool's balls collected: 95 %", percentAt(95), framesOf(kPoolWait, frameTime) + poolFrames},
        {"the shapes read: 99 %", percentAt(99), 0},
        {"wait 0.5 s, the level built, the fall begins", modelActionAt, framesOf(kWaitAt99, frameTime)},
        {"the start fall, to the last ball's landing", fallEndAt, fallFrames},
        {"the home page", homeAt, 0},
    };
    std::printf("start-up steps (simulated frames, %.0f a second)   frames    sim_s   rule  above\n", 1.0 / frameTime);
    double stepStart = 0.0;
    int ruleTotal = 0;
    bool stepsSeen = true;
    for (const Step& step : steps) {
        if (step.endsAt < 0) {
            std::printf("  %-48s  not seen\n", step.name);
            stepsSeen = false;
            continue;
        }
        const int frames = framesOf(step.endsAt - stepStart, frameTime);
        std::printf("  %-48s %6d %8.3f %6d %6d\n", step.name, frames, step.endsAt - stepStart, step.ruleFrames,
                    frames - step.ruleFrames);
        ruleTotal += step.ruleFrames;
        stepStart = step.endsAt;
    }
    std::printf("  %-48s %6d %8.3f %6d %6d\n", "total", framesOf(homeAt, frameTime), homeAt, ruleTotal,
                framesOf(homeAt, frameTime) - ruleTotal);
    std::printf("pool=%d holders x %d objects, %d frames to make and %d to collect\n", holders, poolAmount, poolFrames,
                poolFrames);
    std::printf("size=%dx%d\n", width, height);
    std::printf("frames_to_home=%d\n", homeFrames);
    std::printf("sim_to_home_s=%.3f\n", homeAt);
    std::printf("sim_to_main_scene_s=%.3f\n", mainSceneAt);
    std::printf("floor_loading_waits_s=%.3f\n", kLoadingWaits);
    std::printf("floor_start_fall_s=%.3f\n", fall);
    std::printf("floor_waits_and_fall_s=%.3f\n", kLoadingWaits + fall);
    // Every step's rule: the waits and the fall, the pool's frames, the start-up bar's.
    if (stepsSeen) {
        std::printf("floor_s=%.3f\n", ruleTotal * frameTime);
        const double above = homeAt - ruleTotal * frameTime;
        std::printf("sim_above_floor_s=%.3f\n", std::abs(above) < 0.0005 ? 0.0 : above);  // no "-0.000"
    }
    // The home page's show motion, after which it takes taps.
    std::printf("frames_to_home_ready=%d\n", homeReadyFrames);
    std::printf("sim_to_home_ready_s=%.3f\n", homeReadyAt);
    std::printf("wall_setup_ms=%.1f\n", setupMs);
    std::printf("wall_frames_to_home_ms=%.1f\n", homeWallMs);
    std::printf("wall_frames_to_home_ready_ms=%.1f\n", framesMs);
    std::printf("wall_render_ms=%.1f\n", renderMs);
    std::printf("wall_game_ms=%.1f\n", framesMs - renderMs);
    std::printf("wall_longest_frame_ms=%.1f\n", longestFrameMs);
    printKb("rss_at_start", rssAtStart);
    printKb("rss_with_gl_context", rssWithContext);
    printKb("rss_after_game_setup", rssAfterSetup);
    printKb("rss_after_first_frame", rssAfterFirstFrame);
    printKb("rss_at_main_scene", rssAtMainScene);
    printKb("vm_rss_at_home", bench::ProcStatusKb("VmRSS"));
    printKb("vm_hwm_at_home", bench::ProcStatusKb("VmHWM"));
    // Of the resident memory, the process's own pages and the mapped files' (mostly the software
    // renderer's compiler library, shared with any other process that loads it).
    printKb("rss_anon_at_home", bench::ProcStatusKb("RssAnon"));
    printKb("rss_file_at_home", bench::ProcStatusKb("RssFile"));
    std::printf("target_mb=100\n");
    std::printf("within_target=%s\n", bench::ProcStatusKb("VmHWM") < 100 * 1024 ? "yes" : "no");
    // The same measure for a bare GL window of this size, and the game's share above it.
    if (bareMeasured) {
        const long rss = bench::ProcStatusKb("VmRSS"), anon = bench::ProcStatusKb("RssAnon"),
                   file = bench::ProcStatusKb("RssFile");
        printKb("bare_gl_window_rss", bare.rssKb);
        printKb("bare_gl_window_rss_anon", bare.anonKb);
        printKb("bare_gl_window_rss_file", bare.fileKb);
        const double shareMb = double(rss - bare.rssKb) / 1024.0;
        std::printf("game_share_mb=%.1f of vm_rss_at_home_mb=%.1f\n", shareMb, double(rss) / 1024.0);
        printKb("game_share_anon", anon - bare.anonKb);
        printKb("game_share_file", file - bare.fileKb);
        std::printf("game_share_target_mb=%.0f\n", kGameShareTargetMb);
        std::printf("game_share_within_target=%s\n", shareMb < kGameShareTargetMb ? "yes" : "no");
    } else {
        std::printf("bare_gl_window=not measured (%s)\n", bareError.c_str());
    }
    platform::Engine::SetRenderCallback(nullptr);
    return 0;
}
