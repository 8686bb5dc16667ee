// The colour table: colour ids to materials, palette numbers to palettes, the palette of a new
// stage, and the game's materials as the renderer gets them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/BallColor.hpp"
#include "level/BallPalettes.hpp"
#include "platform/render/BallRenderer.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "tests/level/BallWorld.hpp"

using ball_test::BallWorld;
using platform::GameObject;

namespace {

// The table comes back with its materials set but no palette chosen. A test that needs a certain
// palette must set it before the first lookup, which would otherwise draw one at random.
BallColor* MakeColors() {
    BallColor* colors = GameObject::Create("BallColor")->AddComponent<BallColor>();
    level::SetUpBallColorMaterials(*colors);
    return colors;
}

// Takes a palette from 0 to 4 and does no fallback of its own; tests pass the palette they expect,
// not the number they gave the table.
const BallColor::MaterialList& Palette(const BallColor& colors, int number) {
    const BallColor::MaterialList* lists[] = {&colors.materialLst0, &colors.materialLst1, &colors.materialLst2,
                                              &colors.materialLst3, &colors.materialLst4};
    return *lists[number];
}

}  // namespace

TEST(BallColor, EachColourIdGivesItsMaterial) {
    BallWorld world;
    BallColor* colors = MakeColors();
    // Fixes the palette so that the expected materials below are known.
    colors->SetCurrentLstIndex(2);
    struct Case {
        int colorId;
        std::shared_ptr<platform::Material> expected;
    };
    // Ids 1 to 4 index the current palette from 0, and ids 5 to 8 the difficult list, so 8 gives
    // entry 3. The ids 0, 9, -2, 99 and 101 sit just outside the special values and ranges and
    // must all fall back to the blur material.
    const Case cases[] = {
        {1, colors->materialLst2[0]},          {4, colors->materialLst2[3]},
        {5, colors->materialLstDifficult[0]},  {8, colors->materialLstDifficult[3]},
        {100, colors->clearBallMat},           {-1, colors->clear},
        {0, colors->blur_mat},                 {9, colors->blur_mat},
        {-2, colors->blur_mat},                {99, colors->blur_mat},
        {101, colors->blur_mat},
    };
    for (const Case& c : cases) EXPECT_EQ(colors->GetMaterialByColorId(c.colorId), c.expected) << "id " << c.colorId;
}

TEST(BallColor, PaletteNumbersChooseTheirPaletteAndAnyOtherNumberPaletteThree) {
    BallWorld world;
    BallColor* colors = MakeColors();
    // Each pair is the number given and the palette expected; 5, -1 and 7 lie outside 0 to 4.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {-1, 3}, {7, 3}};
    for (auto [number, palette] : cases) {
        colors->SetCurrentLstIndex(number);
        // The number is kept as it was given: after 7 the index still reads 7, although the
        // lookups use palette 3.
        EXPECT_EQ(colors->CurrentLstIndex(), number);
        EXPECT_EQ(colors->GetMaterialByColorId(1), Palette(*colors, palette)[0]) << "palette number " << number;
        EXPECT_EQ(colors->GetMaterialByColorId(3), Palette(*colors, palette)[2]) << "palette number " << number;
    }
}

TEST(BallColor, TheFirstLookupChoosesAPaletteFromOneToFour) {
    BallWorld world;
    std::set<int> chosen;
    // A fresh table each round, because the draw happens only while no palette is chosen. With
    // four equally likely palettes, the chance that 200 rounds miss one is practically nil.
    for (int i = 0; i < 200; ++i) {
        BallColor* colors = MakeColors();
        ASSERT_FALSE(colors->HasCurrentMaterialLst());
        auto material = colors->GetMaterialByColorId(2);
        ASSERT_TRUE(colors->HasCurrentMaterialLst());
        // Colour id 2 is entry 1 of whichever palette was drawn.
        EXPECT_EQ(material, Palette(*colors, colors->CurrentLstIndex())[1]);
        chosen.insert(colors->CurrentLstIndex());
    }
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3, 4}));
}

