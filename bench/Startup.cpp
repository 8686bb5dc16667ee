// startup: the game from its start to the home page, as the headless runner starts it from a
// fresh data folder (a first install), with the window's renderer there: an offscreen GL
// context on two cores of the software renderer, drawing and showing every frame as the
// desktop window does.
//
// Simulated seconds: the frames' time to the home page. Its floor is what the game waits by
// rule: the loading sequence's fixed waits (0.5 s after the 50 % announcement, 0.1 s before and
// 0.1 s after the ball pool is made, 0.5 s at 99 %) and the start fall (ten batches a frame
// apart, then every ball's drop onto its place), measured here from its start to its end.
// Wall time: the frames run back to back, so their wall time is the work itself; the part the
// render step took is told apart. Memory: VmRSS and VmHWM of /proc/self/status.
//
//   startup [--size 540x960]
//
// Prints name=value lines.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "bench/GameRun.hpp"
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
constexpr double kLoadingWaits = 0.5 + 0.1 + 0.1 + 0.5;
constexpr int kMaxFrames = 60 * 60;

void printKb(const char* name, long kb) { std::printf("%s_mb=%.1f\n", name, double(kb) / 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;  // the desktop window's default size
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--size") std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    bench::UseTwoCores();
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
    std::printf("size=%dx%d\n", width, height);
    std::printf("frames_to_home=%d\n", homeFrames);
    std::printf("sim_to_home_s=%.3f\n", homeAt);
    std::printf("sim_to_main_scene_s=%.3f\n", mainSceneAt);
    std::printf("floor_loading_waits_s=%.3f\n", kLoadingWaits);
    std::printf("floor_start_fall_s=%.3f\n", fall);
    std::printf("floor_s=%.3f\n", kLoadingWaits + fall);
    std::printf("sim_above_floor_s=%.3f\n", homeAt - kLoadingWaits - fall);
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
    platform::Engine::SetRenderCallback(nullptr);
    return 0;
}
