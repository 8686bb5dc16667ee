// The ball model in a headless world: building shapes and animals, the division kept over a
// stage's levels, colours, a shot's wave and its timing, the recount into the progress, and the
// model's motions (the start fall, the win burst, the end actions, the disappearance).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "events/EventManager.hpp"
#include "level/ShapeRecords.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Time.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/Templates.hpp"
#include "tests/level/BallWorld.hpp"
#include "tests/level/ModelWorld.hpp"

using model_test::MakeBoxAnimal;
using model_test::ModelWorld;
using platform::GameObject;

namespace {

const std::string kMonkeyPath = "AnimalPrefabMine/monkey_model";

bool near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// Paints every ball `background`, then the balls of `patch` colour `patchColor`.
void Paint(GameModel& model, int background, const std::vector<int>& patch, int patchColor) {
    for (Ball* ball : model.allBallLst) ball->SetColor(background);
    for (int i : patch) model.allBallLst[size_t(i)]->SetColor(patchColor);
}

// The ball and the balls within two neighbour steps of it: a patch of exactly three rings.
std::vector<int> TwoStepPatch(const GameModel& model, int centre) {
    std::set<int> patch{centre};
    for (int a : model.GetAroundIndexLst(*model.allBallLst[size_t(centre)])) {
        patch.insert(a);
        for (int b : model.GetAroundIndexLst(*model.allBallLst[size_t(a)])) patch.insert(b);
    }
    return {patch.begin(), patch.end()};
}

bool ShowsColor(BallColor& colors, Ball* ball, int colorId) {
    return ball->ballMeshRender->material == colors.GetMaterialByColorId(colorId);
}

}  // namespace

// Every shape: one ball per baked vertex, in index order, hidden, the drop distance above its
// place; the tap collider is the shape's mesh, just outside the balls, on the holder in use.
TEST(GameModel, ShapeLevelsPlaceOneHiddenBallPerVertexAboveItsPlace) {
    ModelWorld world;
    for (int type = 0; type < ShapeModelTypeCount; ++type) {
        SCOPED_TRACE(level::ShapeName(ModelType(type)));
        world.Build(6, 0, ModelType(type));
        GameModel& model = *world.model;
        const std::vector<glm::vec3>& vertices = model.allShapeVerticeData[size_t(type)];
        ASSERT_FALSE(vertices.empty());
        ASSERT_EQ(model.allBallLst.size(), vertices.size());
        EXPECT_EQ(model.modelAllBallNum, int(vertices.size()));
        EXPECT_EQ(model.finialScaleNum, 1.0f);
        platform::Transform* holder = model.RotateWrap->transform();
        EXPECT_EQ(holder, world.pool->ParentTransformLst()[size_t(model.rotateWrapIndex)]->transform());
        for (size_t i = 0; i < vertices.size(); ++i) {
            Ball* ball = model.allBallLst[i];
            ASSERT_EQ(ball->Index(), int(i));
            ASSERT_EQ(ball->transform()->Parent(), holder);
            ASSERT_FALSE(ball->gameObject()->ActiveSelf());
            ASSERT_TRUE(near(ball->transform()->localPosition, vertices[i] + glm::vec3(0, 5, 0)));
            ASSERT_FALSE(ball->ballCollider->IsEnabled());
        }
        platform::MeshCollider* collider = model.currentCollider.get();
        EXPECT_EQ(collider->sharedMesh, model.normalMeshLst[size_t(type)]);
        EXPECT_EQ(collider->transform()->Parent(), holder);
        EXPECT_EQ(collider->transform()->localScale, glm::vec3(1.05f));
        EXPECT_TRUE(collider->gameObject()->ActiveSelf());
    }
}

TEST(GameModel, EachLevelTakesTheNextRotationHolderWithItsTurnUndone) {
    ModelWorld world;
    std::vector<int> used;
    for (int level = 0; level < 4; ++level) {
        if (world.model->RotateWrap) world.model->RotateWrap->transform()->Rotate({0, 1, 0}, 30.0f, true);
        world.Build(6, level % 3, ModelType::Mesh_Sphere);
        used.push_back(world.model->rotateWrapIndex);
        EXPECT_TRUE(near(platform::QuatToEuler(world.model->RotateWrap->transform()->Rotation()), glm::vec3(0)));
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 0, 1}));
}

// A stage's first level puts the camera at its start and turns it to look straight at the model:
// every ball of the largest shape is in its view once it has landed.
TEST(GameModel, TheStageCameraSeesTheWholeModel) {
    ModelWorld world;
    world.cameraObject->transform()->SetEulerAngles({-3.0f, 40.0f, 0.0f});
    world.Build(6, 0, ModelType::Mesh_Sphere);
    platform::Transform* camera = world.cameraObject->transform();
    EXPECT_TRUE(near(camera->Position(), {0.0f, 0.31f, 5.97f}));
    EXPECT_NEAR(camera->EulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->EulerAngles().x, -3.0f, 1e-3f);  // its pitch is kept
    ASSERT_TRUE(world.Fall());
    for (Ball* ball : world.model->allBallLst) {
        glm::vec3 v = world.camera->WorldToViewportPoint(ball->transform()->Position());
        ASSERT_GT(v.z, 0.0f);
        ASSERT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << v.x << ", " << v.y;
    }
    // Levels 1 and 2 keep the camera where the last end motion left it.
    camera->SetEulerAngles({-3.0f, 25.0f, 0.0f});
    world.Build(6, 1, ModelType::Mesh_Sphere);
    EXPECT_NEAR(camera->EulerAngles().y, 25.0f, 1e-3f);
}

