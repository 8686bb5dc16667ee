// The committed zoo models, read as the game reads them: the zoo tool's own output, one look
// per zoo level up to each zoo's top, every look inside its plot and growing with the level,
// the animals' rounds clear of what grows, the areas' places on the zoo camera's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/facilities/Resources.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/ZooLvData.hpp"
#include "tools/zoo/ZooModels.hpp"

namespace {

using platform::GameObject;
using platform::Transform;

// Runs the zoo generator on the shipped level table and compares its text byte for byte with the
// committed files, then loads those files as live objects and measures them. The table text is the
// common source: it feeds the generator and also gives each zoo's top level, which sets how many
// looks are loaded. Geometry is judged in world space from the corners of each block, with every
// loaded piece left where it was instantiated. The fixture resets the engine before and after each
// test, so no objects are meant to carry over between tests.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string zooTable() { return readFile(std::filesystem::path(BALL_ISLE_CONTENT_DIR) / "Zoo" / "ZooLvData.json"); }

// The world box round every block of `object`.
struct Bounds {
    // Starts inside out, so the first corner replaces both ends; a box that received no corner
    // keeps lo above hi.
    glm::vec3 lo{1e9f}, hi{-1e9f};
};
// Treats the block as a unit cube centred on its own origin and takes all eight corners through
// its transform. For a turned block the result is the upright box around it, which is larger than
// the block: a unit cube turned 45 degrees about y measures about 1.41 across.
Bounds blockBounds(platform::MeshRenderer* block) {
    Bounds b;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on x, y and z; i = 5 gives (0.5, -0.5, 0.5).
        glm::vec3 p = block->transform()->TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

class ZooTemplates : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::Reset(); }
    void TearDown() override { platform::Engine::Reset(); }

    // A failed load is recorded as a test failure and returns null, since gtest's ASSERT macros
    // can't be used in a function that returns a value. Callers have to check the pointer before
    // using it.
    GameObject* load(const std::string& path) {
        std::string error;
        platform::TemplateFactory factory = platform::LoadTemplateFile(*resources, path, &error);
        EXPECT_TRUE(factory) << error;
        return factory ? platform::Instantiate(factory) : nullptr;
    }
    // Each zoo's top level, from the shipped table.
    std::vector<int> topLevels() {
        std::optional<std::vector<ZooLvData>> table = progress::ParseZooLvDataLst(zooTable());
        EXPECT_TRUE(table.has_value());
        std::vector<int> tops;
        // A zoo's top level is the number of entries in its zooLv. Level 0 comes on top of those,
        // so five entries mean looks 0 to 5. A table that can't be parsed gives an empty list.
        for (const ZooLvData& zoo : table.value_or(std::vector<ZooLvData>{})) tops.push_back(int(zoo.zooLv.size()));
        return tops;
    }

    // Loads go through the default content root while the byte comparison reads below
    // BALL_ISLE_CONTENT_DIR; both must name the same folder for the tests to judge the same files.
    std::unique_ptr<platform::ResourceLoader> resources = platform::CreateFolderResources(platform::DefaultContentRoot());
};

TEST_F(ZooTemplates, AreTheToolsOwnOutputAndNothingElse) {
    std::string error;
    std::vector<zoo_models::ModelFile> files = zoo_models::AllZooModels(zooTable(), &error);
    ASSERT_FALSE(files.empty()) << error;
    // The second run shows that the output depends on the table alone; without that, the
    // comparison with the committed files could pass or fail by chance.
    std::vector<zoo_models::ModelFile> again = zoo_models::AllZooModels(zooTable(), &error);
    ASSERT_EQ(again.size(), files.size());
    std::set<std::string> made;
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(again[i].text, files[i].text) << files[i].path << " differs between two runs of the tool";
        // A missing file reads as empty text, so it fails here just as an outdated one does.
        EXPECT_EQ(readFile(std::filesystem::path(BALL_ISLE_CONTENT_DIR) / files[i].path), files[i].text)
            << files[i].path << " is not what zoo_templates writes: run build/tools/zoo_templates";
        made.insert(files[i].path);
    }
    // The loop above goes from the tool's output to the disk; this one goes back, catching files
    // the tool no longer makes. The names in the set use forward slashes, so the key is built the
    // same way.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BALL_ISLE_CONTENT_DIR) / "ZooPrefabMine"))
        EXPECT_TRUE(made.count("ZooPrefabMine/" + entry.path().filename().string())) << entry.path() << " is left over";
}

