// Two benchmarks of the ball model, one file:
//
// model_build: GameModel's real build of every shape and animal (InitGameModel: the holder's
// balls reset and placed, neighbours, group division, colours, display scale and tap collider)
// in a headless world set up as the game scene sets it up, with the game's pool of 1600 balls a
// holder. Warm: every holder already holds enough balls (the balls come from the pool). Grow:
// the largest shape and the largest animal built on a freshly warmed pool whose holder is
// smaller than the model, so the build creates the missing balls by the growth rule. Beside
// each warm build, the same model's rules alone (no scene objects). The models are built in
// rounds, interleaved, and each figure is the median over the rounds. It prints name=value
// lines, and how the warm build grows with the ball count (a straight-line fit).
//
//   taskset -c 0,1 scripts/bench model_build [--rounds N]
//
// coloring: the work of one shot on a large patch (marking, rings, recount), Google Benchmark.
//
//   taskset -c 0,1 scripts/bench coloring
#ifdef BALL_ISLE_BENCH_MODEL_BUILD

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "bench/Measure.hpp"
#include "level/AnimalLattice.hpp"
#include "level/Ball.hpp"
#include "level/BallPool.hpp"
#include "level/GameModel.hpp"
#include "level/ModelRules.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Random.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "scenes/MainScene.hpp"