TEST(GameModel, TheStartFallDropsEveryBallOntoItsPlaceAtAnyFrameRate) {
    for (double frameTime : {1.0 / 60.0, 1.0 / 13.0}) {
        SCOPED_TRACE(frameTime);
        ModelWorld world(3, frameTime);
        world.Build(6, 0, ModelType::Mesh_Pyramid);
        GameModel& model = *world.model;
        int startFrame = platform::Time::frameCount();
        ASSERT_TRUE(world.Fall());
        EXPECT_GE(platform::Time::frameCount() - startFrame, 10);  // one tenth a frame, then the landings
        const std::vector<glm::vec3>& vertices = model.verticeLst;
        for (size_t i = 0; i < model.allBallLst.size(); ++i) {
            Ball* ball = model.allBallLst[i];
            ASSERT_TRUE(ball->gameObject()->ActiveSelf());
            ASSERT_TRUE(near(ball->transform()->localPosition, vertices[i], 1e-3f)) << "ball " << i;
        }
    }
}

// The start fall shows a tenth of the balls a frame, from the end of the list backwards: ball i
// starts in frame (n - 1 - i) mod 10, the first batch in the frame of the call. A model of fewer
// than 10 balls (a box of no size gives 2 x 2 x 2) has batches with nothing to release.
TEST(GameModel, TheStartFallReleasesEveryTenthBallFromTheEndEachFrame) {
    struct Case {
        const char* name;
        glm::vec3 boxSize;
        size_t balls;
    };
    const Case cases[] = {{"8 balls", {0, 0, 0}, 8u}, {"26 balls", {1, 1, 1}, 26u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelWorld world;
        platform::Templates::Register(kMonkeyPath, [size = c.boxSize](platform::Transform* parent) {
            return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, size}});
        });
        world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
        GameModel& model = *world.model;
        ASSERT_EQ(model.allBallLst.size(), c.balls);
        const int n = int(c.balls);
        bool landed = false;
        model.StartFall([&landed] { landed = true; });
        for (int frame = 0; frame < 10; ++frame) {
            if (frame > 0) world.h.RunFrames(1);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(model.allBallLst[size_t(i)]->gameObject()->ActiveSelf(), (n - 1 - i) % 10 <= frame)
                    << "ball " << i << " in frame " << frame;
        }
        EXPECT_FALSE(landed);
        ASSERT_TRUE(world.h.RunUntil([&landed] { return landed; }, 600));
    }
}

// The first level of the game has one colour: the model starts in it, and shots draw from the
// level's list.
TEST(GameModel, StageOneLevelZeroIsOneColour) {
    ModelWorld world;
    world.Build(1, 0, ModelType::Mesh_Sphere);
    std::vector<int> ids = world.ColorIds();
    EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](int id) { return id == 1; }));
    ASSERT_TRUE(world.model->ballDividedByColorDic);
    EXPECT_EQ(world.model->ballDividedByColorDic->size(), 1u);
    EXPECT_EQ(world.model->GetCurrentColorLst(), std::vector<int>{1});
    for (Ball* ball : world.model->allBallLst) ASSERT_TRUE(ShowsColor(*world.colors, ball, 1));
}

// Levels 1 and 2 of a normal stage: the same places, the same patches as level 0, new colours.
TEST(GameModel, LaterLevelsOfAStageKeepTheFirstLevelsPatchesAndRecolourThem) {
    ModelWorld world(11);
    world.Build(6, 0, ModelType::Mesh_Icosphere, int(StageType::NormalStage), 3);
    std::vector<std::vector<int>> groups = world.model->ballIndexGroupLst;
    std::vector<int> firstColours = world.ColorIds();
    size_t ballCount = world.model->allBallLst.size();
    std::vector<glm::vec3> places = world.model->verticeLst;
    int changedGroups = 0;
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        world.Build(6, level, ModelType::Mesh_Icosphere, int(StageType::NormalStage), 3);
        GameModel& model = *world.model;
        ASSERT_EQ(model.allBallLst.size(), ballCount);
        EXPECT_EQ(model.verticeLst, places);
        EXPECT_EQ(model.ballIndexGroupLst, groups);
        std::vector<int> colours = world.ColorIds();
        for (const std::vector<int>& group : groups) {
            if (group.empty()) continue;
            for (int i : group) ASSERT_EQ(colours[size_t(i)], colours[size_t(group[0])]);
            if (colours[size_t(group[0])] != firstColours[size_t(group[0])]) ++changedGroups;
        }
        for (Ball* ball : model.allBallLst) ASSERT_TRUE(ShowsColor(*world.colors, ball, ball->ColorId()));
    }
    EXPECT_GT(changedGroups, 0);
    // Every ball is in exactly one group.
    std::vector<int> seen(ballCount, 0);
    for (const auto& group : groups)
        for (int i : group) ++seen[size_t(i)];
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
}