TEST_F(ZooTemplates, RefuseATableThatDoesNotFitTheAnimals) {
    std::string table = zooTable();
    std::optional<std::vector<ZooLvData>> zoos = progress::ParseZooLvDataLst(table);
    ASSERT_TRUE(zoos.has_value());
    // One zoo fewer than the shipped table, in text that still parses, so the refusal has to come
    // from the count.
    std::vector<ZooLvData> fewer(zoos->begin(), zoos->end() - 1);
    std::vector<ZooLvData> tooTall = *zoos;
    // Zoo 3 is stretched to seven levels; entries it already has keep their values and the added
    // ones get {100, 1}.
    tooTall[3].zooLv.resize(7, {100, 1});
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {{"damaged", "[{\"zooLv\":"},
                 {"a zoo short", progress::ZooLvDataLstToJson(fewer)},
                 {"a zoo above the tallest look", progress::ZooLvDataLstToJson(tooTall)}};
    for (const Case& c : cases) {
        std::string error;
        // A refusal means both an empty list and a message, never a partial set of models.
        EXPECT_TRUE(zoo_models::AllZooModels(c.text, &error).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(ZooTemplates, EveryZooHasALookPerLevelThatStaysOnItsPlotAndGrows) {
    std::vector<int> tops = topLevels();
    ASSERT_EQ(tops.size(), ApplicationModel::AnimalIdLst.size());
    for (int zoo = 0; zoo < int(tops.size()); ++zoo) {
        // Looks for the file one past the top: a zoo whose top is 5 must have no look for level 6.
        EXPECT_FALSE(resources->LoadText(zoo_models::EnclosureTemplate(zoo, tops[zoo] + 1) + ".json").has_value())
            << "zoo " << zoo << " has a look above its top level";
        std::size_t before = 0;
        for (int level = 0; level <= tops[zoo]; ++level) {
            SCOPED_TRACE("zoo " + std::to_string(zoo) + " level " + std::to_string(level));
            GameObject* look = load(zoo_models::EnclosureTemplate(zoo, level));
            ASSERT_NE(look, nullptr);
            std::vector<platform::MeshRenderer*> blocks = look->GetComponentsInChildren<platform::MeshRenderer>();
            // Neighbours stand side by side on the line: nothing may reach over the plot's edge.
            for (platform::MeshRenderer* block : blocks) {
                Bounds b = blockBounds(block);
                const std::string& name = block->gameObject()->Name();
                // The plot is centred on the origin, so each side is checked against plus or minus
                // the half size. kPlotHalf has two components, and its y is the half depth along
                // world z. The 1e-3 allows for float rounding.
                EXPECT_GE(b.lo.x, -zoo_models::kPlotHalf.x - 1e-3f) << name;
                EXPECT_LE(b.hi.x, zoo_models::kPlotHalf.x + 1e-3f) << name;
                EXPECT_GE(b.lo.z, -zoo_models::kPlotHalf.y - 1e-3f) << name;
                EXPECT_LE(b.hi.z, zoo_models::kPlotHalf.y + 1e-3f) << name;
                EXPECT_GE(b.lo.y, -1e-3f) << name << " sinks below the island";
            }
            // Growth is strict from level 2 on: level 2 needs more blocks than level 1, but level
            // 1 is not compared with level 0.
            if (level >= 2) EXPECT_GT(blocks.size(), before) << "the look does not grow with the level";
            before = blocks.size();
            // Switched off once measured, so looks don't pile up active on the same spot.
            look->SetActive(false);
        }
    }
}

// The rounds are sampled every 0.1 units; an animal is about 0.7 units across and 1.2 tall at
// its slot's size, so its middle keeps half its width from anything it would bump into; it
// walks under the trees' crowns.
TEST_F(ZooTemplates, AnimalRoundsKeepClearOfEverythingAZooGrows) {
    constexpr float kClearance = 0.35f;
    constexpr float kAnimalTop = zoo_models::kGroundTop + 1.2f;
    GameObject* frame = load("ZooPrefabMine/enclosure");
    ASSERT_NE(frame, nullptr);
    Transform* animals = frame->transform()->Find("animals");
    ASSERT_NE(animals, nullptr);
    ASSERT_EQ(animals->ChildCount(), 2 * zoo_models::kAnimalSlots) << "a slot and its path for each";
    std::vector<std::vector<glm::vec3>> rounds;
    for (int s = 0; s < zoo_models::kAnimalSlots; ++s) {
        Transform* path = animals->Find("path_" + std::to_string(s));
        ASSERT_NE(path, nullptr);
        // The last point repeats the first, so three points are the least that make a round: out
        // and back.
        ASSERT_GE(path->ChildCount(), 3);
        std::vector<glm::vec3> points;
        // World positions can be compared with the looks' blocks because frame and looks are both
        // left where they were instantiated.
        for (int p = 0; p < path->ChildCount(); ++p) points.push_back(path->GetChild(p)->Position());
        EXPECT_LT(glm::length(points.front() - points.back()), 1e-4f) << "round " << s << " does not close";
        ASSERT_NE(animals->Find("slot_" + std::to_string(s)), nullptr);
        EXPECT_LT(glm::length(animals->Find("slot_" + std::to_string(s))->Position() - points.front()), 1e-4f)
            << "slot " << s << " does not stand at its round's start";
        rounds.push_back(points);
    }
    std::vector<int> tops = topLevels();
    for (int zoo = 0; zoo < int(tops.size()); ++zoo) {
        // Only the top look is walked through, so a block that appears solely at a lower level
        // would not be noticed here.
        GameObject* look = load(zoo_models::EnclosureTemplate(zoo, tops[zoo]));
        ASSERT_NE(look, nullptr);
        std::vector<Bounds> standing;
        for (platform::MeshRenderer* block : look->GetComponentsInChildren<platform::MeshRenderer>()) {
            Bounds b = blockBounds(block);
            // The ground and the gate's path are walked over, crowns passed under; all else is in the way.
            if (b.hi.y > zoo_models::kGroundTop + 0.05f && b.lo.y < kAnimalTop) standing.push_back(b);
        }
        // The step in t is 0.1 divided by the leg's length, which keeps samples 0.1 units apart on
        // any leg: 2 units long gives steps of 0.05. If rounding skips a leg's end, the next leg
        // starts on that point. Two equal points give an infinite step and so a single sample.
        for (std::size_t s = 0; s < rounds.size(); ++s)
            for (std::size_t p = 0; p + 1 < rounds[s].size(); ++p)
                for (float t = 0.0f; t <= 1.0f; t += 0.1f / glm::length(rounds[s][p + 1] - rounds[s][p])) {
                    glm::vec3 at = glm::mix(rounds[s][p], rounds[s][p + 1], t);
                    for (const Bounds& b : standing) {
                        // Widening the block by the clearance lets the animal be tested as a
                        // point: a block from x 1 to 2 keeps its middle out of 0.65 to 2.35. The
                        // corners stay square, slightly stricter than a true distance.
                        bool inside = at.x > b.lo.x - kClearance && at.x < b.hi.x + kClearance &&
                                      at.z > b.lo.z - kClearance && at.z < b.hi.z + kClearance;
                        ASSERT_FALSE(inside) << "zoo " << zoo << ": round " << s << " runs into a block at " << at.x
                                             << ", " << at.z;
                    }
                }
        look->SetActive(false);
    }
}

TEST_F(ZooTemplates, AreasPlaceTheirEnclosuresAndBoatOnTheCameraLine) {
    // The zoo camera frames depth d at line position c = d / sqrt(2), c from -1 to 42.
    auto framed = [](float depth) {
        float c = depth / std::sqrt(2.0f);
        return c >= -1.0f && c <= 42.0f;
    };
    for (int s = 0; s < zoo_models::kAreaCount; ++s) {
        SCOPED_TRACE("area " + std::to_string(s));
        GameObject* area = load("ZooPrefabMine/area_" + std::to_string(s));
        ASSERT_NE(area, nullptr);
        for (int p = 0; p < zoo_models::kZoosPerArea; ++p) {
            Transform* at = area->transform()->Find("zoo_" + std::to_string(p));
            ASSERT_NE(at, nullptr) << p;
            // The line runs towards negative z from place 0 at the origin, one spacing per place.
            EXPECT_FLOAT_EQ(at->Position().z, -float(p) * zoo_models::kZooSpacing);
            EXPECT_FLOAT_EQ(at->Position().x, 0.0f);
            EXPECT_TRUE(framed(-at->Position().z)) << p;
        }
        Transform* boat = area->transform()->Find("boat");
        ASSERT_NE(boat, nullptr);
        EXPECT_TRUE(framed(-boat->Position().z));
        // Further along the line means a smaller z, so the boat must lie below the last
        // enclosure's z while still being framed.
        EXPECT_LT(boat->Position().z, -float(zoo_models::kZoosPerArea - 1) * zoo_models::kZooSpacing) << "beyond the last";
    }
}

TEST_F(ZooTemplates, PiecesLoadWithWhatTheZooNeedsOfThem) {
    struct Case {
        const char* path;
        // A path for Transform::Find, so a slash goes down a level: the boat's text sits under its
        // counter_sign.
        const char* place;  // a child the zoo fills, "" for none
        bool tapped;        // taps find it by its collider
    } cases[] = {{"ZooPrefabMine/enclosure", "guaji", true},   {"ZooPrefabMine/boat", "counter_sign/text", true},
                 {"ZooPrefabMine/paizi", "text", false},       {"ZooPrefabMine/upgrade_marker", "text", false},
                 {"ZooPrefabMine/build_marker", "", false},    {"ZooPrefabMine/tap_hand", "", false}};
    for (const Case& c : cases) {
        GameObject* piece = load(c.path);
        ASSERT_NE(piece, nullptr) << c.path;
        if (*c.place) EXPECT_NE(piece->transform()->Find(c.place), nullptr) << c.path;
        // Checked both ways: a piece not meant for taps must have no box collider at all.
        EXPECT_EQ(!piece->GetComponents<platform::BoxCollider>().empty(), c.tapped) << c.path;
    }
    // The upgrade marker's price is its first child.
    GameObject* marker = load("ZooPrefabMine/upgrade_marker");
    ASSERT_NE(marker, nullptr);
    // The lookup by name above passes in any child order, so the index needs its own check.
    EXPECT_EQ(marker->transform()->GetChild(0)->GetGameObject()->Name(), "text");
}

}  // namespace
