// zoo_frame: the first zoo area, "Scene0", as a returning player sees it, software-rendered
// offscreen. The game starts as the headless runner starts it, from a progress record with six
// animals finished and five of the area's six zoos built at mid levels (zoo levels 2 to 4,
// animal levels 1 to 3; the sixth is the next to build, so no build is left to finish at load);
// the home page's Zoo button is tapped through the pointer, and once the loading
// cover has opened over the park the frames are timed while the animals walk their paths and
// the idle displays stand on their enclosures. The pointer stays up: no page or popup opens.
//
// Each frame's scene walk, drawing and glFinish are timed by wall clock, as the window's render
// step does them; the floor is the same frames with every mesh of the six enclosures (fences,
// grounds, houses, trees, decorations and the animals on them) switched off for the draw alone,
// so the island, the water, the boat and the interface stay and the park plays on the same. Park
// and floor alternate in rounds; each round gives a median and a 95th percentile, and the
// figures are the medians over the rounds. One game is played for each window size.
//
//   zoo_frame [--rounds N] [--frames N] [--sizes 540x960,1080x1920] [--pictures DIR]
//   (--pictures writes the last park frame of each size to DIR/zoo_frame-WxH.png)
//
// Prints name=value lines, one per figure; names after a size are that size's figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "bench/GameRun.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/PngFile.hpp"
#include "zoo/AnimalMove.hpp"
#include "zoo/ZooManager.hpp"