// Where a stage's palette is drawn (RandomRange(1, 5)) among the build's draws: a new shape at
// level 0 draws it before the division; with none drawn yet, the first ball painted draws it,
// right after the first group's colour and before the second's; once drawn, a stage's later
// levels draw none.
TEST(GameModel, TheFirstPaletteIsDrawnWhereTheBuildFirstAsksForAColour) {
    enum class Palette { First, AfterTheFirstGroupsColour, None };
    struct Step {
        int level;
        ModelType type;
    };
    struct Case {
        const char* name;
        std::vector<Step> before;  // builds made first, unrecorded
        Step recorded;
        Palette palette;
    };
    const Case cases[] = {
        // The model's type starts as the hollow box, so its first build picks no palette itself.
        {"a first build of the hollow box at level 0",
         {},
         {0, ModelType::Mesh_Box_Hollow},
         Palette::AfterTheFirstGroupsColour},
        {"a first build at level 1 of another shape",
         {},
         {1, ModelType::Mesh_Diam},
         Palette::AfterTheFirstGroupsColour},
        {"a new shape at level 0", {}, {0, ModelType::Mesh_Sphere}, Palette::First},
        {"level 1 after the first build of the hollow box",
         {{0, ModelType::Mesh_Box_Hollow}},
         {1, ModelType::Mesh_Box_Hollow},
         Palette::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelWorld world(3);
        for (const Step& step : c.before) world.Build(6, step.level, step.type);
        ASSERT_EQ(world.colors->HasCurrentMaterialLst(), !c.before.empty());
        std::vector<platform::RandomDraw> draws;
        platform::SetRandomRecorder([&draws](const platform::RandomDraw& d) { draws.push_back(d); });
        world.Build(6, c.recorded.level, c.recorded.type);
        platform::SetRandomRecorder({});

        const GameModel& model = *world.model;
        const level::GroupBounds bounds = level::GroupBoundsForDifficulty(ApplicationModel::CurrentDifficulty);
        const int colorCount = int(ApplicationModel::GetOrignColorIdLst().size());
        auto is = [](const platform::RandomDraw& d, int a, int b) { return d.whole && d.a == a && d.b == b; };
        std::vector<size_t> palettes, keys;
        for (size_t i = 0; i < draws.size(); ++i) {
            if (is(draws[i], 1, 5)) palettes.push_back(i);
            if (is(draws[i], 0, colorCount)) keys.push_back(i);
        }
        // One colour drawn a group, empty groups too.
        ASSERT_EQ(keys.size(), model.ballIndexGroupLst.size());
        if (c.palette == Palette::None) {
            EXPECT_TRUE(palettes.empty());
            continue;
        }
        ASSERT_EQ(palettes.size(), 1u);
        const size_t at = palettes[0];
        EXPECT_EQ(world.colors->CurrentLstIndex(), int(draws[at].value)) << "the palette in use is the one drawn";
        if (c.palette == Palette::First) {
            EXPECT_EQ(at, 0u);
            continue;
        }
        size_t firstPainted = 0;
        while (model.ballIndexGroupLst[firstPainted].empty()) ++firstPainted;
        EXPECT_EQ(at, keys[firstPainted] + 1) << "right after the first painted group's colour";
        // Before the colours, only the division's group sizes are drawn.
        const int lower = std::max(bounds.minGroupCount, platform::RoundToInt(float(bounds.maxGroupCount) * 0.8f));
        for (size_t i = 0; i < keys.front(); ++i) ASSERT_TRUE(is(draws[i], lower, bounds.maxGroupCount)) << i;
    }
}

TEST(GameModel, ReplayingWithTheSameSeedGivesTheSameColours) {
    auto play = [](uint32_t seed) {
        ModelWorld world(seed);
        platform::Templates::Register(kMonkeyPath, [](platform::Transform* parent) {
            return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {8, 6, 5}}, {{0, 5, 0}, {4, 4, 4}}});
        });
        world.Build(6, 0, ModelType::Mesh_Star2);
        std::vector<int> ids = world.ColorIds();
        world.Build(7, 0, ModelType::Animal, int(StageType::AnimalSatge));
        std::vector<int> animal = world.ColorIds();
        ids.insert(ids.end(), animal.begin(), animal.end());
        return ids;
    };
    std::vector<int> first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

// ---- Animals ------------------------------------------------------------------------------------

// One box of size 1 at scale 0.1 fills a 3 x 3 x 3 lattice; its centre cell is inside the shell,
// so 26 balls, each with a collider, hidden above its place; the model shows 5.3 times larger,
// its holder turned to face the player.
TEST(GameModel, AnAnimalStageBuildsFromItsTemplate) {
    ModelWorld world;
    platform::Templates::Register(kMonkeyPath, [](platform::Transform* parent) {
        return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {1, 1, 1}}});
    });
    world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
    GameModel& model = *world.model;
    ASSERT_TRUE(model.animalObj);
    EXPECT_EQ(model.animalObj->Name(), "monkey");
    EXPECT_EQ(model.animalObj->transform()->Parent(), model.AnimalRote->transform());
    EXPECT_FALSE(model.animalObj->ActiveSelf());
    EXPECT_EQ(model.allBallLst.size(), 26u);
    EXPECT_EQ(model.countX * model.countY * model.countZ, 27);
    EXPECT_FLOAT_EQ(model.finialScaleNum, 15.0f / 3.0f + 0.3f);
    platform::Transform* holder = model.RotateWrap->transform();
    EXPECT_EQ(holder->localScale, glm::vec3(model.finialScaleNum));
    EXPECT_NEAR(holder->EulerAngles().y, -90.0f, 1e-3f);
    EXPECT_FALSE(model.currentCollider->gameObject()->ActiveSelf());
    std::set<std::array<int, 3>> cells;
    for (size_t i = 0; i < model.allBallLst.size(); ++i) {
        Ball* ball = model.allBallLst[i];
        ASSERT_EQ(ball->Index(), int(i));
        ASSERT_TRUE(ball->ModelPos());
        cells.insert(*ball->ModelPos());
        ASSERT_TRUE(ball->ballCollider->IsEnabled());
        ASSERT_FALSE(ball->gameObject()->ActiveSelf());
        auto [x, y, z] = *ball->ModelPos();
        glm::vec3 place = (glm::vec3(x, y, z) - glm::vec3(1.0f)) * 0.1f;
        ASSERT_TRUE(near(ball->transform()->localPosition, place + glm::vec3(0, 5, 0)));
        // Neighbours: the lattice's six directions, each a ball one cell away, both ways.
        const std::vector<int>& around = model.GetAroundIndexLst(*ball);
        ASSERT_LE(around.size(), 6u);
        for (int n : around) {
            auto [nx, ny, nz] = *model.allBallLst[size_t(n)]->ModelPos();
            ASSERT_EQ(std::abs(nx - x) + std::abs(ny - y) + std::abs(nz - z), 1);
            const std::vector<int>& back = model.GetAroundIndexLst(*model.allBallLst[size_t(n)]);
            ASSERT_NE(std::find(back.begin(), back.end(), int(i)), back.end());
        }
    }
    EXPECT_EQ(cells.count({1, 1, 1}), 0u);
    ASSERT_TRUE(world.Fall());
    for (Ball* ball : model.allBallLst) {
        auto [x, y, z] = *ball->ModelPos();
        ASSERT_TRUE(near(ball->transform()->localPosition, (glm::vec3(x, y, z) - glm::vec3(1.0f)) * 0.1f, 1e-3f));
    }
}

