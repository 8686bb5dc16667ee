// level_frame: the real game scene in play, software-rendered offscreen. The game starts as the
// headless runner starts it, from a progress record whose current level is built from the
// largest shape (stage 6: three colours, twenty shots); the home page's Play button is tapped
// through the pointer, and then the level is played through the pointer: a tap shoots a large
// patch, and while the shot flies and its colouring wave runs the pointer is held and dragged
// back and forth, so the model keeps turning under the in-game page. A frame counts when the
// wave runs and the drag turns the model.
//
// Each frame's scene walk, drawing and glFinish are timed by wall clock, as the window's render
// step does them; the same frames with the model's balls switched off (just for the draw, so
// play goes on the same) are the floor. Balls and floor alternate in rounds; each round gives a
// median and a 95th percentile, and the figures are the medians over the rounds. One game is
// played for each window size.
//
// The 3D scene is drawn at the renderer's 3D resolution for the window (full size on phone-sized
// windows, smaller on large ones; see RendererOptions), which is printed for each size.
//
// Then the animal end action: a second game, at the first animal stage, whose balls shrink away
// on the home page; the real animal is then shown, turned 60 degrees away, and its end action
// (turning back to the player, the squash and stretch) runs once per phase, its first frames
// timed. Three kinds of phase alternate in rounds: as the game draws it (the animal and its
// shadows' depth pass), without the depth pass (the shadow camera switched off just for the
// draw, so the animal is drawn unshadowed), and the floor (the animal hidden for the draw).
//
//   level_frame [--rounds N] [--frames N] [--sizes 540x960,1080x1920]
//               [--scene-pixels N]   the 3D scene at most N pixels (0: full size; default:
//                                    the window's own rule)
//               [--reference-scene-pixels N]   the same frames also at this rule, in the
//                                    same rounds, for comparing two rules in one run
//               [--pictures DIR]     writes the last frame of each size to DIR/level_frame-WxH.png
//   (LEVEL_FRAME_DEBUG=1 in the environment tells each shot on stderr)
//
// Prints name=value lines, one per figure; names after a size are that size's figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "bench/GameRun.hpp"
#include "level/Ball.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "level/ShotRules.hpp"
#include "level/DepthTextureCamera.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/UIManager.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "platform/scene/Object.hpp"