namespace {

const char* const Shapes[] = {"Mesh_Box_Hollow", "Mesh_Diam",        "Mesh_HourGlass", "Mesh_Icosphere",
                              "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere",    "Mesh_Star2"};
const char* const Animals[] = {"monkey", "foxy", "elephant", "zebra", "panda",   "tiger",
                               "reindeer", "rabbit", "wolf", "bear", "seals", "penguin"};

struct ShapeRecord {
    std::vector<glm::vec3> vertices;
    level::NeighbourLists neighbours;
};

const platform::ResourceLoader& content() {
    static auto loader = platform::CreateFolderResources(platform::DefaultContentRoot());
    return *loader;
}

ShapeRecord loadShape(const std::string& name) {
    ShapeRecord shape;
    auto text = content().LoadText("shapes/" + name + "_Model");
    if (!text) return shape;
    nlohmann::json record = nlohmann::json::parse(*text);
    for (const auto& v : record["verticeLst"]) shape.vertices.emplace_back(v[0], v[1], v[2]);
    for (const auto& around : record["aroundIndexLst"]) shape.neighbours.push_back(around.get<std::vector<int>>());
    return shape;
}

struct AnimalRecord {
    std::vector<level::LatticeBox> boxes;
    glm::vec3 scale{1.0f};
    float yaw = 0.0f;
};

AnimalRecord loadAnimal(const std::string& name) {
    AnimalRecord animal;
    std::string path = "AnimalPrefabMine/" + name + "_model", error;
    auto text = content().LoadText(path);
    if (!text) return animal;
    auto node = platform::ParseTemplateFile(path, *text, &error);
    if (!node) return animal;
    for (const auto& box : node->boxColliders) animal.boxes.push_back({box.center, box.size});
    animal.scale = node->scale;
    animal.yaw = node->rotation.y;
    return animal;
}

// What a level's build does with a shape, by the rules alone: a resting place per vertex, the baked neighbours,
// the division and its colours.
void buildShape(const ShapeRecord& shape, std::vector<glm::vec3>& places, std::vector<int>& colors) {
    places.assign(shape.vertices.begin(), shape.vertices.end());
    for (glm::vec3& p : places) p.y += 5.0f;  // dropped in from above
    level::GroupDivision division = level::DivideGroups(shape.neighbours, level::GroupBoundsForDifficulty(2));
    colors.assign(places.size(), 0);
    level::ColorGroups(division.groups, {1, 2, 3, 4}, colors);
}

// And with an animal: the lattice, a place per shell cell, neighbours made as each ball is
// reached, the division and its colours.
void buildAnimal(const AnimalRecord& animal, std::vector<glm::vec3>& places, std::vector<int>& colors) {
    level::AnimalLattice lattice = level::BuildAnimalLattice(animal.boxes, animal.scale);
    std::vector<glm::ivec3> cells;
    std::vector<int> indexOfCell(lattice.modelArray.size(), -1);
    const level::YawTurn turn(std::fmod(animal.yaw, 360.0f));
    places.clear();
    for (int x = 0; x < lattice.countX; ++x)
        for (int y = 0; y < lattice.countY; ++y)
            for (int z = 0; z < lattice.countZ; ++z)
                if (lattice.IsInModel(x, y, z)) {
                    indexOfCell[lattice.CellIndex(x, y, z)] = int(cells.size());
                    cells.emplace_back(x, y, z);
                    places.push_back(level::LatticeBallPosition(lattice, {x, y, z}, 0.1f, turn));
                }
    level::NeighbourLists neighbours(cells.size());
    level::GroupDivision division =
        level::DivideGroups(neighbours, level::GroupBoundsForDifficulty(2), [&](int ball) {
            std::array<int, 6> around;
            int count = level::LatticeNeighbourCells(lattice, cells[ball], level::RandomAxisOrder(), around);
            neighbours[ball].reserve(size_t(count));
            for (int k = 0; k < count; ++k) neighbours[ball].push_back(indexOfCell[size_t(around[size_t(k)])]);
        });
    colors.assign(places.size(), 0);
    level::ColorGroups(division.groups, {1, 2, 3, 4}, colors);
}

using bench::Clock;
using bench::Median;
using bench::MsSince;

constexpr int kRotationHolders = 3;  // as the game scene has them
constexpr int kDifficulty = 2;       // a middling cut: groups of 15 to 60 balls

// One model the game builds: a shape type, or an animal by its index in the animal table.
struct Model {
    std::string name;
    ModelType type = ModelType::Mesh_Box_Hollow;
    int animalIndex = -1;  // -1: a shape
    ShapeRecord shape;     // the rules alone work from the records themselves
    AnimalRecord animal;
    int balls = 0;  // as built
    std::vector<double> warmMs, rulesMs, growMs;
    int grownBalls = 0;  // balls the growth build created
};

// The game scene's ball model in a headless world: the colour table, the pool and its three
// rotation holders, the animal holder and the tap collider (scenes::CreateBallModel), the
// camera; the shape records read once, as the first loading sequence reads them.
class BuildWorld {
public:
    BuildWorld() {
        platform::HarnessOptions options;
        options.seed = 1;
        h = std::make_unique<platform::SceneHarness>(options);
        level::RegisterBallTemplate();
        platform::SceneManager::RegisterScene("ModelBuild", [](platform::Scene&) {});
        h->Boot("ModelBuild");
        ApplicationModel::Init();
        // The build's own progress line (its ball count) is off, as in a release.
        platform::SetDebugLinesEnabled(false);
        camera = platform::GameObject::Create("GameCamera");
        camera->AddComponent<platform::Camera>()->isMainCamera = true;
        model = scenes::CreateBallModel(level::BallPoolAmount(kRotationHolders));
        WarmUp();
        model->InitNormalShapeModel();
    }

    // Runs the pool's warm-up (the loading sequence's) to its end.
    void WarmUp() {
        bool warm = false;
        BallPool::Instance()->StartSequence(BallPool::Instance()->asyncGeneratePoolBalls([&warm] { warm = true; }));
        h->RunUntil([&warm] { return warm; }, 100000);
    }

    // Replaces the pool with a fresh one of the game's size, warmed up: its holders hold 1600
    // balls each and no more.
    void FreshPool() {
        BallPool* old = BallPool::Instance();
        platform::Transform* root = model->transform();
        // The tap collider rides on the holder in use: keep it out of the holders' end.
        if (model->currentCollider) model->currentCollider->transform()->SetParent(root, false);
        for (const auto& holder : old->ParentTransformLst())
            if (holder) platform::GameObject::Destroy(holder.get());
        platform::GameObject::Destroy(old->gameObject());
        model->allBallLst.clear();
        model->ballArray.clear();
        h->RunFrames(1);  // destruction is deferred to the frame's end
        BallPool* pool = platform::GameObject::Create("BallPool", root)->AddComponent<BallPool>();
        pool->pooledObject = level::CreateBall;
        pool->pooledAmount = level::BallPoolAmount(kRotationHolders);
        for (int i = 0; i < kRotationHolders; ++i)
            pool->parentTransformLst.push_back(platform::GameObject::Create("RotateWrap" + std::to_string(i), root));
        WarmUp();
    }