TEST(GameModel, AMissingAnimalTemplateFallsBackToTheDefaultAnimal) {
    ModelWorld world;
    ball_test::LogCapture log;
    // The game ships every animal's template file: a loader that knows none makes this one missing.
    platform::Templates::SetLoader([](const std::string&) { return platform::TemplateFactory{}; });
    world.model->defaultAnimalGo = [](platform::Transform* parent) {
        return MakeBoxAnimal(parent, "default", {{{0, 0, 0}, {2, 1, 1}}});
    };
    world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
    ASSERT_TRUE(world.model->animalObj);
    EXPECT_EQ(world.model->animalObj->Name(), "default");
    EXPECT_EQ(world.model->allBallLst.size(), 4u * 3u * 3u - 2u);
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find(kMonkeyPath) != std::string::npos && line.find("missing") != std::string::npos;
    }));
}

// The end action shows the real animal where the balls were and turns it back to face the
// camera (its own +x towards the player), then squashes and stretches it back to its scale.
TEST(GameModel, TheAnimalEndActionTurnsTheAnimalToFaceTheCamera) {
    ModelWorld world;
    platform::Templates::Register(kMonkeyPath, [](platform::Transform* parent) {
        return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {6, 4, 3}}}, 0.2f);
    });
    world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    // The player left the model turned.
    model.RotateWrap->transform()->Rotate({0, 1, 0}, 70.0f, true);
    model.RotateWrap->transform()->Rotate({1, 0, 0}, -35.0f, true);
    bool done = false;
    model.DoAnimalAction([&done] { done = true; });
    EXPECT_TRUE(model.animalObj->ActiveSelf());
    EXPECT_TRUE(model.animalLightGo->ActiveSelf());
    // Shown where the balls are: its lattice centre on the holder's origin, turned as the holder.
    EXPECT_TRUE(near(model.animalObj->transform()->localPosition, -model.centerPos * 0.1f));
    EXPECT_EQ(model.AnimalRote->transform()->localScale, glm::vec3(model.finialScaleNum));
    ASSERT_TRUE(world.h.RunUntil([&done] { return done; }, 600));
    platform::Transform* animal = model.animalObj->transform();
    glm::vec3 facing = animal->TransformDirection({1, 0, 0});
    glm::vec3 toCamera = glm::normalize(world.cameraObject->transform()->Position() - animal->Position());
    EXPECT_GT(glm::dot(facing, glm::normalize(glm::vec3(toCamera.x, 0, toCamera.z))), 0.99f);
    EXPECT_TRUE(near(animal->localScale, glm::vec3(0.2f)));
    EXPECT_EQ(world.WinSounds(), 2);  // the squash's and the win effect's
    EXPECT_TRUE(world.winEffect->ActiveSelf());
    // The win effect goes 2 s after the end action's own hand-over would have come.
    ASSERT_TRUE(world.h.RunUntil([&] { return !world.winEffect->ActiveSelf(); }, 400));
    // The next model of another type takes the animal away.
    world.Build(7, 0, ModelType::Mesh_Sphere);
    world.h.RunFrames(1);
    EXPECT_FALSE(model.animalObj);
    EXPECT_FALSE(model.animalLightGo->ActiveSelf());
}

// The real animal takes the balls' place exactly, whatever its template's own yaw and however
// the player left the model turned: each ball sits on the point of the animal's volume its cell
// stands for.
TEST(GameModel, TheRealAnimalCoversItsBallsWhateverItsYaw) {
    for (float templateYaw : {0.0f, 30.0f, -75.0f}) {
        SCOPED_TRACE(templateYaw);
        ModelWorld world;
        const float scale = 0.1f;
        platform::Templates::Register(kMonkeyPath, [templateYaw, scale](platform::Transform* parent) {
            // Two boxes of different size, so the lattice centre is not a box centre.
            GameObject* root = MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {6, 3, 3}}, {{4, 1, 0}, {2, 2, 2}}}, scale);
            root->transform()->localRotation = platform::EulerToQuat({0.0f, templateYaw, 0.0f});
            return root;
        });
        world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
        ASSERT_TRUE(world.Fall());
        GameModel& model = *world.model;
        model.RotateWrap->transform()->Rotate({0, 1, 0}, 50.0f, true);
        model.RotateWrap->transform()->Rotate({1, 0, 0}, 20.0f, true);
        model.SetAnimalPosRightAndActive(1.0f);
        platform::Transform* animal = model.animalObj->transform();
        for (Ball* ball : model.allBallLst) {
            auto [x, y, z] = *ball->ModelPos();
            // The cell in the template's own units: lattice units are a tenth of a unit at scale 1.
            glm::vec3 local = (model.orignPos + glm::vec3(x, y, z)) / (10.0f * scale);
            ASSERT_TRUE(near(animal->TransformPoint(local), ball->transform()->Position(), 1e-3f))
                << "cell " << x << ", " << y << ", " << z;
        }
    }
}