namespace {

using bench::Clock;

constexpr int kStage = 6;                   // a normal stage past the first ones: three colours
constexpr float kMaxShareAfterShot = 0.6f;  // shots keep the level well short of its 99 % win
constexpr int kCandidatesPerPatch = 40;     // balls of a patch tried as aim points, nearest first
constexpr int kPatchesTried = 12;           // patches tried, best first, before turning to look
constexpr int kBigPatch = 150;              // balls: a patch this large gives a wave of many frames
constexpr int kFewestPatches = 3;           // fewer, and every shot would be close to the win
constexpr float kDragStep = 6.0f;           // pixels a frame across: two degrees of turn
constexpr int kDragLegFrames = 30;          // frames one way before the drag turns back
constexpr float kDragRise = 2.0f;           // pixels a frame up or down, so the model also tips
constexpr int kDragRiseFrames = 50;
constexpr float kScreenMargin = 12.0f;

const char* const kShapeNames[] = {"Mesh_Box_Hollow", "Mesh_Diam",        "Mesh_HourGlass", "Mesh_Icosphere",
                                   "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere",    "Mesh_Star2"};

using bench::Size;

platform::Camera* gameCamera() {
    GameManager* manager = GameManager::Instance();
    platform::GameObject* object = manager ? manager->gameCamera.get() : nullptr;
    return object ? object->GetComponent<platform::Camera>() : nullptr;
}

// The ball a tap at `screen` hits, as the driver aims.
Ball* ballUnder(glm::vec2 screen) {
    GameManager* manager = GameManager::Instance();
    GameModel* model = GameModel::Instance();
    platform::Camera* camera = gameCamera();
    if (!manager || !model || !camera) return nullptr;
    return level::AimedBall(*camera, screen, manager->ballLayerMask, *model, ApplicationModel::IsAnimalStage());
}

// A screen point whose tap lands on `ball`, when it shows.
bool aimPoint(Ball* ball, glm::vec2& at) {
    platform::Camera* camera = gameCamera();
    if (!camera || !ball->gameObject()->ActiveInHierarchy()) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(ball->transform()->Position());
    if (screen.z <= 0.0f || screen.x < kScreenMargin || screen.y < kScreenMargin ||
        screen.x > float(platform::Screen::width()) - kScreenMargin ||
        screen.y > float(platform::Screen::height()) - kScreenMargin)
        return false;
    const glm::vec2 point(screen);
    if (platform::IsPointerOverUI(point) || ballUnder(point) != ball) return false;
    at = point;
    return true;
}

// The model's patches (balls joined through neighbours of one colour), by position in allBallLst.
struct Patches {
    std::vector<std::vector<int>> balls;
    std::vector<int> colour;
    std::vector<std::set<int>> touching;  // the other patches each one borders
    std::map<int, int> countOf;           // colour id -> balls
};

Patches readPatches(const GameModel& model) {
    Patches out;
    const std::vector<Ball*>& balls = model.allBallLst;
    std::vector<int> positionOf;
    for (size_t i = 0; i < balls.size(); ++i) {
        const int index = balls[i]->Index();
        if (index >= int(positionOf.size())) positionOf.resize(size_t(index) + 1, -1);
        positionOf[size_t(index)] = int(i);
    }
    auto neighbours = [&](size_t ball, auto&& each) {
        for (int index : model.GetAroundIndexLst(*balls[ball]))
            if (index >= 0 && index < int(positionOf.size()) && positionOf[size_t(index)] >= 0)
                each(size_t(positionOf[size_t(index)]));
    };
    std::vector<int> patchOf(balls.size(), -1);
    for (size_t start = 0; start < balls.size(); ++start) {
        ++out.countOf[balls[start]->ColorId()];
        if (patchOf[start] >= 0) continue;
        const int patch = int(out.balls.size());
        const int colour = balls[start]->ColorId();
        out.balls.emplace_back();
        out.colour.push_back(colour);
        std::vector<size_t> stack{start};
        patchOf[start] = patch;
        while (!stack.empty()) {
            const size_t ball = stack.back();
            stack.pop_back();
            out.balls.back().push_back(int(ball));
            neighbours(ball, [&](size_t next) {
                if (patchOf[next] < 0 && balls[next]->ColorId() == colour) {
                    patchOf[next] = patch;
                    stack.push_back(next);
                }
            });
        }
    }
    out.touching.resize(out.balls.size());
    for (size_t ball = 0; ball < balls.size(); ++ball)
        neighbours(ball, [&](size_t next) {
            if (patchOf[next] != patchOf[ball]) out.touching[size_t(patchOf[ball])].insert(patchOf[next]);
        });
    return out;
}

// Plays the level through the pointer: shoots large patches, and drags while a shot runs. Every
// shot joins patches, so a level runs towards its win: before it gets there the level is left
// by the in-level settings popup's Home button and started again from the home page's Play
// (the same stage and shape, cut and coloured afresh).
class Player {
public:
    explicit Player(bench::GameRun& run) : run_(run) {
        const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
        anchor_ = {w * 0.5f, h * 0.45f};
        // A press on the interface neither turns nor shoots: start the drag beside it then.
        while (platform::IsPointerOverUI(anchor_) && anchor_.y > h * 0.2f) anchor_.y -= h * 0.05f;
    }

    // Whether the next frame moves the held pointer, turning the model, while a wave runs (the
    // frames that count).
    bool TurningInWave() const {
        GameManager* manager = GameManager::Instance();
        GameModel* model = GameModel::Instance();
        return dragging_ && holding() && !manager->IsBlockedTouch && model && model->IsWaveRunning();
    }

