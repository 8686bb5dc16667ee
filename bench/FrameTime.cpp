// frame_time: the demo scene drawn offscreen by the game's renderer and by plain instanced
// mesh spheres, for several ball counts and window sizes, on two cores of the software
// renderer. Prints median and 95th-percentile milliseconds per frame (scene walk, drawing and
// glFinish) and the ratio of the two, one line per case.
//
//   frame_time [--frames N] [--balls 1000,3000,10000] [--sizes 540x960,1080x1920]
//              [--scene-pixels N]   draw the 3D scene at most N pixels (0: full size)
//              [--without water,text,balls,cull,render,mesh]   leave parts out to see what they cost
//              (cull: draw the far side of convex models too)
//                                                         (mesh: skip the mesh spheres)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/Measure.hpp"
#include "bench/MeshBalls.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/gl/InterfacePass.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/gl/WaterPass.hpp"
#include "scenes/DemoScene.hpp"
#include "platform/sdl/GlAttributes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Size;

// One renderer's figures for one case, in milliseconds: median and p95 are wall time per frame,
// taken from the list of kept frames.
struct Result {
    double median, p95;
    double cpuPerFrame = 0;  // process CPU ms per frame, all threads: steadier than wall time on a busy machine
};

// CPU time the process has used so far, so only the difference of two readings is of use: 2 s and
// 500000000 ns give 2000 + 500 = 2500.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}