// ---- A shot -------------------------------------------------------------------------------------

TEST(GameModel, TheTapTargetIsTheNearestBallTheLowerIndexOnATie) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_Sphere);
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    Ball* target = model.allBallLst[37];
    glm::vec3 p = target->transform()->Position();
    EXPECT_EQ(model.GetBallByPos(p * 1.05f), target);
    // Midway between ball 3 and a ball placed at ball 3's mirror image: ball 3 wins.
    Ball* a = model.allBallLst[3];
    Ball* b = model.allBallLst[200];
    b->transform()->SetPosition(a->transform()->Position() + glm::vec3(0, 0, 2));
    glm::vec3 mid = a->transform()->Position() + glm::vec3(0, 0, 1);
    for (Ball* other : model.allBallLst)
        if (other != a && other != b) other->transform()->SetPosition({100, 100, 100});
    EXPECT_EQ(model.GetBallByPos(mid), a);
}

// A one-ball patch: one ring, shown one frame after the shot lands, one pulse, and the driver's
// continuation after 0.248 s.
TEST(GameModel, AShotIntoAOneBallPatch) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_Sphere);
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    Paint(model, 1, {10}, 2);
    GameModel::RingList rings = model.MarkColorLst(model.allBallLst[10], 3);
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_EQ(rings[0], std::vector<Ball*>{model.allBallLst[10]});
    EXPECT_EQ(model.allBallLst[10]->ColorId(), 3);
    EXPECT_TRUE(ShowsColor(*world.colors, model.allBallLst[10], 2));  // the wave shows it
    for (Ball* ball : model.allBallLst) ASSERT_FALSE(ball->IsMarked());

    world.h.Haptics().Clear();
    float start = platform::Time::time();
    float calledAt = -1.0f;
    model.Coloring(rings, 0.5f, false, [&calledAt] { calledAt = platform::Time::time(); });
    EXPECT_TRUE(ShowsColor(*world.colors, model.allBallLst[10], 2));
    world.h.RunFrames(1);
    EXPECT_TRUE(ShowsColor(*world.colors, model.allBallLst[10], 3));
    EXPECT_EQ(world.h.Haptics().Pulses(), 1);
    ASSERT_TRUE(world.h.RunUntil([&calledAt] { return calledAt >= 0.0f; }, 60));
    EXPECT_GE(calledAt - start, 0.248f - 1e-4f);
    EXPECT_LT(calledAt - start, 0.248f + float(world.h.Backend().FrameTime()));
    EXPECT_EQ(world.h.Haptics().Pulses(), 1);
}

// Three rings: all shown in the same frame, each with its pulse.
TEST(GameModel, AWaveOfThreeRingsShowsInOneFrame) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_Sphere);
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    std::vector<int> patch = TwoStepPatch(model, 100);
    Paint(model, 1, patch, 2);
    GameModel::RingList rings = model.MarkColorLst(model.allBallLst[100], 4);
    ASSERT_EQ(rings.size(), 3u);
    size_t ringed = 0;
    for (const auto& ring : rings) ringed += ring.size();
    EXPECT_EQ(ringed, patch.size());
    world.h.Haptics().Clear();
    model.Coloring(rings, 0.5f, false, {});
    world.h.RunFrames(1);
    for (int i : patch) ASSERT_TRUE(ShowsColor(*world.colors, model.allBallLst[size_t(i)], 4)) << i;
    EXPECT_EQ(world.h.Haptics().Pulses(), 3);
    // Each ball pops to 1.9 times its scale and settles back.
    world.h.RunSeconds(0.1);
    EXPECT_GT(model.allBallLst[100]->transform()->localScale.x, 0.07f);
    world.h.RunSeconds(0.3);
    EXPECT_NEAR(model.allBallLst[100]->transform()->localScale.x, 0.06f, 1e-5f);
}

// A long wave shows two rings a step, only four pulses, and hands over at the wait formula's
// time; a shot of the patch's own colour changes no id and plays the same wave faster.
TEST(GameModel, ALongWavePacesItsRingsAndASameColourShotPlaysFaster) {
    double seconds[2] = {0, 0};
    for (bool same : {false, true}) {
        SCOPED_TRACE(same);
        ModelWorld world;
        world.Build(6, 0, ModelType::Mesh_Sphere);
        ASSERT_TRUE(world.Fall());
        GameModel& model = *world.model;
        Paint(model, 2, {}, 2);
        GameModel::RingList rings = model.MarkColorLst(model.allBallLst[0], same ? 2 : 3);
        ASSERT_GE(rings.size(), 20u);
        if (same) {
            EXPECT_EQ(world.ColorIds(), std::vector<int>(model.allBallLst.size(), 2));
        }
        world.h.Haptics().Clear();
        float start = platform::Time::time();
        float calledAt = -1.0f;
        model.Coloring(rings, 0.5f, same, [&calledAt] { calledAt = platform::Time::time(); });
        world.h.RunFrames(1);
        // The first two rings show at once, the next two one step later.
        EXPECT_TRUE(ShowsColor(*world.colors, rings[1][0], same ? 2 : 3));
        if (!same) {
            EXPECT_TRUE(ShowsColor(*world.colors, rings[2][0], 2));
        }
        ASSERT_TRUE(world.h.RunUntil([&] { return !model.IsWaveRunning(); }, 600));
        seconds[same] = platform::Time::time() - start;
        ASSERT_TRUE(world.h.RunUntil([&] { return calledAt >= 0.0f; }, 600));
        EXPECT_EQ(world.h.Haptics().Pulses(), 4);
        float wait = level::ColoringWait(int(rings.size()), 0.5f);
        EXPECT_GE(calledAt - start, wait - 1e-4f);
        EXPECT_LT(calledAt - start, wait + float(world.h.Backend().FrameTime()) + 1e-4f);
        for (Ball* ball : model.allBallLst) ASSERT_TRUE(ShowsColor(*world.colors, ball, same ? 2 : 3));
    }
    EXPECT_LT(seconds[1], seconds[0]);
}