    // Runs one frame of play, or a few (a tap is two; starting again is many). False, with the
    // reason in `error`, when play cannot go on.
    bool Frame(std::string& error) {
        GameManager* manager = GameManager::Instance();
        if (dragging_) {
            if (!holding()) {
                // The shot is over: let go (a long drag never shoots); the next drag goes on
                // along the same path.
                dragging_ = false;
                dragTotal_ += dragFrame_;
                run_.Step(false, at_.x, at_.y);
                return true;
            }
            if (lookFrames_ > 0) --lookFrames_;
            ++dragFrame_;
            at_ = dragPoint();
            run_.Step(true, at_.x, at_.y);
            return true;
        }
        if (holding()) {
            run_.Step(false, at_.x, at_.y);
            return true;
        }
        // Shots are topped up before they run out, so the level goes on being played.
        if (manager->PlayerBallNum() <= 2) {
            manager->SetPlayerBallNum(manager->PlayerBallNum() + ApplicationModel::StartBallNum);
            ++toppedUp_;
        }
        glm::vec2 target;
        switch (pickShot(target)) {
            case Pick::Restart: return restart(error);
            case Pick::NotInView:
                // Nothing good in view: turn the model a while and look again.
                lookFrames_ = 20;
                startDrag();
                return true;
            case Pick::Shot: break;
        }
        const int before = manager->PlayerBallNum();
        run_.Tap(target.x, target.y);
        at_ = target;
        if (manager->PlayerBallNum() < before) {
            ++shots_;
            startDrag();
        }
        return true;
    }

    int Shots() const { return shots_; }
    int ToppedUp() const { return toppedUp_; }
    int Restarts() const { return restarts_; }

    // From the home page: Play, and on to the first moment a tap may shoot.
    bool Play(std::string& error) {
        if (!run_.RunUntil([] { return bench::OnPage(int(MenuPages::HomePage)); }, 60 * 60)) {
            error = "the home page did not show within a minute";
            return false;
        }
        float x = 0, y = 0;
        if (!run_.RunUntil([&] { return bench::ButtonCentre("Play", x, y); }, 5 * 60)) {
            error = "no Play button on the home page";
            return false;
        }
        run_.Tap(x, y);
        if (!run_.RunUntil(
                [] {
                    GameManager* m = GameManager::Instance();
                    return bench::OnPage(int(MenuPages::InGamePage)) && m && !m->IsBlockedTouch && !m->IsColoring;
                },
                5 * 60)) {
            error = "the level did not start after Play";
            return false;
        }
        return true;
    }

private:
    enum class Pick { Shot, NotInView, Restart };

    // A drag is held while it looks around, and after a shot from its flight (which blocks
    // turning) until its wave has painted the last ring (the driver takes taps again a little
    // before that).
    bool holding() const {
        GameManager* manager = GameManager::Instance();
        GameModel* model = GameModel::Instance();
        return lookFrames_ > 0 || manager->IsBlockedTouch || manager->IsColoring || manager->IsModelAction ||
               (model && model->IsWaveRunning());
    }

    void startDrag() {
        dragging_ = true;
        dragFrame_ = 0;
        at_ = dragPoint();
        run_.Step(true, at_.x, at_.y);
    }

    glm::vec2 dragPoint() const {
        auto triangle = [](int frame, int leg) {
            const int t = frame % (4 * leg);
            return t < leg ? t : t < 3 * leg ? 2 * leg - t : t - 4 * leg;
        };
        return anchor_ + glm::vec2(kDragStep * float(triangle(dragTotal_ + dragFrame_, kDragLegFrames)),
                                   kDragRise * float(triangle(dragTotal_ + dragFrame_, kDragRiseFrames)));
    }

    // The settings button, its popup's Home, then Play again.
    bool restart(std::string& error) {
        ++restarts_;
        float x = 0, y = 0;
        if (!bench::ButtonCentre("SettingButton", x, y)) {
            error = "no settings button on the in-game page";
            return false;
        }
        run_.Tap(x, y);
        platform::GameObject* popup = platform::GameObject::Find("PagesCanvas/SettingPopUp");
        if (!popup || !run_.RunUntil([&] { return bench::ButtonCentre("Home", x, y, popup); }, 5 * 60)) {
            error = "the settings popup showed no Home button";
            return false;
        }
        run_.RunUntil([] { return false; }, 30);  // its show motion ends
        if (!bench::ButtonCentre("Home", x, y, popup)) {
            error = "the settings popup's Home button went";
            return false;
        }
        run_.Tap(x, y);
        return Play(error);
    }

