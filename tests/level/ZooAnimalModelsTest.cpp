// The zoo's walking animals against the animal stage's own models: at rest each is the same
// animal, cube for cube in the same colours, only lifted onto its feet and turned to face -x;
// a cube may only reach further into the body (a leg's top, a head's back), never out of it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/facilities/Resources.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

using platform::GameObject;
using platform::Transform;

struct CellBox {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    glm::vec4 color{0.0f};
};

// Every cube of `model`, by name, as a box in cells of the frame of `frame` (units per cell
// `unitsPerCell`).
std::map<std::string, CellBox> cubesIn(GameObject* model, const Transform* frame, float unitsPerCell) {
    std::map<std::string, CellBox> cubes;
    for (platform::MeshRenderer* cube : model->GetComponentsInChildren<platform::MeshRenderer>()) {
        CellBox box;
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner = cube->transform()->TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
            glm::vec3 cell = frame->InverseTransformPoint(corner) / unitsPerCell;
            box.lo = glm::min(box.lo, cell);
            box.hi = glm::max(box.hi, cell);
        }
        box.color = cube->material ? cube->material->color : glm::vec4(1.0f);
        EXPECT_TRUE(cubes.emplace(cube->gameObject()->Name(), box).second) << cube->gameObject()->Name() << " twice";
    }
    return cubes;
}

class ZooAnimalModels : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { platform::Engine::Reset(); }
    void TearDown() override { platform::Engine::Reset(); }

    GameObject* load(const std::string& path) {
        std::string error;
        platform::TemplateFactory factory = platform::LoadTemplateFile(*resources, path, &error);
        EXPECT_TRUE(factory) << error;
        return factory ? platform::Instantiate(factory) : nullptr;
    }
    std::unique_ptr<platform::ResourceLoader> resources = platform::CreateFolderResources(platform::DefaultContentRoot());
};

TEST_P(ZooAnimalModels, AreTheStageAnimalOnItsFeetFacingMinusX) {
    const std::string& name = GetParam();
    GameObject* stage = load("AnimalPrefabMine/" + name + "_model");
    GameObject* zoo = load("ZooPrefabMine/animal_" + name);
    ASSERT_TRUE(stage && zoo);
    // The stage model's parts are 0.2 template units a cell under its root's scale and turn.
    std::map<std::string, CellBox> stageCubes = cubesIn(stage, stage->transform(), 0.2f);
    Transform* frame = zoo->transform()->Find("model");
    ASSERT_NE(frame, nullptr);
    std::map<std::string, CellBox> zooCubes = cubesIn(zoo, frame, 1.0f);
    ASSERT_EQ(zooCubes.size(), stageCubes.size()) << "parts lost or added";

    // In the zoo model's own frame the face looks along +z; the frame turns it to the root's -x.
    glm::vec3 face =
        glm::normalize(zoo->transform()->InverseTransformDirection(frame->TransformDirection({0.0f, 0.0f, 1.0f})));
    EXPECT_NEAR(face.x, -1.0f, 1e-5f) << "the face does not look along -x";

    ASSERT_TRUE(zooCubes.count("body") && stageCubes.count("body"));
    glm::vec3 lift = zooCubes["body"].lo - stageCubes["body"].lo;
    EXPECT_NEAR(lift.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lift.z, 0.0f, 1e-3f);
    EXPECT_GT(lift.y, 0.0f);
    float lowest = 1e9f;
    for (const auto& [part, box] : stageCubes) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(zooCubes.count(part));
        const CellBox& z = zooCubes[part];
        EXPECT_EQ(z.color, box.color);
        lowest = std::min(lowest, z.lo.y);
        // The same box, or one reaching at most a cell further on one side.
        glm::vec3 grownLo = box.lo + lift - z.lo, grownHi = z.hi - (box.hi + lift);
        float grown = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GT(grownLo[axis], -1e-3f);
            EXPECT_GT(grownHi[axis], -1e-3f);
            grown += grownLo[axis] + grownHi[axis];
        }
        EXPECT_LT(grown, 1.0f + 1e-3f);
    }
    EXPECT_NEAR(lowest * 0.1f, 0.0f, 1e-4f) << "the feet are not on the root's origin";
}

std::vector<std::string> zooAnimalNames() {
    std::vector<std::string> names;
    for (const auto& [id, name] : ApplicationModel::AnimalNameDic) names.push_back(name);
    names.push_back("default");
    return names;
}

INSTANTIATE_TEST_SUITE_P(Each, ZooAnimalModels, ::testing::ValuesIn(zooAnimalNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