    int HolderBalls(int holder) const {
        const auto& lists = BallPool::Instance()->PoolBalls;
        return holder < int(lists.size()) ? int(lists[size_t(holder)].size()) : 0;
    }

    // Builds `m` as a level's start builds it (stage 6, its first level); returns the build's ms.
    double Build(const Model& m) {
        ApplicationModel::CurrentStage = 6;
        ApplicationModel::CurrentLevel = 0;
        ApplicationModel::CurrentDifficulty = kDifficulty;
        ApplicationModel::CurrentModelType = m.type;
        if (m.animalIndex >= 0) {
            ApplicationModel::CurrentStageType = int(StageType::AnimalSatge);
            ApplicationModel::CurrentAnimalIndex = m.animalIndex;
        } else {
            ApplicationModel::CurrentStageType = int(StageType::NormalStage);
        }
        bool built = false;
        const auto start = Clock::now();
        model->InitGameModel(camera, [&built] { built = true; });
        const double ms = MsSince(start);
        if (!built) {
            std::fprintf(stderr, "model_build: %s did not build\n", m.name.c_str());
            std::exit(1);
        }
        h->RunFrames(1);  // the frame after: the replaced animal model is freed there
        return ms;
    }

    std::unique_ptr<platform::SceneHarness> h;
    platform::GameObject* camera = nullptr;
    GameModel* model = nullptr;
};

// The rules alone for `m`: the same work without scene objects.
double buildByRules(const Model& m) {
    std::vector<glm::vec3> places;
    std::vector<int> colors;
    const auto start = Clock::now();
    if (m.animalIndex >= 0)
        buildAnimal(m.animal, places, colors);
    else
        buildShape(m.shape, places, colors);
    return MsSince(start);
}

// Least squares line ms = fixed + perBall * balls over `models`.
void printFit(const char* name, const std::vector<const Model*>& models) {
    double n = double(models.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Model* m : models) {
        double x = m->balls, y = Median(m->warmMs);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    double denom = n * sxx - sx * sx;
    double perBall = denom != 0.0 ? (n * sxy - sx * sy) / denom : 0.0;
    double fixed = (sy - perBall * sx) / n;
    std::printf("model_build.%s_fit_us_per_1000_balls=%.1f\n", name, perBall * 1e6);
    std::printf("model_build.%s_fit_fixed_us=%.1f\n", name, fixed * 1e3);
}

const Model* largest(const std::vector<Model>& models, bool animals) {
    const Model* best = nullptr;
    for (const Model& m : models)
        if ((m.animalIndex >= 0) == animals && (!best || m.balls > best->balls)) best = &m;
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 21;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));

    BuildWorld world;
    std::vector<Model> models;
    for (int t = 0; t < ShapeModelTypeCount; ++t) {
        Model m;
        m.name = Shapes[t];
        m.type = ModelType(t);
        m.shape = loadShape(m.name);
        models.push_back(std::move(m));
    }
    for (int a = 0; a < int(std::size(Animals)); ++a) {
        Model m;
        m.name = Animals[a];
        m.type = ModelType::Animal;
        m.animalIndex = a;
        m.animal = loadAnimal(m.name);
        models.push_back(std::move(m));
    }
    // One build of each gives its ball count, and leaves every holder holding enough balls for
    // the largest model (each build takes the next holder).
    for (int pass = 0; pass < kRotationHolders; ++pass)
        for (Model& m : models) {
            world.Build(m);
            m.balls = world.model->modelAllBallNum;
        }
    const Model* bigShape = largest(models, false);
    const Model* bigAnimal = largest(models, true);
    const int perHolder = level::BallPoolAmount(kRotationHolders);