    // The largest patch whose recolouring by the shot in hand joins no other patch (else the
    // fewest) and keeps every colour under kMaxShareAfterShot, at a ball in view. Restart when
    // the level is down to a few patches or no shot keeps under the share.
    Pick pickShot(glm::vec2& at) {
        GameManager* manager = GameManager::Instance();
        GameModel* model = GameModel::Instance();
        platform::Camera* camera = gameCamera();
        const Patches patches = readPatches(*model);
        if (patches.balls.size() <= size_t(kFewestPatches)) return Pick::Restart;
        const int shot = manager->CurrentColorId();
        const float total = float(model->allBallLst.size());
        struct Candidate {
            int patch, size, joins;
        };
        std::vector<Candidate> candidates;
        for (size_t p = 0; p < patches.balls.size(); ++p) {
            if (patches.colour[p] == shot) continue;
            int joined = int(patches.balls[p].size()), joins = 0;
            for (int other : patches.touching[p])
                if (patches.colour[size_t(other)] == shot) {
                    joined += int(patches.balls[size_t(other)].size());
                    ++joins;
                }
            std::map<int, int> after = patches.countOf;
            after[patches.colour[p]] -= int(patches.balls[p].size());
            after[shot] += int(patches.balls[p].size());
            int largest = 0;
            for (const auto& [colour, count] : after) largest = std::max(largest, count);
            if (float(largest) / total > kMaxShareAfterShot) continue;
            if (int(patches.balls.size()) - joins <= kFewestPatches) continue;
            candidates.push_back({int(p), int(patches.balls[p].size()), joins});
        }
        if (candidates.empty()) return Pick::Restart;
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            const bool aBig = a.size >= kBigPatch, bBig = b.size >= kBigPatch;
            if (aBig != bBig) return aBig;
            if (a.joins != b.joins) return a.joins < b.joins;
            return a.size > b.size;
        });
        const glm::vec3 eye = camera->transform()->Position();
        const std::vector<Ball*>& balls = model->allBallLst;
        for (size_t c = 0; c < candidates.size() && c < size_t(kPatchesTried); ++c) {
            std::vector<Ball*> near;
            for (int i : patches.balls[size_t(candidates[c].patch)]) near.push_back(balls[size_t(i)]);
            std::sort(near.begin(), near.end(), [&eye](Ball* a, Ball* b) {
                return glm::distance(a->transform()->Position(), eye) < glm::distance(b->transform()->Position(), eye);
            });
            if (near.size() > size_t(kCandidatesPerPatch)) near.resize(size_t(kCandidatesPerPatch));
            for (Ball* ball : near)
                if (aimPoint(ball, at)) {
                    if (std::getenv("LEVEL_FRAME_DEBUG"))
                        std::fprintf(stderr, "shot: colour %d on a patch of %d joining %d, %zu patches\n", shot,
                                     candidates[c].size, candidates[c].joins, patches.balls.size());
                    return Pick::Shot;
                }
        }
        return Pick::NotInView;
    }

    bench::GameRun& run_;
    glm::vec2 anchor_{0.0f};
    glm::vec2 at_{0.0f};
    bool dragging_ = false;
    int dragFrame_ = 0;   // frames of the current drag
    int dragTotal_ = 0;   // frames of the drags before it: each drag goes on where the last stopped
    int lookFrames_ = 0;  // frames a drag that looks for a patch in view still turns
    int shots_ = 0;
    int toppedUp_ = 0;
    int restarts_ = 0;
};

struct PhaseFrames {
    std::vector<double> drawMs, tickMs;
    std::vector<double> ballsDrawn, ballsSubmitted;
};

struct SizeResult {
    Size size;
    std::string error;
    std::string model;
    int modelBalls = 0;
    int sceneWidth = 0, sceneHeight = 0;
    std::vector<bench::Spread> balls, floor;  // each round
    std::vector<double> tick, floorTick;      // each round's median of the whole engine frame
    // The same at the reference 3D resolution, in the same rounds (when one is asked for).
    int referenceWidth = 0, referenceHeight = 0;
    std::vector<bench::Spread> referenceBalls, referenceFloor;
    double ballsDrawn = 0, ballsSubmitted = 0, floorBallsDrawn = 0;
    int shots = 0, toppedUp = 0, restarts = 0, frames = 0;
    // The animal end action, each round: with its shadows, without the depth pass, the floor.
    std::string animalError;
    std::vector<bench::Spread> animal, animalNoDepth, animalFloor;
};