// Empty items are dropped, so "1000,,3000" gives two numbers. An item that does not start with a
// number becomes 0, as atoi reads it, and an empty text gives an empty list, which leaves no case
// to run.
std::vector<int> parseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    return out;
}


}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    int scenePixels = platform::gl::RendererOptions{}.maxScenePixels;
    std::string without;  // a part left out, to see what it costs: water, text, balls
    std::vector<int> counts = {1000, 3000, 10000};
    std::vector<Size> sizes = {{540, 960}, {1080, 1920}};
    // Each flag is read with its value. A last flag without one is passed over: "--frames 30
    // --balls" makes argc 4, so the loop reads i = 1 and stops at i = 3. An unknown flag is
    // skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--without") without = value;
        else if (flag == "--scene-pixels") scenePixels = std::atoi(value.c_str());
        else if (flag == "--frames") frames = std::max(5, std::atoi(value.c_str()));
        else if (flag == "--balls") counts = parseList(value);
        else if (flag == "--sizes") sizes = bench::ParseSizes(value);
    }
    bench::UseTwoCores();
    // SDL_Init reads this variable to pick its video driver, so it must be set first; the 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame_time: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    struct Line {
        int balls;
        Size size;
        Result game, mesh;
    };
    std::vector<Line> lines;
    for (const Size& size : sizes) {
        // SDL applies these attributes when it creates a window and its context, so they are asked
        // for before both.
        platform::sdl::RequestGameGlAttributes();
        SDL_Window* window = SDL_CreateWindow("frame_time", 0, 0, size.width, size.height, SDL_WINDOW_OPENGL);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            std::fprintf(stderr, "frame_time: no GL context: %s\n", SDL_GetError());
            return 1;
        }
        SDL_GL_SetSwapInterval(0);
        std::string error;
        {
            // The block around these objects ends before SDL_GL_DeleteContext, so they are
            // destroyed while their context still exists. The interface pass is given the
            // renderer's fonts, so it is declared after the renderer and goes before it.
            platform::gl::Renderer renderer;
            platform::gl::WaterPass water;
            platform::gl::InterfacePass interface(renderer.Fonts(), nullptr);
            bench::MeshBalls meshBalls;
            platform::gl::RendererOptions options;
            options.maxScenePixels = scenePixels;
            if (!renderer.Init(&error, options) || !water.Init(&error) || !interface.Init(&error) || !meshBalls.Init(&error)) {
                std::fprintf(stderr, "frame_time: %s\n", error.c_str());
                return 1;
            }
            platform::gl::SceneDraw sceneDraw(renderer);
            platform::gl::DrawList list;
            for (int count : counts) {
                platform::Engine::Reset();
                platform::Screen::SetSize(size.width, size.height);
                scenes::RegisterDemoScene(count);
                platform::SceneManager::LoadScene(scenes::kDemoSceneName);
                platform::GameObject* model = platform::GameObject::Find("Model");
                // Plays the same frames through the game's renderer (true) or the mesh spheres
                // (false). Both runs start from the unturned model and turn it by the same steps,
                // so their results compare the same poses.
                auto run = [&](bool game) {
                    std::vector<double> ms;
                    double cpuStart = 0;
                    model->transform()->localRotation = glm::quat(1, 0, 0, 0);
                    // Ten frames more than asked for: with the default 60, f runs from 0 to 69 and
                    // the times of frames 10 to 69 are kept.
                    for (int f = 0; f < frames + 10; ++f) {
                        // The model keeps turning, as under a drag, so no two frames are alike.
                        model->transform()->Rotate({0.3f, 1.0f, 0.0f}, 0.7f, true);
                        if (f == 10) cpuStart = processCpuMs();
                        auto start = Clock::now();
                        sceneDraw.Collect(list, size.width, size.height);
                        // Parts are taken out of the collected list, not out of the scene, so the
                        // cost of the scene walk stays in the time. Names are looked up as
                        // substrings, so "water,text" matches both.
                        for (auto& pass : list.passes) {
                            if (without.find("water") != std::string::npos) pass.water.clear();
                            if (without.find("balls") != std::string::npos) pass.ballGroups.clear();
                            if (without.find("cull") != std::string::npos)
                                for (auto& group : pass.ballGroups) group.convexShell = false;
                        }
                        if (without.find("text") != std::string::npos) list.overlay.clear();
                        // With "render" left out neither side draws, and the time shows the scene
                        // walk, the edits to the list and glFinish alone.
                        if (without.find("render") != std::string::npos) {
                        } else if (game) {
                            renderer.Render(list, size.width, size.height);
                        } else {
                            // The mesh side draws only the first camera pass, straight into the
                            // window's framebuffer at full size, so --scene-pixels does not lessen
                            // its work. The list must hold at least one pass here.
                            const platform::gl::CameraPass& pass = list.passes.front();
                            glBindFramebuffer(GL_FRAMEBUFFER, 0);
                            glViewport(0, 0, size.width, size.height);
                            glClearColor(pass.clearColour.r, pass.clearColour.g, pass.clearColour.b, 1.0f);
                            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                            glEnable(GL_DEPTH_TEST);
                            glDepthFunc(GL_LEQUAL);
                            glDepthMask(GL_TRUE);
                            glDisable(GL_BLEND);
                            meshBalls.Draw(pass);
                            water.Draw(pass);
                            interface.Draw(list.overlay, size.width, size.height);
                        }
                        // GL calls may return before their drawing is done; waiting here puts the
                        // drawing itself into the measured time.
                        glFinish();
                        double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                        if (f >= 10) ms.push_back(elapsed);  // the first frames fill caches and atlases
                    }
                    bench::Spread spread = bench::Summarise(ms);
                    Result result{spread.median, spread.p95};
                    // The first reading was taken at frame 10, so the divisor is frames and not
                    // frames + 10: 600 ms over 60 frames is 10 ms. With several threads at work
                    // this can exceed the wall time.
                    result.cpuPerFrame = (processCpuMs() - cpuStart) / double(frames);
                    return result;
                };
                Line line{count, size, run(true), {}};
                const platform::gl::FrameStats stats = renderer.Stats();
                // With "mesh" left out the game's result is copied, so the renderer=mesh line
                // repeats the game's numbers and the ratio comes out as 1.0.
                line.mesh = without.find("mesh") != std::string::npos ? line.game : run(false);
                std::printf("frame_time renderer=game balls=%d size=%dx%d median_ms=%.1f p95_ms=%.1f\n", count, size.width,
                            size.height, line.game.median, line.game.p95);
                std::printf("frame_time renderer=mesh balls=%d size=%dx%d median_ms=%.1f p95_ms=%.1f\n", count, size.width,
                            size.height, line.mesh.median, line.mesh.p95);
                std::printf("# game renderer: %d of %d balls drawn (far side skipped), 3D scene at %dx%d; "
                            "cpu ms per frame, all threads: game %.1f, mesh %.1f\n",
                            stats.ballsDrawn, stats.ballsSubmitted, stats.sceneWidth, stats.sceneHeight,
                            line.game.cpuPerFrame, line.mesh.cpuPerFrame);
                std::fflush(stdout);
                lines.push_back(line);
            }
            platform::Engine::Reset();
        }
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
    // Above 1 the game's renderer is the faster one: 30 ms for the mesh spheres over 12 ms for the
    // game prints 2.5.
    for (const Line& line : lines)
        std::printf("ratio balls=%d size=%dx%d mesh_over_game=%.1f\n", line.balls, line.size.width, line.size.height,
                    line.mesh.median / line.game.median);
    SDL_Quit();
    return 0;
}
