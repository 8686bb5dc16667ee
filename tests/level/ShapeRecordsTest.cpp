// The baked shape records as the model reads them: each fault of a record is refused with a
// message that says where, and a missing or damaged record or collider is named in the log and
// its levels use another shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "level/ShapeRecords.hpp"
#include "platform/facilities/Resources.hpp"
#include "tests/level/BallWorld.hpp"
#include "tests/level/ModelWorld.hpp"

namespace {

// The build's content, with some resources replaced by other texts or taken away.
class PatchedResources : public platform::ResourceLoader {
public:
    explicit PatchedResources(std::map<std::string, std::optional<std::string>> patches)
        : base_(platform::CreateFolderResources(platform::DefaultContentRoot())), patches_(std::move(patches)) {}
    std::optional<std::string> LoadText(const std::string& path) const override {
        auto it = patches_.find(path);
        return it != patches_.end() ? it->second : base_->LoadText(path);
    }
    std::optional<std::string> LoadBytes(const std::string& path) const override { return base_->LoadBytes(path); }

private:
    std::unique_ptr<platform::ResourceLoader> base_;
    std::map<std::string, std::optional<std::string>> patches_;
};

}  // namespace

TEST(ShapeRecords, AGoodRecordReadsItsFirstThreeNumbersAndItsNeighbours) {
    std::string error;
    auto data =
        level::ReadModelData(R"({"verticeLst": [[0, 1, 2, 9], [3.5, -4, 5]], "aroundIndexLst": [[1], [0]]})", error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->verticeLst, (std::vector<glm::vec3>{{0, 1, 2}, {3.5f, -4, 5}}));
    EXPECT_EQ(*data->aroundIndexLst, (level::NeighbourLists{{1}, {0}}));
}