TEST(BallColor, ANewStagePicksItsPaletteAndLaterLevelsKeepIt) {
    BallWorld world;
    struct Case {
        const char* name;
        int level;
        StageType stage;
        std::set<int> palettes;  // every palette the draws may give; empty: the palette stays
    };
    // Level 0 starts a stage and draws, with the boss stage fixed to palette 3; levels 1 and 2
    // must leave the palette alone.
    const Case cases[] = {
        {"normal stage", 0, StageType::NormalStage, {1, 2, 3, 4}},
        {"animal stage", 0, StageType::AnimalSatge, {1, 2, 3, 4}},
        {"boss stage", 0, StageType::BossStage, {3}},
        {"level 1", 1, StageType::NormalStage, {}},
        {"level 2", 2, StageType::NormalStage, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table reads the level and stage from these shared statics, so they must be set
        // before the draws.
        ApplicationModel::CurrentLevel = c.level;
        ApplicationModel::CurrentStageType = int(c.stage);
        BallColor* colors = MakeColors();
        colors->SetCurrentLstIndex(0);  // palette 0 is never drawn: a draw always shows
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) {
            colors->SetCurrentColorMetaialLst();
            drawn.insert(colors->CurrentLstIndex());
        }
        // Compares the whole set of results, so both a palette that should not appear and one that
        // never appears fail. An empty list stands for the untouched palette 0.
        EXPECT_EQ(drawn, c.palettes.empty() ? std::set<int>{0} : c.palettes);
    }
}

TEST(BallColor, MaterialsShowThePalettesUnconvertedAndTheSpecialLooks) {
    BallWorld world;
    BallColor* colors = MakeColors();
    using level::BallPalettes;
    for (int p = 0; p < BallPalettes::PaletteCount; ++p) {
        // The size is asserted before the loop indexes the list.
        ASSERT_EQ(Palette(*colors, p).size(), size_t(BallPalettes::ColorsPerPalette));
        for (int c = 0; c < BallPalettes::ColorsPerPalette; ++c)
            EXPECT_EQ(Palette(*colors, p)[c]->color, BallPalettes::ToColor(BallPalettes::Palettes[p][c]))
                << "palette " << p << " colour " << c + 1;
    }
    ASSERT_EQ(colors->materialLstDifficult.size(), 4u);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(colors->materialLstDifficult[c]->color, BallPalettes::ToColor(BallPalettes::DifficultColors[c]));
    EXPECT_EQ(colors->clear->color.a, 0.0f) << "clear shows nothing";
    glm::vec4 glass = colors->clearBallMat->color;
    EXPECT_GT(glass.a, 0.2f);
    EXPECT_LT(glass.a, 0.8f) << "the clear ball is see-through";
    EXPECT_GT(std::min({glass.r, glass.g, glass.b}), 0.7f) << "and light";
    glm::vec4 grey = colors->blur_mat->color;
    EXPECT_EQ(grey.a, 1.0f);
    // Equal red, green and blue make it a true grey; the limits below keep it away from black and
    // white.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.r, 0.3f);
    EXPECT_LT(grey.r, 0.8f);
}

TEST(BallColor, ABallShowsTheMaterialOfItsColourAndAMarkWaitsForTheWave) {
    BallWorld world;
    Ball* ball = world.MakeBall(nullptr, {});
    ball->SetColor(2);  // no colour table yet: only the id changes
    EXPECT_EQ(ball->ColorId(), 2);
    EXPECT_EQ(ball->ballMeshRender->material, nullptr);

    BallColor* colors = MakeColors();
    colors->SetCurrentLstIndex(4);
    // The id was already 2, but that call found no table, so the colour has to be set again for
    // the ball to take a material.
    ball->SetColor(2);
    EXPECT_EQ(ball->ballMeshRender->material, colors->materialLst4[1]);
    // Marking changes the id at once and leaves the material as it was, so until the wave arrives
    // the id and the look differ. Setting a colour afterwards updates both.
    ball->MarkColor(6);
    EXPECT_TRUE(ball->IsMarked());
    EXPECT_EQ(ball->ColorId(), 6);
    EXPECT_EQ(ball->ballMeshRender->material, colors->materialLst4[1]);
    ball->SetColor(-1);
    EXPECT_EQ(ball->ballMeshRender->material, colors->clear);
}

TEST(BallColor, TheFirstOneCreatedIsTheInstanceUntilItIsDestroyed) {
    BallWorld world;
    BallColor* first = MakeColors();
    BallColor* second = MakeColors();
    EXPECT_EQ(BallColor::Instance(), first);
    GameObject::Destroy(first->gameObject());
    // The destruction needs a frame to be carried out before the instance is checked.
    world.h.RunFrames(1);
    // The second table is still alive but does not move up. The place stays empty until another
    // table is created, which then takes it.
    EXPECT_EQ(BallColor::Instance(), nullptr);
    BallColor* third = MakeColors();
    EXPECT_EQ(BallColor::Instance(), third);
    (void)second;
}