// The recount offers each colour's share in the order colours appear; the progress (the driver's)
// never falls.
TEST(GameModel, TheRecountOffersEachColoursShareAndTheProgressNeverFalls) {
    ModelWorld world;
    platform::Templates::Register(kMonkeyPath, [](platform::Transform* parent) {
        return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {1, 1, 1}}});
    });
    world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
    GameModel& model = *world.model;
    ASSERT_EQ(model.modelAllBallNum, 26);
    auto paintCounts = [&](std::vector<std::pair<int, int>> counts) {
        size_t i = 0;
        for (auto [color, n] : counts)
            for (int k = 0; k < n; ++k) model.allBallLst[i++]->SetColor(color);
    };
    std::vector<float> raised;
    EventManager::Instance().OnPercentChange.Subscribe([&raised](float p) { raised.push_back(p); });
    paintCounts({{1, 9}, {2, 12}, {3, 5}});  // shares 34.6, 46.2, 19.2
    EXPECT_FALSE(model.RefreshGameModel());
    // In colour order from 0: the first two are taken, the third is below the second.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_NEAR(raised[0], 9.0f / 26.0f * 100.0f, 1e-4f);
    EXPECT_NEAR(raised[1], 12.0f / 26.0f * 100.0f, 1e-4f);
    EXPECT_NEAR(world.manager->ProgressPercent(), 12.0f / 26.0f * 100.0f, 1e-3f);
    paintCounts({{1, 8}, {2, 10}, {3, 8}});  // shares 30.8, 38.5, 30.8
    EXPECT_FALSE(model.RefreshGameModel());
    EXPECT_NEAR(world.manager->ProgressPercent(), 12.0f / 26.0f * 100.0f, 1e-3f);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(model.GetCurrentColorLst(), (std::vector<int>{1, 2, 3}));
}

// One colour above 99 %: the level is won, and the other balls take the winning colour at once.
TEST(GameModel, AWinningRecountPaintsTheRestAtOnce) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_Sphere);
    GameModel& model = *world.model;
    ASSERT_GE(model.modelAllBallNum, 200);
    Paint(model, 3, {5}, 1);
    model.allBallLst[5]->SetIsMarked(true);
    world.h.Haptics().Clear();
    EXPECT_TRUE(model.RefreshGameModel());
    EXPECT_EQ(world.manager->ProgressPercent(), 100.0f);
    EXPECT_TRUE(world.manager->IsComplete);
    for (Ball* ball : model.allBallLst) {
        ASSERT_EQ(ball->ColorId(), 3);
        ASSERT_TRUE(ShowsColor(*world.colors, ball, 3));
        ASSERT_FALSE(ball->IsMarked());
    }
    EXPECT_EQ(world.h.Haptics().Pulses(), 1);
    // Down to one colour: shots draw from the level's list again.
    model.RefreshGameModel();
    EXPECT_EQ(model.GetCurrentColorLst(), ApplicationModel::GetOrignColorIdLst());
}

// ---- Motions ------------------------------------------------------------------------------------

// The win burst right after a long shot: the wave stops (its unpainted rings show their colour
// at once) and no pulse of it outlives the burst; every ball pops, falls into the water and ends
// hidden, the driver's continuation comes as the last ring starts, and the camera swings 45
// degrees about the model. At two frame rates.
TEST(GameModel, TheWinBurstTakesOverFromALongWave) {
    for (double frameTime : {1.0 / 60.0, 1.0 / 12.0}) {
        SCOPED_TRACE(frameTime);
        ModelWorld world(2, frameTime);
        world.Build(6, 0, ModelType::Mesh_Sphere);
        ASSERT_TRUE(world.Fall());
        GameModel& model = *world.model;
        Paint(model, 1, {}, 1);
        GameModel::RingList rings = model.MarkColorLst(model.allBallLst[0], 2);
        model.Coloring(rings, 0.5f, false, {});
        world.h.RunFrames(2);
        ASSERT_TRUE(model.IsWaveRunning());
        bool began = false;
        glm::vec3 cameraStart = world.cameraObject->transform()->Position();
        model.CompleteFall(nullptr, [&began] { began = true; });
        EXPECT_FALSE(model.IsWaveRunning());
        for (Ball* ball : model.allBallLst) ASSERT_TRUE(ShowsColor(*world.colors, ball, 2));
        // Sorted by distance from the target, which comes first.
        EXPECT_EQ(model.allBallLst.front()->BoomDis(), 0.0f);
        EXPECT_TRUE(std::is_sorted(model.allBallLst.begin(), model.allBallLst.end(),
                                   [](Ball* a, Ball* b) { return a->BoomDis() < b->BoomDis(); }));
        float largest = 0.0f;
        ASSERT_TRUE(world.h.RunUntil(
            [&] {
                for (Ball* ball : model.allBallLst) largest = std::max(largest, ball->transform()->localScale.x);
                return began;
            },
            600));
        EXPECT_LE(largest, 0.06f * 1.8f + 1e-4f);  // the burst's pop, never the wave's larger one
        // The next level is built at once on the next holder; this one's balls carry on falling
        // outwards into the water and end hidden.
        std::vector<Ball*> burst = model.allBallLst;
        std::vector<float> startOut;
        for (Ball* ball : burst)
            startOut.push_back(
                glm::length(glm::vec2(ball->transform()->Position().x, ball->transform()->Position().z)));
        world.Build(6, 1, ModelType::Mesh_Sphere);
        world.h.RunSeconds(1.2);
        int inWater = 0;
        for (size_t i = 0; i < burst.size(); ++i) {
            glm::vec3 p = burst[i]->transform()->Position();
            if (!burst[i]->gameObject()->ActiveSelf() || p.y > -2.0f) continue;
            ++inWater;
            ASSERT_GE(glm::length(glm::vec2(p.x, p.z)), startOut[i] * 0.999f) << "ball " << i;
        }
        EXPECT_GT(inWater, int(burst.size()) / 4);
        world.h.RunSeconds(5.0);
        for (Ball* ball : burst) ASSERT_FALSE(ball->gameObject()->ActiveSelf());
        glm::vec3 cameraEnd = world.cameraObject->transform()->Position();
        float turned = glm::degrees(std::acos(glm::dot(glm::normalize(glm::vec3(cameraStart.x, 0, cameraStart.z)),
                                                       glm::normalize(glm::vec3(cameraEnd.x, 0, cameraEnd.z)))));
        EXPECT_NEAR(turned, 45.0f, 3.0f);
        EXPECT_NEAR(cameraEnd.y, cameraStart.y, 1e-4f);
    }
}

