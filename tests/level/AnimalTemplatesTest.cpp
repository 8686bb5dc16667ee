// The committed animal templates and pictures, read as the game reads them: each must build a
// lattice a level can hold, in one piece, with its blocky model over every ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "level/AnimalLattice.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TemplateFile.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

using platform::GameObject;

// Every name of the animal table.
std::vector<std::string> animalNames() {
    std::vector<std::string> names;
    for (const auto& [id, name] : ApplicationModel::AnimalNameDic) names.push_back(name);
    return names;
}

// The same and the stand-in for a missing template.
std::vector<std::string> templateNames() {
    std::vector<std::string> names = animalNames();
    names.push_back("default");
    return names;
}

// The number of ball cells reached from the first one through face neighbours.
int connectedBalls(const level::AnimalLattice& lattice) {
    std::vector<char> seen(lattice.modelArray.size(), 0);
    std::queue<glm::ivec3> open;
    for (int x = 0; x < lattice.countX && open.empty(); ++x)
        for (int y = 0; y < lattice.countY && open.empty(); ++y)
            for (int z = 0; z < lattice.countZ && open.empty(); ++z)
                if (lattice.IsInModel(x, y, z)) {
                    open.push({x, y, z});
                    seen[lattice.CellIndex(x, y, z)] = 1;
                }
    int reached = 0;
    const glm::ivec3 steps[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    while (!open.empty()) {
        glm::ivec3 cell = open.front();
        open.pop();
        ++reached;
        for (glm::ivec3 step : steps) {
            glm::ivec3 next = cell + step;
            if (!lattice.IsInModel(next.x, next.y, next.z) || seen[lattice.CellIndex(next.x, next.y, next.z)]) continue;
            seen[lattice.CellIndex(next.x, next.y, next.z)] = 1;
            open.push(next);
        }
    }
    return reached;
}

class AnimalContent : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { platform::Engine::Reset(); }
    void TearDown() override { platform::Engine::Reset(); }
    std::unique_ptr<platform::ResourceLoader> resources = platform::CreateFolderResources(platform::DefaultContentRoot());
};
class AnimalTemplates : public AnimalContent {};
class AnimalPictures : public AnimalContent {};

TEST_P(AnimalTemplates, BuildALatticeALevelCanHoldCoveredByItsModel) {
    const std::string& name = GetParam();
    std::string error;
    platform::TemplateFactory factory =
        platform::LoadTemplateFile(*resources, "AnimalPrefabMine/" + name + "_model", &error);
    ASSERT_TRUE(factory) << error;
    GameObject* animal = platform::Instantiate(factory);
    ASSERT_NE(animal, nullptr);

    std::vector<level::LatticeBox> boxes;
    for (platform::BoxCollider* box : animal->GetComponents<platform::BoxCollider>()) boxes.push_back({box->center, box->size});
    ASSERT_FALSE(boxes.empty()) << "the lattice is built from the root's box colliders";
    platform::Transform* root = animal->transform();
    level::AnimalLattice lattice = level::BuildAnimalLattice(boxes, root->localScale);

    int longest = std::max({lattice.countX, lattice.countY, lattice.countZ});
    int shortest = std::min({lattice.countX, lattice.countY, lattice.countZ});
    EXPECT_GE(longest, 10);
    EXPECT_LE(longest, 30);
    EXPECT_GE(shortest, 6);
    int balls = lattice.BallCount();
    EXPECT_GE(balls, 300);
    EXPECT_LE(balls, 3000);
    EXPECT_EQ(connectedBalls(lattice), balls) << "the shell is one piece";

    // The balls are turned by the model's yaw alone: a pitch or roll would set the model
    // shown at the end apart from the balls it replaces.
    glm::vec3 euler = root->LocalEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);

    // The model takes the balls' place: every ball centre lies inside one of its cubes, and so
    // does the point halfway to each neighbouring ball, so the parts meet where their balls do
    // and no slit between them lets the far side show through.
    std::vector<platform::MeshRenderer*> cubes = animal->GetComponentsInChildren<platform::MeshRenderer>();
    ASSERT_FALSE(cubes.empty()) << "the blocky model is the template's children";
    auto covered = [&](glm::vec3 cell) {
        // Lattice units are the root's local units times 10 * its scale.
        glm::vec3 world = root->TransformPoint((lattice.orignPos + cell) / (10.0f * root->localScale));
        return std::any_of(cubes.begin(), cubes.end(), [&](platform::MeshRenderer* cube) {
            glm::vec3 p = cube->transform()->InverseTransformPoint(world);
            return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
        });
    };
    int uncovered = 0, slits = 0;
    std::string firstSlit;
    for (int x = 0; x < lattice.countX; ++x)
        for (int y = 0; y < lattice.countY; ++y)
            for (int z = 0; z < lattice.countZ; ++z) {
                if (!lattice.IsInModel(x, y, z)) continue;
                if (!covered(glm::vec3(x, y, z))) ++uncovered;
                for (glm::ivec3 step : {glm::ivec3(1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, 0, 1)}) {
                    glm::ivec3 next = glm::ivec3(x, y, z) + step;
                    if (!lattice.IsInModel(next.x, next.y, next.z)) continue;
                    if (covered(glm::vec3(x, y, z) + 0.5f * glm::vec3(step))) continue;
                    if (slits++ == 0)
                        firstSlit = std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + " and " +
                                    std::to_string(next.x) + "," + std::to_string(next.y) + "," + std::to_string(next.z);
                }
            }
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(slits, 0) << "no cube holds the point between the balls of cells " << firstSlit;
}

// The photo tool's pictures: opaque squares at the size the completion display shows them, the
// animal standing out from its background card.
TEST_P(AnimalPictures, ShowTheAnimalOverItsCard) {
    const std::string& name = GetParam();
    for (const char* state : {"_locked", "_unlocked"}) {
        std::string path = "AnimalCutMine/" + name + state;
        std::optional<std::string> bytes = resources->LoadBytes(path);
        ASSERT_TRUE(bytes.has_value()) << path;
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), int(bytes->size()),
                                                &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << path << " does not decode";
        EXPECT_EQ(width, 256) << path;
        EXPECT_EQ(height, 256) << path;
        EXPECT_EQ(channels, 3) << path << " has no alpha";
        auto difference = [&](int i, int j) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(pixels[i * 4 + c]) - int(pixels[j * 4 + c]));
            return d;
        };
        // The card is even from side to side (it fades from top to bottom and glows softly in
        // its middle): both ends of its top and bottom rows match, and the animal is what
        // stands out from the card's own edge in each row.
        EXPECT_LE(difference(0, width - 1), 6) << path;
        EXPECT_LE(difference((height - 1) * width, height * width - 1), 6) << path;
        int drawn = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) drawn += difference(y * width + x, y * width) > 48;
        EXPECT_GT(drawn, width * height / 10) << path;
        stbi_image_free(pixels);
    }
}

std::string rowName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
INSTANTIATE_TEST_SUITE_P(EveryAnimal, AnimalTemplates, ::testing::ValuesIn(templateNames()), rowName);
INSTANTIATE_TEST_SUITE_P(EveryAnimal, AnimalPictures, ::testing::ValuesIn(animalNames()), rowName);

}  // namespace