namespace {

using bench::Clock;
using bench::Size;

// The returning player: six animals done, the first area built at mid levels but for its last
// zoo, the next to build; coins to spare.
void seedMidLevels(platform::KeyValueStore& store) {
    store.SetInt("CurrentStage", 40);
    store.SetInt("CurrentStageType", 1);
    store.SetInt("CurrentAnimalIndex", 6);
    store.SetInt("CurrentZooIndex", 5);
    store.SetInt("CurrentStarLevel", 3);
    store.SetInt("CurrentCoin", 900);
    store.SetString("ZooLevelDic", R"({"0":[4,3],"1":[3,2],"2":[3,3],"3":[2,1],"4":[3,2]})");
}

struct SizeResult {
    std::string error;
    std::vector<bench::Spread> park, floor;   // each round
    std::vector<double> tick, floorTick;      // each round's median of the whole engine frame
    int meshes = 0;                           // mesh renderers of the enclosures (the floor hides them)
    int walkers = 0;                          // animal slots with an animal that walks
    int walkingFrames = 0, frames = 0;        // timed frames, and those in which some animal walked
    int drawCalls = 0, floorDrawCalls = 0;
    int sceneWidth = 0, sceneHeight = 0;      // the 3D scene's pixels (smaller on large windows)
};

// The mesh renderers of the area's enclosures, switched on now.
std::vector<platform::MeshRenderer*> enclosureMeshes() {
    std::vector<platform::MeshRenderer*> found;
    ZooManager* manager = ZooManager::Instance();
    platform::GameObject* parent = manager ? manager->mainGo.get() : nullptr;
    if (!parent) return found;
    for (platform::MeshRenderer* r : parent->GetComponentsInChildren<platform::MeshRenderer>())
        if (r->IsEnabled()) found.push_back(r);
    return found;
}

bool anyAnimalWalking() {
    ZooManager* manager = ZooManager::Instance();
    platform::GameObject* parent = manager ? manager->mainGo.get() : nullptr;
    if (!parent) return false;
    for (AnimalMove* slot : parent->GetComponentsInChildren<AnimalMove>())
        if (slot->isMoving && slot->walkSpeed > 0.0f && slot->currentAniaml) return true;
    return false;
}

SizeResult measure(Size size, int rounds, int framesPerPhase, const std::string& pictures) {
    SizeResult result;
    bench::OffscreenRenderer window;
    if (!window.Open(size.width, size.height, &result.error)) return result;
    bench::GameRun run(size.width, size.height, seedMidLevels);
    if (!run.Error().empty()) {
        result.error = run.Error();
        return result;
    }
    if (!run.RunUntil([] { return bench::OnPage(int(MenuPages::HomePage)); }, 60 * 60)) {
        result.error = "the home page did not show within a minute";
        return result;
    }
    float x = 0, y = 0;
    if (!run.RunUntil([&] { return bench::ButtonCentre("Zoo", x, y); }, 5 * 60)) {
        result.error = "no Zoo button on the home page";
        return result;
    }
    run.Tap(x, y);
    auto inPark = [] {
        ZooManager* manager = ZooManager::Instance();
        const platform::Scene* scene = platform::SceneManager::GetActiveScene();
        return manager && !manager->IsZooLoadHiding && scene && scene->Name() == "Scene0";
    };
    if (!run.RunUntil(inPark, 60 * 60)) {
        result.error = "the zoo's Scene0 did not open within a minute of the Zoo button";
        return result;
    }
    {
        std::vector<platform::MeshRenderer*> meshes = enclosureMeshes();
        result.meshes = int(meshes.size());
        if (meshes.empty()) {
            result.error = "the park shows no enclosure meshes";
            return result;
        }
        for (AnimalMove* slot : ZooManager::Instance()->mainGo->GetComponentsInChildren<AnimalMove>())
            if (slot->currentAniaml && slot->walkSpeed > 0.0f) ++result.walkers;
    }

    bool hideEnclosures = false, capture = false;
    double drawMs = 0.0;
    platform::gl::Renderer& renderer = window.Renderer();
    platform::gl::SceneDraw& draw = window.Draw();
    std::vector<platform::MeshRenderer*> hidden;
    platform::Engine::SetRenderCallback([&] {
        hidden.clear();
        if (hideEnclosures)
            for (platform::MeshRenderer* r : enclosureMeshes()) {
                r->SetEnabled(false);
                hidden.push_back(r);
            }
        const auto start = Clock::now();
        draw.RenderFrame(size.width, size.height);
        glFinish();
        drawMs = bench::MsSince(start);
        for (platform::MeshRenderer* r : hidden) r->SetEnabled(true);
        if (capture) {
            capture = false;
            const std::string path = pictures + "/zoo_frame-" + std::to_string(size.width) + "x" +
                                     std::to_string(size.height) + ".png";
            const std::vector<uint8_t> rgba = renderer.ReadPixels(0, 0, 0, size.width, size.height);
            if (!platform::sdl::WritePng(path, size.width, size.height, rgba))
                std::fprintf(stderr, "zoo_frame: cannot write %s\n", path.c_str());
        }
    });

    int drawCalls = 0;
    auto phase = [&](bool floor, bench::Spread& spread, double& tickMedian) {
        hideEnclosures = floor;
        std::vector<double> draws, ticks, calls;
        for (int i = 0; i < framesPerPhase; ++i) {
            if (anyAnimalWalking()) ++result.walkingFrames;
            const auto start = Clock::now();
            run.Step(false, 0.0f, 0.0f);
            ticks.push_back(bench::MsSince(start));
            draws.push_back(drawMs);
            calls.push_back(renderer.Stats().drawCalls);
            result.sceneWidth = renderer.Stats().sceneWidth;
            result.sceneHeight = renderer.Stats().sceneHeight;
            ++result.frames;
        }
        spread = bench::Summarise(draws);
        tickMedian = bench::Median(ticks);
        drawCalls = int(bench::Median(calls));
    };
    bench::Spread spread;
    double tick = 0.0;
    // Warm-up: programs built, pictures uploaded, glyphs in the atlas.
    phase(false, spread, tick);
    phase(true, spread, tick);
    result.walkingFrames = result.frames = 0;
    for (int round = 0; round < rounds; ++round)
        // Which goes first turns round by round, so neither always follows the other.
        for (int step = 0; step < 2; ++step) {
            const bool floor = (round + step) % 2 == 1;
            phase(floor, spread, tick);
            (floor ? result.floor : result.park).push_back(spread);
            (floor ? result.floorTick : result.tick).push_back(tick);
            (floor ? result.floorDrawCalls : result.drawCalls) = drawCalls;
        }
    if (!pictures.empty()) {
        hideEnclosures = false;
        capture = true;
        run.Step(false, 0.0f, 0.0f);
    }
    platform::Engine::SetRenderCallback(nullptr);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    int frames = 60;
    std::vector<Size> sizes = {{540, 960}, {1080, 1920}};
    std::string pictures;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--rounds") rounds = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--frames") frames = std::max(10, std::atoi(value.c_str()));
        else if (flag == "--sizes") sizes = bench::ParseSizes(value);
        else if (flag == "--pictures") pictures = value;
    }
    bench::UseTwoCores();
    std::printf("rounds=%d\nframes_per_round=%d\nlp_num_threads=%s\n", rounds, frames, std::getenv("LP_NUM_THREADS"));
    int code = 0;
    for (const Size& size : sizes) {
        const SizeResult r = measure(size, rounds, frames, pictures);
        char name[32];
        std::snprintf(name, sizeof(name), "%dx%d", size.width, size.height);
        if (!r.error.empty()) {
            std::fprintf(stderr, "zoo_frame %s: %s\n", name, r.error.c_str());
            code = 1;
            continue;
        }
        const double median = bench::MedianOfRounds(r.park, false), floorMedian = bench::MedianOfRounds(r.floor, false);
        std::printf("%s.enclosure_meshes=%d\n", name, r.meshes);
        std::printf("%s.walking_animals=%d\n", name, r.walkers);
        std::printf("%s.frames_with_an_animal_walking_pct=%.0f\n", name,
                    r.frames > 0 ? 100.0 * r.walkingFrames / r.frames : 0.0);
        std::printf("%s.resolution_3d=%dx%d\n", name, r.sceneWidth, r.sceneHeight);
        std::printf("%s.draw_calls=%d\n", name, r.drawCalls);
        std::printf("%s.floor_draw_calls=%d\n", name, r.floorDrawCalls);
        std::printf("%s.median_ms=%.2f\n", name, median);
        std::printf("%s.p95_ms=%.2f\n", name, bench::MedianOfRounds(r.park, true));
        std::printf("%s.floor_median_ms=%.2f\n", name, floorMedian);
        std::printf("%s.floor_p95_ms=%.2f\n", name, bench::MedianOfRounds(r.floor, true));
        std::printf("%s.enclosures_above_floor_ms=%.2f\n", name, median - floorMedian);
        std::printf("%s.round_medians_ms=%s\n", name, bench::JoinRounds(r.park, false).c_str());
        std::printf("%s.floor_round_medians_ms=%s\n", name, bench::JoinRounds(r.floor, false).c_str());
        // The whole engine frame (the park's behaviours, sequences, tweens, anchors and the render step).
        std::printf("%s.engine_frame_median_ms=%.2f\n", name, bench::Median(r.tick));
        std::printf("%s.floor_engine_frame_median_ms=%.2f\n", name, bench::Median(r.floorTick));
        std::fflush(stdout);
    }
    SDL_Quit();
    return code;
}