TEST(GameModel, ATargetWithNoNeighboursBurstsAtTheSmallestStep) {
    ModelWorld world;
    platform::Templates::Register(kMonkeyPath, [](platform::Transform* parent) {
        return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {1, 1, 1}}});
    });
    world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    Ball* lonely = model.allBallLst[4];
    lonely->SetAroundIndexLst({});
    ball_test::LogCapture log;
    bool began = false;
    model.CompleteFall(lonely, [&began] { began = true; });
    ASSERT_TRUE(world.h.RunUntil([&began] { return began; }, 600));
    // Rings reach k/2 steps of sqrt(0.012): the farthest ball (a diagonal of the 5.3-times model)
    // needs ring ceil(2 * sqrt(d2 / 0.012)).
    float farthest = model.allBallLst.back()->BoomDis();
    int rings = int(std::ceil(2.0f * std::sqrt(farthest / 0.012f) - 1e-4f));
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "lstCount: " + std::to_string(rings)), log.lines.end());
}

// Losing: a wave still running stops, every ball shrinks away within 1.5 s and hides.
TEST(GameModel, DeadDispearStopsTheWaveAndEveryBallIsGoneWithinASecondAndAHalf) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_HourGlass);
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    Paint(model, 1, {}, 1);
    model.Coloring(model.MarkColorLst(model.allBallLst[0], 2), 0.5f, false, {});
    world.h.RunFrames(3);
    model.DeadDispear();
    EXPECT_FALSE(model.IsWaveRunning());
    world.h.RunSeconds(1.5 + 2 * world.h.Backend().FrameTime());
    for (Ball* ball : model.allBallLst) ASSERT_FALSE(ball->gameObject()->ActiveSelf());
}

TEST(GameModel, TheNormalEndActionShowsTheWinEffectThenHandsOver) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_Diam);
    float start = platform::Time::time();
    float calledAt = -1.0f;
    world.model->DoNormalAction([&calledAt] { calledAt = platform::Time::time(); });
    world.h.RunSeconds(0.3);
    EXPECT_FALSE(world.winEffect->ActiveSelf());
    EXPECT_EQ(world.WinSounds(), 0);
    world.h.RunSeconds(0.1);
    EXPECT_TRUE(world.winEffect->ActiveSelf());
    EXPECT_EQ(world.WinSounds(), 1);
    ASSERT_TRUE(world.h.RunUntil([&calledAt] { return calledAt >= 0.0f; }, 200));
    EXPECT_NEAR(calledAt - start, 1.55f, 0.04f);
    ASSERT_TRUE(world.h.RunUntil([&] { return !world.winEffect->ActiveSelf(); }, 400));
    EXPECT_NEAR(platform::Time::time() - start, 3.55f, 0.04f);
    // Not an animal stage: the animal action hands over after 0.7 s without the animal.
    start = platform::Time::time();
    calledAt = -1.0f;
    world.model->DoAnimalAction([&calledAt] { calledAt = platform::Time::time(); });
    ASSERT_TRUE(world.h.RunUntil([&calledAt] { return calledAt >= 0.0f; }, 200));
    EXPECT_NEAR(calledAt - start, 0.7f, 0.02f);
}