TEST(ShapeRecords, AFaultyRecordIsRefusedSayingWhere) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"{", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"verticeLst": [[0,0,0]], "aroundIndexLst": [[]], "extra": 1})", "\"extra\""},
        {R"({"verticeLst": [[0,0,0]]})", "\"aroundIndexLst\" missing"},
        {R"({"verticeLst": {}, "aroundIndexLst": [[]]})", "\"verticeLst\" missing or not an array"},
        {R"({"verticeLst": [], "aroundIndexLst": []})", "no ball"},
        {R"({"verticeLst": [[0,0,0], [1,1,1]], "aroundIndexLst": [[1]]})", "2 entries but \"aroundIndexLst\" 1"},
        {R"({"verticeLst": [[0,0,0], [1,1]], "aroundIndexLst": [[1], [0]]})",
         "entry 1 is not an array of at least three"},
        {R"({"verticeLst": [[0,"a",0]], "aroundIndexLst": [[]]})", "entry 0 is not an array of at least three"},
        {R"({"verticeLst": [[0,0,0], [1,1,1]], "aroundIndexLst": [[1], 0]})",
         "\"aroundIndexLst\" entry 1 is not an array"},
        {R"({"verticeLst": [[0,0,0], [1,1,1]], "aroundIndexLst": [[2], [0]]})", "entry 0 holds 2"},
        {R"({"verticeLst": [[0,0,0], [1,1,1]], "aroundIndexLst": [[1], [-1]]})", "entry 1 holds -1"},
        {R"({"verticeLst": [[0,0,0], [1,1,1]], "aroundIndexLst": [[1.5], [0]]})", "entry 0 holds 1.5"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(level::ReadModelData(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

// Damaged content as a player's copy of content/ might hold it: each unusable file is named once,
// saying what is wrong and which shape stands in; that shape's balls and tap mesh are dealt in
// its place, and the other shapes are untouched. With no shape left, every file is named and
// the game is told that none can be played.
TEST(ShapeRecords, ADamagedOrMissingShapeFileIsNamedOnceAndAnotherShapeStandsIn) {
    const auto shipped = platform::CreateFolderResources(platform::DefaultContentRoot());
    auto truncated = [&](const std::string& path) {
        std::string text = shipped->LoadText(path).value_or("");
        return std::optional<std::string>(text.substr(0, text.size() / 2));
    };
    std::map<std::string, std::optional<std::string>> everyRecordDamaged;
    std::vector<std::string> everyRecordLine;
    for (int i = 0; i < ShapeModelTypeCount; ++i) {
        everyRecordDamaged[level::ShapeRecordPath(ModelType(i))] = std::string("{");
        everyRecordLine.push_back("shape record \"" + level::ShapeRecordPath(ModelType(i)) +
                                  ".json\" is damaged (not JSON); no shape is left to stand in");
    }
    struct Case {
        const char* what;
        std::map<std::string, std::optional<std::string>> patches;
        std::vector<std::string> lines;  // every log line that speaks of a shape, in order
        ModelType played, standIn;       // a level of `played` is dealt with `standIn`'s balls
    };
    const Case cases[] = {
        {"truncated collider",
         {{"shapes/Mesh_Sphere_Collider", truncated("shapes/Mesh_Sphere_Collider")}},
         {"shape collider \"shapes/Mesh_Sphere_Collider.json\" is damaged (not JSON); the levels of Mesh_Sphere use "
          "Mesh_Star2"},
         ModelType::Mesh_Sphere, ModelType::Mesh_Star2},
        {"missing collider",
         {{"shapes/Mesh_Sphere_Collider", std::nullopt}},
         {"shape collider \"shapes/Mesh_Sphere_Collider.json\" is missing; the levels of Mesh_Sphere use Mesh_Star2"},
         ModelType::Mesh_Sphere, ModelType::Mesh_Star2},
        {"collider of another form",
         {{"shapes/Mesh_Pyramid_Collider", std::string(R"({"vertices": []})")}},
         {"shape collider \"shapes/Mesh_Pyramid_Collider.json\" is damaged (not an object of exactly \"vertices\" and "
          "\"triangles\"); the levels of Mesh_Pyramid use Mesh_ReverseCube"},
         ModelType::Mesh_Pyramid, ModelType::Mesh_ReverseCube},
        {"damaged record and missing record, the last shape's stand-in wrapping round",
         {{"shapes/Mesh_Star2_Model", std::string(R"({"verticeLst": [[0,0]], "aroundIndexLst": [[]]})")},
          {"shapes/Mesh_Box_Hollow_Model", std::nullopt}},
         {"shape record \"shapes/Mesh_Box_Hollow_Model.json\" is missing; the levels of Mesh_Box_Hollow use Mesh_Diam",
          "shape record \"shapes/Mesh_Star2_Model.json\" is damaged (\"verticeLst\" entry 0 is not an array of at "
          "least three numbers); the levels of Mesh_Star2 use Mesh_Diam"},
         ModelType::Mesh_Star2, ModelType::Mesh_Diam},
        {"every record damaged", everyRecordDamaged, everyRecordLine, ModelType::Mesh_Sphere, ModelType::Mesh_Sphere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HarnessOptions options;
        options.resources = std::make_shared<PatchedResources>(c.patches);
        ball_test::LogCapture log;
        model_test::ModelWorld world(1, platform::HeadlessBackend::DefaultFrameTime, options);
        world.Build(6, 0, c.played);
        // Read once per process: the model's second look and the build tell nothing new.
        world.model->allShapeVerticeData.clear();
        world.model->InitNormalShapeModel();
        world.Build(7, 0, c.played);
        std::vector<std::string> shapeLines;
        for (const std::string& line : log.lines)
            if (line.find("shape") != std::string::npos) shapeLines.push_back(line);
        EXPECT_EQ(shapeLines, c.lines);

        const bool none = c.played == c.standIn && !c.lines.empty();
        EXPECT_EQ(level::Shapes().AnyUsable(), !none);
        const std::vector<glm::vec3>& places = world.model->allShapeVerticeData[size_t(c.standIn)];
        EXPECT_EQ(world.model->allBallLst.size(), places.size());
        EXPECT_EQ(world.model->currentCollider->sharedMesh, world.model->normalMeshLst[size_t(c.standIn)]);
        if (none) continue;
        ASSERT_GT(places.size(), 0u);
        EXPECT_NE(world.model->currentCollider->sharedMesh, nullptr) << "taps have a mesh to hit";
        EXPECT_TRUE(world.model->allShapeVerticeData[size_t(c.played)].empty());
        // A shape left alone is played as itself.
        ModelType other = c.played == ModelType::Mesh_Icosphere ? ModelType::Mesh_HourGlass : ModelType::Mesh_Icosphere;
        world.Build(8, 0, other);
        EXPECT_EQ(world.model->allBallLst.size(), world.model->allShapeVerticeData[size_t(other)].size());
        EXPECT_GT(world.model->allBallLst.size(), 0u);
    }
}