    for (int round = 0; round < rounds; ++round) {
        // Warm: the balls come from the pool. Models interleaved, a fresh order each round.
        std::vector<Model*> order;
        for (Model& m : models) order.push_back(&m);
        std::rotate(order.begin(), order.begin() + (round % int(order.size())), order.end());
        for (Model* m : order) {
            m->warmMs.push_back(world.Build(*m));
            m->rulesMs.push_back(buildByRules(*m));
        }
        // Grow: a fresh pool of the game's size, and the largest shape and animal built on it.
        world.FreshPool();
        for (const Model* big : {bigShape, bigAnimal}) {
            Model& m = *const_cast<Model*>(big);
            int holder = (world.model->rotateWrapIndex + 1) % kRotationHolders;
            int before = world.HolderBalls(holder);
            m.growMs.push_back(world.Build(m));
            m.grownBalls = world.HolderBalls(holder) - before;
        }
        // Back to warm for the next round: each holder grown to the largest model.
        for (int pass = 0; pass < kRotationHolders; ++pass) world.Build(*bigShape);
    }

    std::printf("model_build.rounds=%d\n", rounds);
    std::printf("model_build.pool_balls_per_holder=%d\n", perHolder);
    for (const Model& m : models) {
        std::printf("model_build.%s.balls=%d\n", m.name.c_str(), m.balls);
        std::printf("model_build.%s.warm_median_ms=%.3f\n", m.name.c_str(), Median(m.warmMs));
        std::printf("model_build.%s.rules_median_ms=%.3f\n", m.name.c_str(), Median(m.rulesMs));
    }
    for (const Model* m : {bigShape, bigAnimal}) {
        const char* kind = m == bigShape ? "largest_shape" : "largest_animal";
        std::printf("model_build.%s=%s\n", kind, m->name.c_str());
        std::printf("model_build.%s.balls=%d\n", kind, m->balls);
        std::printf("model_build.%s.warm_median_ms=%.3f\n", kind, Median(m->warmMs));
        std::printf("model_build.%s.grow_median_ms=%.3f\n", kind, Median(m->growMs));
        std::printf("model_build.%s.grow_new_balls=%d\n", kind, m->grownBalls);
    }
    std::vector<const Model*> shapes, animals;
    for (const Model& m : models) (m.animalIndex >= 0 ? animals : shapes).push_back(&m);
    printFit("shapes", shapes);
    printFit("animals", animals);
    return 0;
}
#else  // coloring

#include <benchmark/benchmark.h>

#include <vector>

#include "level/ModelRules.hpp"

namespace {

// One shot on a patch of `n` balls (a square sheet, four neighbours each): marking, rings, and
// the recount of the whole model.
void Coloring(benchmark::State& state) {
    int side = int(state.range(0));
    int n = side * side;
    level::NeighbourLists neighbours(n);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            auto& l = neighbours[y * side + x];
            if (x > 0) l.push_back(y * side + x - 1);
            if (x + 1 < side) l.push_back(y * side + x + 1);
            if (y > 0) l.push_back((y - 1) * side + x);
            if (y + 1 < side) l.push_back((y + 1) * side + x);
        }
    std::vector<int> colors(n, 1);
    int shot = 2;
    for (auto _ : state) {
        auto rings = level::MarkColorLst(neighbours, colors, n / 2, shot);
        auto counted = level::CountColors(colors);
        benchmark::DoNotOptimize(rings.data());
        benchmark::DoNotOptimize(counted.data());
        shot = 3 - shot;  // the next shot repaints the same patch
    }
    state.counters["balls"] = double(n);
}

}  // namespace

// 71 x 71 = 5041 balls, the size the game is held to; smaller sheets show how it grows.
BENCHMARK(Coloring)->Arg(18)->Arg(35)->Arg(71)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
#endif
