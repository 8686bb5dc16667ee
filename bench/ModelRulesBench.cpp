// The model rules a level runs, without scene objects: the build of every shape and animal
// (placement, neighbours, group division, colours) and the work of one shot on a large patch
// (marking, rings, recount). Run: scripts/bench model_build, scripts/bench coloring.
// Pin to one core for the figures that matter: taskset -c 0 scripts/bench model_build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "level/AnimalLattice.hpp"
#include "level/ModelRules.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Random.hpp"
#include "platform/scene/TemplateFile.hpp"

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

// What a level's build does with a shape: a resting place per vertex, the baked neighbours,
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
    places.clear();
    for (int x = 0; x < lattice.countX; ++x)
        for (int y = 0; y < lattice.countY; ++y)
            for (int z = 0; z < lattice.countZ; ++z)
                if (lattice.IsInModel(x, y, z)) {
                    indexOfCell[lattice.CellIndex(x, y, z)] = int(cells.size());
                    cells.emplace_back(x, y, z);
                    places.push_back(level::LatticeBallPosition(lattice, {x, y, z}, 0.1f, animal.yaw));
                }
    level::NeighbourLists neighbours(cells.size());
    level::GroupDivision division =
        level::DivideGroups(neighbours, level::GroupBoundsForDifficulty(2), [&](int ball) {
            for (glm::ivec3 next : level::LatticeNeighbours(lattice, cells[ball], level::RandomAxisOrder()))
                neighbours[ball].push_back(indexOfCell[lattice.CellIndex(next.x, next.y, next.z)]);
        });
    colors.assign(places.size(), 0);
    level::ColorGroups(division.groups, {1, 2, 3, 4}, colors);
}

[[maybe_unused]] void ShapeBuild(benchmark::State& state, const char* name) {
    ShapeRecord shape = loadShape(name);
    if (shape.vertices.empty()) {
        state.SkipWithError("no baked shape record");
        return;
    }
    platform::SeedRandom(1);
    std::vector<glm::vec3> places;
    std::vector<int> colors;
    for (auto _ : state) {
        buildShape(shape, places, colors);
        benchmark::DoNotOptimize(colors.data());
    }
    state.counters["balls"] = double(shape.vertices.size());
}

[[maybe_unused]] void AnimalBuild(benchmark::State& state, const char* name) {
    AnimalRecord animal = loadAnimal(name);
    if (animal.boxes.empty()) {
        state.SkipWithError("no animal template");
        return;
    }
    platform::SeedRandom(1);
    std::vector<glm::vec3> places;
    std::vector<int> colors;
    for (auto _ : state) {
        buildAnimal(animal, places, colors);
        benchmark::DoNotOptimize(colors.data());
    }
    state.counters["balls"] = double(places.size());
}

// One shot on a patch of `n` balls (a square sheet, four neighbours each): marking, rings, and
// the recount of the whole model.
[[maybe_unused]] void Coloring(benchmark::State& state) {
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

#ifdef BALL_ISLE_BENCH_MODEL_BUILD
int main(int argc, char** argv) {
    for (const char* name : Shapes) benchmark::RegisterBenchmark(name, ShapeBuild, name)->Unit(benchmark::kMicrosecond);
    for (const char* name : Animals)
        benchmark::RegisterBenchmark(name, AnimalBuild, name)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
#else
// 71 x 71 = 5041 balls, the size the game is held to; smaller sheets show how it grows.
BENCHMARK(Coloring)->Arg(18)->Arg(35)->Arg(71)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
#endif