// The renderer culls behind a model's solid core only where the model has one, and no ball lies
// inside its model's core (so none is culled by its own core).
TEST(GameModel, BallsAreCulledOnlyBehindASolidCore) {
    ModelWorld world;
    for (int type = 0; type < ShapeModelTypeCount; ++type) {
        SCOPED_TRACE(level::ShapeName(ModelType(type)));
        world.Build(6, 0, ModelType(type));
        GameModel& model = *world.model;
        platform::BallRenderer* renderer = model.allBallLst[0]->ballMeshRender;
        float core = renderer->shellCoreRadius;
        if (ModelType(type) == ModelType::Mesh_Box_Hollow) {
            EXPECT_EQ(core, 0.0f);  // open faces: nothing behind is sure to be covered
            EXPECT_FALSE(renderer->shellCentre);
            continue;
        }
        // The round shapes keep most of their inside as core.
        if (ModelType(type) == ModelType::Mesh_Sphere || ModelType(type) == ModelType::Mesh_Icosphere) {
            EXPECT_GT(core, 0.7f);
        }
        for (Ball* ball : model.allBallLst) {
            ASSERT_EQ(ball->ballMeshRender->shellCentre.get(), core > 0.0f ? model.RotateWrap.get() : nullptr);
            ASSERT_GT(glm::length(model.verticeLst[size_t(ball->Index())]), core + 0.03f);
        }
    }
    // Animals: a body round its centre has a core clear of every ball; one whose centre falls
    // between its parts has none.
    for (bool between : {false, true}) {
        SCOPED_TRACE(between);
        platform::Templates::Register(kMonkeyPath, [between](platform::Transform* parent) {
            if (between) return MakeBoxAnimal(parent, "monkey", {{{-6, 0, 0}, {4, 8, 4}}, {{6, 0, 0}, {4, 8, 4}}});
            return MakeBoxAnimal(parent, "monkey", {{{0, 0, 0}, {14, 10, 9}}});
        });
        world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
        GameModel& model = *world.model;
        float core = model.allBallLst[0]->ballMeshRender->shellCoreRadius;
        if (between) {
            EXPECT_EQ(core, 0.0f);
        } else {
            EXPECT_GT(core, 0.2f);
        }
        ASSERT_TRUE(world.Fall());
        for (Ball* ball : model.allBallLst) {
            ASSERT_EQ(ball->ballMeshRender->shellCentre.get(), core > 0.0f ? model.RotateWrap.get() : nullptr);
            ASSERT_GT(glm::length(ball->transform()->localPosition), core + 0.03f);
        }
    }
}

// A rebuild while a wave still runs: the wave stops where it is, its balls end their pulses and
// the rings it had not reached show their colour; the new model's balls are untouched by it.
TEST(GameModel, ARebuildStopsAWaveStillRunning) {
    ModelWorld world;
    world.Build(6, 0, ModelType::Mesh_Sphere);
    ASSERT_TRUE(world.Fall());
    GameModel& model = *world.model;
    Paint(model, 1, {}, 1);
    std::vector<Ball*> waved = model.allBallLst;
    model.Coloring(model.MarkColorLst(model.allBallLst[0], 2), 0.5f, false, {});
    world.h.RunFrames(4);
    ASSERT_TRUE(model.IsWaveRunning());
    world.Build(6, 1, ModelType::Mesh_Sphere);
    EXPECT_FALSE(model.IsWaveRunning());
    for (Ball* ball : waved) {
        ASSERT_TRUE(ShowsColor(*world.colors, ball, 2));
        ASSERT_EQ(ball->transform()->localScale, glm::vec3(0.06f));
    }
    world.h.RunSeconds(0.5);
    for (Ball* ball : waved) ASSERT_EQ(ball->transform()->localScale, glm::vec3(0.06f));
    for (Ball* ball : model.allBallLst) ASSERT_FALSE(ball->gameObject()->ActiveSelf());
}

namespace {

// Every animal the game ships builds from its own template file, shell and all, and each one's
// real model is there for the end action.
TEST(GameModel, EveryShippedAnimalBuildsFromItsTemplateFile) {
    const char* const names[] = {"monkey", "foxy", "elephant", "zebra", "panda", "tiger",
                                 "reindeer", "rabbit", "wolf", "bear", "seals", "penguin"};
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(names[index]);
        ModelWorld world;
        ApplicationModel::CurrentAnimalIndex = index;
        world.Build(6, 0, ModelType::Animal, int(StageType::AnimalSatge));
        ASSERT_TRUE(world.model->animalObj);
        EXPECT_NE(world.model->animalObj->Name(), "default");
        EXPECT_GE(world.model->allBallLst.size(), 300u);
        EXPECT_LE(world.model->allBallLst.size(), 3000u);
    }
}

}  // namespace

namespace {

// Long play: a holder's ball list grows only when it first holds a model larger than it, by the
// growth rule (to that model's size and one spare); once every holder has held every shape, no
// level creates a ball, however long play goes on.
TEST(GameModel, LongPlayGrowsEachHoldersBallsOnlyToItsLargestModel) {
    ModelWorld world;
    const size_t holders = world.pool->PoolBalls.size();
    ASSERT_EQ(holders, 3u);
    std::vector<size_t> expected(holders, size_t(world.pool->pooledAmount));
    auto playRound = [&](const char* round) {
        // Eight shapes over three holders: in 24 levels each holder holds every shape once.
        for (int level = 0; level < 3 * ShapeModelTypeCount; ++level) {
            const auto type = ModelType(level % ShapeModelTypeCount);
            world.Build(1, level % 5, type);
            const size_t holder = size_t(world.model->rotateWrapIndex);
            ASSERT_LT(holder, holders);
            expected[holder] = std::max(expected[holder], world.model->allBallLst.size() + 1);
            for (size_t w = 0; w < holders; ++w) {
                ASSERT_EQ(world.pool->PoolBalls[w].size(), expected[w]) << round << ", level " << level << ", holder " << w;
                // Every ball under a holder is in its list: none is made past the pool. (The
                // model's collider is the holder's child too, on a shape level.)
                platform::Transform* parent = world.pool->ParentTransformLst()[w]->transform();
                size_t balls = 0;
                for (int i = 0; i < parent->ChildCount(); ++i) balls += parent->GetChild(i)->GetGameObject()->GetComponent<Ball>() != nullptr;
                ASSERT_EQ(balls, expected[w]) << round << ", level " << level << ", holder " << w;
            }
        }
    };
    playRound("first round");
    const std::vector<size_t> afterFirst = expected;
    playRound("second round");
    EXPECT_EQ(expected, afterFirst) << "no holder grows once it has held the largest shape";
}

}  // namespace