// The animal end action's phases (see the top of the file): `framesPerPhase` frames of the
// action from its start, for each of the three kinds, in `rounds` rounds.
void measureAnimalEnd(Size size, int rounds, int framesPerPhase, bench::OffscreenRenderer& window, SizeResult& result) {
    bench::GameRun run(size.width, size.height, [](platform::KeyValueStore& store) {
        store.SetInt("CurrentStage", 3);
        store.SetInt("CurrentStageType", int(StageType::AnimalSatge));
        store.SetInt("CurrentAnimalIndex", 0);
    });
    std::string& error = result.animalError;
    if (!run.Error().empty()) {
        error = run.Error();
        return;
    }
    if (!run.RunUntil([] { return bench::OnPage(int(MenuPages::HomePage)); }, 60 * 60)) {
        error = "the home page did not show within a minute";
        return;
    }
    GameModel* model = GameModel::Instance();
    if (!model || !model->animalObj || !model->animalLightGo || !model->RotateWrap) {
        error = "the first animal stage built no animal";
        return;
    }
    // The balls go as at a win, where they drop into the water before the animal shows.
    model->DeadDispear({});
    run.RunUntil([] { return false; }, 120);
    platform::Transform* shadows = model->animalLightGo->transform()->Find("DepthTextureCamera");
    if (!shadows || !shadows->GetGameObject()->GetComponent<DepthTextureCamera>()) {
        error = "the animal's light carries no shadow camera";
        return;
    }
    enum Kind { Shadowed, NoDepth, Floor };
    Kind kind = Shadowed;
    bool record = false;
    double drawMs = 0.0;
    platform::gl::SceneDraw& draw = window.Draw();
    platform::Engine::SetRenderCallback([&] {
        platform::GameObject* animal = model->animalObj.get();
        platform::GameObject* camera = shadows->GetGameObject();
        if (kind == NoDepth) camera->SetActive(false);
        if (kind == Floor && animal) animal->SetActive(false);
        const auto start = Clock::now();
        draw.RenderFrame(size.width, size.height);
        glFinish();
        drawMs = bench::MsSince(start);
        if (kind == NoDepth) camera->SetActive(true);
        if (kind == Floor && animal) animal->SetActive(true);
    });
    auto phase = [&](Kind which) -> std::optional<bench::Spread> {
        kind = which;
        // The player left the model turned: the action turns it back first.
        model->RotateWrap->transform()->SetEulerAngles({0.0f, -90.0f + 60.0f, 0.0f});
        model->DoAnimalAction({});
        std::vector<double> frames;
        for (int i = 0; i < framesPerPhase; ++i) {
            record = model->animalObj && model->animalObj->ActiveSelf();
            run.Step();
            if (record) frames.push_back(drawMs);
        }
        if (frames.size() < size_t(framesPerPhase / 2)) {
            error = "the animal did not show through its end action";
            return std::nullopt;
        }
        return bench::Summarise(frames);
    };
    if (!phase(Shadowed) || !phase(NoDepth) || !phase(Floor)) {  // warm-up: programs built, caches filled
        platform::Engine::SetRenderCallback(nullptr);
        return;
    }
    for (int round = 0; round < rounds; ++round)
        for (int step = 0; step < 3; ++step) {
            const Kind which = Kind((round + step) % 3);
            std::optional<bench::Spread> spread = phase(which);
            if (!spread) {
                platform::Engine::SetRenderCallback(nullptr);
                return;
            }
            (which == Shadowed ? result.animal : which == NoDepth ? result.animalNoDepth : result.animalFloor).push_back(*spread);
        }
    platform::Engine::SetRenderCallback(nullptr);
}

