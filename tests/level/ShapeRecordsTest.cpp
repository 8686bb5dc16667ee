// The baked shape records as the model reads them: each fault of a record is refused with a
// message that says where, and a missing or malformed record is named in the log and its levels
// use another shape.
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

// A missing record and a malformed one are each named once; their levels use the next shape
// that could be read, and the other shapes are untouched.
TEST(ShapeRecords, AnUnreadableRecordIsNamedAndItsLevelsUseAnotherShape) {
    platform::HarnessOptions options;
    options.resources = std::make_shared<PatchedResources>(std::map<std::string, std::optional<std::string>>{
        {"shapes/Mesh_Diam_Model", std::nullopt},
        {"shapes/Mesh_HourGlass_Model", std::string(R"({"verticeLst": [[0,0]], "aroundIndexLst": [[]]})")},
    });
    ball_test::LogCapture log;
    model_test::ModelWorld world(1, platform::HeadlessBackend::DefaultFrameTime, options);
    auto logged = [&](const std::string& part) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(logged("shape record \"shapes/Mesh_Diam_Model\" is missing"), 1);
    EXPECT_EQ(logged("shape record \"shapes/Mesh_HourGlass_Model\" is malformed: \"verticeLst\" entry 0"), 1);
    world.Build(6, 0, ModelType::Mesh_Diam);
    size_t icosphere = world.model->allShapeVerticeData[size_t(ModelType::Mesh_Icosphere)].size();
    ASSERT_GT(icosphere, 0u);
    EXPECT_EQ(world.model->allBallLst.size(), icosphere);
    EXPECT_EQ(world.model->currentCollider->sharedMesh, world.model->normalMeshLst[size_t(ModelType::Mesh_Icosphere)]);
    world.Build(7, 0, ModelType::Mesh_Sphere);
    EXPECT_EQ(world.model->allBallLst.size(), world.model->allShapeVerticeData[size_t(ModelType::Mesh_Sphere)].size());
    // Read once per process: a second call reads nothing again.
    world.model->InitNormalShapeModel();
    EXPECT_EQ(logged("shapes/Mesh_Diam_Model"), 1);
}