SizeResult measure(Size size, int rounds, int framesPerPhase, const platform::gl::RendererOptions& options,
                   const std::optional<platform::gl::RendererOptions>& reference, const std::string& pictures) {
    SizeResult result;
    result.size = size;
    bench::OffscreenRenderer window;
    if (!window.Open(size.width, size.height, &result.error, options)) return result;
    {
        bench::GameRun run(size.width, size.height, [](platform::KeyValueStore& store) {
            store.SetInt("CurrentStage", kStage);
            store.SetInt("CurrentStageType", int(StageType::NormalStage));
            // The largest shape heads the shape cycle: the current level is built from it.
            store.SetString("ModelTypeIdLst", "[0,6,5,1,4,3,2,7]");
        });
        if (!run.Error().empty()) {
            result.error = run.Error();
            return result;
        }
        // To the home page, then Play through the pointer.
        Player player(run);
        if (!player.Play(result.error)) return result;
        GameModel* model = GameModel::Instance();
        const int type = int(ApplicationModel::CurrentModelType);
        result.model = type >= 0 && type < 8 ? kShapeNames[type] : "animal";
        result.modelBalls = int(model->allBallLst.size());
        if (ApplicationModel::CurrentModelType != ModelType::Mesh_Box_Hollow) {
            result.error = "the level is built from " + result.model + ", not the largest shape";
            return result;
        }

        // The window's render step, timed; in the floor phase the model's balls are switched
        // off for the draw alone.
        bool hideBalls = false, record = false, capture = false, atReference = false;
        double drawMs = 0.0;
        PhaseFrames phase;
        platform::gl::Renderer& renderer = window.Renderer();
        platform::gl::SceneDraw& draw = window.Draw();
        std::vector<platform::BallRenderer*> hidden;
        platform::Engine::SetRenderCallback([&] {
            hidden.clear();
            if (hideBalls)
                for (Ball* ball : GameModel::Instance()->allBallLst)
                    if (auto* r = ball->gameObject()->GetComponent<platform::BallRenderer>(); r && r->IsEnabled()) {
                        r->SetEnabled(false);
                        hidden.push_back(r);
                    }
            const auto start = Clock::now();
            draw.RenderFrame(size.width, size.height);
            glFinish();
            drawMs = bench::MsSince(start);
            for (platform::BallRenderer* r : hidden) r->SetEnabled(true);
            if (capture) {
                capture = false;
                const std::string path = pictures + "/level_frame-" + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + ".png";
                const std::vector<uint8_t> rgba = renderer.ReadPixels(0, 0, 0, size.width, size.height);
                if (!platform::sdl::WritePng(path, size.width, size.height, rgba))
                    std::fprintf(stderr, "level_frame: cannot write %s\n", path.c_str());
            }
            if (record) {
                phase.ballsDrawn.push_back(renderer.Stats().ballsDrawn);
                phase.ballsSubmitted.push_back(renderer.Stats().ballsSubmitted);
                (atReference ? result.referenceWidth : result.sceneWidth) = renderer.Stats().sceneWidth;
                (atReference ? result.referenceHeight : result.sceneHeight) = renderer.Stats().sceneHeight;
            }
        });

        auto playPhase = [&](bool floor, bool atRef, int frames) -> bool {
            hideBalls = floor;
            atReference = atRef;
            renderer.SetOptions(atRef ? *reference : options);
            phase = {};
            for (int guard = 0; int(phase.drawMs.size()) < frames; ++guard) {
                if (guard > frames * 40) {
                    result.error = "the level gave too few frames with a wave running while turning";
                    return false;
                }
                GameManager* manager = GameManager::Instance();
                if (!manager || manager->IsComplete || !bench::OnPage(int(MenuPages::InGamePage))) {
                    UIManager* ui = UIManager::Instance();
                    result.error = "the level ended or left the in-game page while measuring (page " +
                                   std::to_string(ui ? int(ui->currentPageIndex) : -1) + ", complete " +
                                   std::to_string(manager && manager->IsComplete) + ", progress " +
                                   std::to_string(manager ? manager->ProgressPercent() : 0.0f) + ", shots left " +
                                   std::to_string(manager ? manager->PlayerBallNum() : 0) + ", after " +
                                   std::to_string(player.Shots()) + " shots)";
                    return false;
                }
                record = player.TurningInWave();
                const auto start = Clock::now();
                if (!player.Frame(result.error)) return false;
                const double tick = bench::MsSince(start);
                ++result.frames;
                if (!record) continue;
                phase.drawMs.push_back(drawMs);
                phase.tickMs.push_back(tick);
            }
            record = false;
            return true;
        };
        // Warm-up: the renderer's caches and atlases fill, the first waves start.
        if (!playPhase(false, false, framesPerPhase / 2) || !playPhase(true, false, framesPerPhase / 2)) return result;
        std::vector<double> drawn, submitted, floorDrawn;
        const int kinds = reference ? 4 : 2;  // balls, floor; and both again at the reference
        for (int round = 0; round < rounds; ++round) {
            // Which goes first turns round by round, so none always follows another.
            for (int step = 0; step < kinds; ++step) {
                const int kind = (round + step) % kinds;
                const bool floor = kind % 2 == 1, atRef = kind >= 2;
                if (!playPhase(floor, atRef, framesPerPhase)) return result;
                if (atRef) {
                    (floor ? result.referenceFloor : result.referenceBalls).push_back(bench::Summarise(phase.drawMs));
                    continue;
                }
                (floor ? result.floor : result.balls).push_back(bench::Summarise(phase.drawMs));
                (floor ? result.floorTick : result.tick).push_back(bench::Summarise(phase.tickMs).median);
                if (floor) {
                    floorDrawn.push_back(bench::Median(phase.ballsDrawn));
                } else {
                    drawn.push_back(bench::Median(phase.ballsDrawn));
                    submitted.push_back(bench::Median(phase.ballsSubmitted));
                }
            }
        }
        if (!pictures.empty()) {
            // One more frame of play, the balls shown, as a picture.
            renderer.SetOptions(options);
            hideBalls = false;
            capture = true;
            std::string ignored;
            player.Frame(ignored);
        }
        result.ballsDrawn = bench::Median(drawn);
        result.ballsSubmitted = bench::Median(submitted);
        result.floorBallsDrawn = bench::Median(floorDrawn);
        result.shots = player.Shots();
        result.toppedUp = player.ToppedUp();
        result.restarts = player.Restarts();
        platform::Engine::SetRenderCallback(nullptr);
    }
    window.Renderer().SetOptions(options);
    measureAnimalEnd(size, rounds, std::min(framesPerPhase * 2, 150), window, result);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    int frames = 60;
    std::vector<Size> sizes = {{540, 960}, {1080, 1920}};
    platform::gl::RendererOptions options;
    std::optional<platform::gl::RendererOptions> reference;
    std::string pictures;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--rounds") rounds = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--frames") frames = std::max(10, std::atoi(value.c_str()));
        else if (flag == "--scene-pixels") options.maxScenePixels = std::max(0, std::atoi(value.c_str()));
        else if (flag == "--pictures") pictures = value;
        else if (flag == "--reference-scene-pixels") {
            reference = platform::gl::RendererOptions{};
            reference->maxScenePixels = std::max(0, std::atoi(value.c_str()));
        }
        else if (flag == "--sizes") sizes = bench::ParseSizes(value);
    }
    bench::UseTwoCores();
    std::printf("rounds=%d\nframes_per_round=%d\nlp_num_threads=%s\n", rounds, frames, std::getenv("LP_NUM_THREADS"));
    std::printf("max_scene_pixels=%d\n", options.maxScenePixels);
    int code = 0;
    for (const Size& size : sizes) {
        const SizeResult r = measure(size, rounds, frames, options, reference, pictures);
        char name[32];
        std::snprintf(name, sizeof(name), "%dx%d", size.width, size.height);
        if (!r.error.empty()) {
            std::fprintf(stderr, "level_frame %s: %s\n", name, r.error.c_str());
            code = 1;
            continue;
        }
        const double median = bench::MedianOfRounds(r.balls, false), p95 = bench::MedianOfRounds(r.balls, true);
        const double floorMedian = bench::MedianOfRounds(r.floor, false), floorP95 = bench::MedianOfRounds(r.floor, true);
        const double target = size.width * size.height <= 540 * 960 ? 8.0 : 16.0;
        std::printf("%s.model=%s\n", name, r.model.c_str());
        std::printf("%s.model_balls=%d\n", name, r.modelBalls);
        std::printf("%s.balls_submitted=%.0f\n", name, r.ballsSubmitted);
        std::printf("%s.balls_drawn=%.0f\n", name, r.ballsDrawn);
        std::printf("%s.floor_balls_drawn=%.0f\n", name, r.floorBallsDrawn);
        std::printf("%s.resolution_3d=%dx%d\n", name, r.sceneWidth, r.sceneHeight);
        std::printf("%s.resolution_3d_full_size=%s\n", name,
                    r.sceneWidth == size.width && r.sceneHeight == size.height ? "yes" : "no");
        std::printf("%s.median_ms=%.2f\n", name, median);
        std::printf("%s.p95_ms=%.2f\n", name, p95);
        std::printf("%s.floor_median_ms=%.2f\n", name, floorMedian);
        std::printf("%s.floor_p95_ms=%.2f\n", name, floorP95);
        std::printf("%s.balls_above_floor_ms=%.2f\n", name, median - floorMedian);
        std::printf("%s.balls_share_pct=%.0f\n", name, median > 0 ? 100.0 * (median - floorMedian) / median : 0.0);
        std::printf("%s.target_median_ms=%.0f\n", name, target);
        std::printf("%s.within_target=%s\n", name, median < target ? "yes" : "no");
        std::printf("%s.round_medians_ms=%s\n", name, bench::JoinRounds(r.balls, false).c_str());
        std::printf("%s.floor_round_medians_ms=%s\n", name, bench::JoinRounds(r.floor, false).c_str());
        // The whole engine frame (game update, sequences, tweens and the render step).
        std::printf("%s.engine_frame_median_ms=%.2f\n", name, bench::Median(r.tick));
        std::printf("%s.floor_engine_frame_median_ms=%.2f\n", name, bench::Median(r.floorTick));
        if (reference) {
            const double refMedian = bench::MedianOfRounds(r.referenceBalls, false);
            std::printf("%s.reference.resolution_3d=%dx%d\n", name, r.referenceWidth, r.referenceHeight);
            std::printf("%s.reference.median_ms=%.2f\n", name, refMedian);
            std::printf("%s.reference.p95_ms=%.2f\n", name, bench::MedianOfRounds(r.referenceBalls, true));
            std::printf("%s.reference.floor_median_ms=%.2f\n", name, bench::MedianOfRounds(r.referenceFloor, false));
            std::printf("%s.reference.floor_p95_ms=%.2f\n", name, bench::MedianOfRounds(r.referenceFloor, true));
            std::printf("%s.reference.round_medians_ms=%s\n", name, bench::JoinRounds(r.referenceBalls, false).c_str());
            std::printf("%s.median_vs_reference=%.2f\n", name, refMedian > 0 ? median / refMedian : 0.0);
        }
        std::printf("%s.shots=%d\n", name, r.shots);
        std::printf("%s.shots_topped_up=%d\n", name, r.toppedUp);
        std::printf("%s.levels_restarted=%d\n", name, r.restarts);
        std::printf("%s.frames_played=%d\n", name, r.frames);
        if (!r.animalError.empty()) {
            std::fprintf(stderr, "level_frame %s animal end: %s\n", name, r.animalError.c_str());
            code = 1;
        } else {
            const double shadowed = bench::MedianOfRounds(r.animal, false), plain = bench::MedianOfRounds(r.animalNoDepth, false),
                         empty = bench::MedianOfRounds(r.animalFloor, false);
            std::printf("%s.animal_end.median_ms=%.2f\n", name, shadowed);
            std::printf("%s.animal_end.p95_ms=%.2f\n", name, bench::MedianOfRounds(r.animal, true));
            std::printf("%s.animal_end.no_depth_pass_median_ms=%.2f\n", name, plain);
            std::printf("%s.animal_end.floor_median_ms=%.2f\n", name, empty);
            std::printf("%s.animal_end.shadows_ms=%.2f\n", name, shadowed - plain);
            std::printf("%s.animal_end.animal_above_floor_ms=%.2f\n", name, shadowed - empty);
            std::printf("%s.animal_end.round_medians_ms=%s\n", name, bench::JoinRounds(r.animal, false).c_str());
            std::printf("%s.animal_end.no_depth_pass_round_medians_ms=%s\n", name, bench::JoinRounds(r.animalNoDepth, false).c_str());
            std::printf("%s.animal_end.floor_round_medians_ms=%s\n", name, bench::JoinRounds(r.animalFloor, false).c_str());
        }
        std::fflush(stdout);
    }
    SDL_Quit();
    return code;
}
