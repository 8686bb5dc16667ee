// The zoo's walking animals and effects in a headless scene: each zoo's animal built from its
// template stands on its feet facing -x with its three states; walking steps its legs, the
// flourish hops once, a change of state eases from the pose the animal stands in; the effects
// burst once each time they are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/headless/MemoryResources.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/zoo/ZooAnimals.hpp"
#include "scenes/zoo/ZooEffects.hpp"

namespace {

using platform::GameObject;
using platform::Transform;

// The world box round every cube under `object`.
struct Bounds {
    // The corners start inside out, so the first point taken in replaces both of them. A box that
    // takes in no point stays inside out, and its Centre comes to zero.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    glm::vec3 Centre() const { return (lo + hi) * 0.5f; }
};
// Grows one box over the cubes found under the object and the object itself. The box is in world
// space and read from the transforms as they stand, so it must be taken again after each frame
// that moves a part.
Bounds boundsOf(const Transform* object) {
    Bounds b;
    for (platform::MeshRenderer* cube : object->GetGameObject()->GetComponentsInChildren<platform::MeshRenderer>())
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the sign on x, y and z: i = 5, binary 101, is the
            // corner (0.5, -0.5, 0.5). Each corner goes through the cube's own transform, so a
            // turned or stretched cube is measured where its corners really stand.
            glm::vec3 p = cube->transform()->TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
    return b;
}

float degreesBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The limb pivots of an animal ("swing_...", "lift_...", "flap_...").
std::vector<Transform*> limbsOf(GameObject* animal) {
    std::vector<Transform*> limbs;
    // Only direct children of the body are looked at, in child order, and the walking test relies
    // on that order for its left and right pair. Without a body the list comes back empty.
    Transform* body = animal->transform()->Find("model/body");
    for (int i = 0; body && i < body->ChildCount(); ++i) {
        const std::string& name = body->GetChild(i)->GetGameObject()->Name();
        if (name.starts_with("swing_") || name.starts_with("lift_") || name.starts_with("flap_"))
            limbs.push_back(body->GetChild(i));
    }
    return limbs;
}

// Each test gets a headless world with one bare scene, so what stands in it is what the test
// builds. SetUp boots it with the default options; a test that needs other resources calls boot
// again.
class ZooAnimalWorld : public ::testing::Test {
protected:
    void SetUp() override { boot({}); }

    void boot(platform::HarnessOptions options) {
        // The old harness has to be gone before the new one is made. Assignment alone would
        // construct the new one first and destroy the old one after it.
        harness.reset();
        harness = std::make_unique<platform::SceneHarness>(options);
        platform::SceneManager::RegisterScene("Zoo", [](platform::Scene&) {});
        ASSERT_TRUE(harness->Boot("Zoo"));
    }

    GameObject* build(int zooIndex) { return platform::Instantiate(scenes::ZooAnimalTemplate(zooIndex)); }

    std::unique_ptr<platform::SceneHarness> harness;
};

std::string expectedName(int zooIndex) {
    std::string name = ApplicationModel::GetAnimalNameByIndex(zooIndex);
    return name.empty() ? "default" : name;
}

TEST_F(ZooAnimalWorld, EveryZooHousesItsAnimalOnItsFeetFacingMinusXWithItsThreeStates) {
    // The two outside indices sit right at the table's edges: -1 just below it and size() just
    // past its last entry.
    std::vector<int> zoos = {-1, int(ApplicationModel::AnimalIdLst.size())};  // outside the table: the stand-in
    for (int zoo = 0; zoo < int(ApplicationModel::AnimalIdLst.size()); ++zoo) zoos.push_back(zoo);
    for (int zoo : zoos) {
        SCOPED_TRACE("zoo " + std::to_string(zoo));
        EXPECT_EQ(scenes::ZooAnimalTemplatePath(zoo), "ZooPrefabMine/animal_" + expectedName(zoo));
        GameObject* animal = build(zoo);
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->Name(), "animal_" + expectedName(zoo));
        // The zoo turns the root: it must carry no turn of its own.
        EXPECT_LT(degreesBetween(animal->transform()->localRotation, glm::quat(1, 0, 0, 0)), 1e-3f);
        EXPECT_TRUE(animal->GetComponentsInChildren<platform::BoxCollider>(true).empty()) << "taps must reach the enclosure";

        auto* controller = animal->GetComponent<platform::AnimalController>();
        ASSERT_NE(controller, nullptr);
        for (const char* state : {scenes::kZooAnimalIdleState, scenes::kZooAnimalWalkState, scenes::kZooAnimalFlourishState})
            EXPECT_TRUE(controller->HasState(state)) << state;
        EXPECT_EQ(controller->CurrentState(), scenes::kZooAnimalIdleState);

        // No frame has run since the build, so this measures the pose the template itself gives,
        // before the idle state has moved anything.
        Bounds rest = boundsOf(animal->transform());
        EXPECT_NEAR(rest.lo.y, 0.0f, 1e-3f) << "the feet stand on the origin";
        EXPECT_GT(rest.hi.y, 1.2f);
        EXPECT_LT(rest.hi.y, 3.2f);
        // The face looks along -x: the head stands at the -x end, the tail at the +x end,
        // both on the middle line.
        Transform* head = animal->transform()->Find("model/body/head");
        Transform* tail = animal->transform()->Find("model/body/tail");
        ASSERT_TRUE(head && tail);
        // The centres come from the cubes' boxes and not from the pivots, so they tell where the
        // visible head and tail are.
        glm::vec3 headAt = boundsOf(head).Centre(), tailAt = boundsOf(tail).Centre();
        EXPECT_LT(headAt.x, tailAt.x - 0.3f);
        EXPECT_NEAR(headAt.z, 0.0f, 0.05f);
        EXPECT_NEAR(tailAt.z, 0.0f, 0.1f);
        // The walking test indexes the first two limbs and takes the largest angle of the list, so
        // an animal needs at least two.
        EXPECT_GE(limbsOf(animal).size(), 2u);

        // Idle: the head looks about, the legs stay put, the feet stay on the ground.
        float headTurn = 0.0f, limbTurn = 0.0f, lowest = 1e9f, highest = -1e9f;
        for (int frame = 0; frame < 240; ++frame) {
            harness->RunFrames(1);
            headTurn = std::max(headTurn, degreesBetween(head->localRotation, glm::quat(1, 0, 0, 0)));
            for (Transform* limb : limbsOf(animal))
                limbTurn = std::max(limbTurn, degreesBetween(limb->localRotation, glm::quat(1, 0, 0, 0)));
            Bounds now = boundsOf(animal->transform());
            // Both extremes follow the lowest point of the animal, not its top: lowest catches
            // feet sinking below the ground and highest catches feet leaving it.
            lowest = std::min(lowest, now.lo.y);
            highest = std::max(highest, now.lo.y);
        }
        EXPECT_GT(headTurn, 15.0f);
        EXPECT_LT(limbTurn, 0.5f);
        EXPECT_NEAR(lowest, 0.0f, 1e-3f);
        EXPECT_NEAR(highest, 0.0f, 1e-3f);
        // The world is not booted again between zoos, so the animal is switched off before the
        // next one is built in the same place.
        animal->SetActive(false);
    }
}

TEST_F(ZooAnimalWorld, WalkingStepsTheLegsAndBobsTheBody) {
    for (int zoo = 0; zoo < int(ApplicationModel::AnimalIdLst.size()); ++zoo) {
        std::string name = expectedName(zoo);
        SCOPED_TRACE(name);
        GameObject* animal = build(zoo);
        ASSERT_NE(animal, nullptr);
        harness->RunFrames(1);
        ASSERT_TRUE(animal->GetComponent<platform::AnimalController>()->Play(scenes::kZooAnimalWalkState));
        std::vector<Transform*> limbs = limbsOf(animal);
        Transform* body = animal->transform()->Find("model/body");
        ASSERT_TRUE(body);
        float swing = 0.0f, bodyLow = 1e9f, bodyHigh = -1e9f;
        for (int frame = 0; frame < 90; ++frame) {
            harness->RunFrames(1);
            std::vector<float> angles;
            for (Transform* limb : limbs) angles.push_back(degreesBetween(limb->localRotation, glm::quat(1, 0, 0, 0)));
            // The largest angle over the limbs is kept, so one limb swinging past 15 degrees is
            // enough here; whether two of them alternate is checked further down.
            swing = std::max(swing, *std::max_element(angles.begin(), angles.end()));
            float y = body->Position().y;
            bodyLow = std::min(bodyLow, y);
            bodyHigh = std::max(bodyHigh, y);
        }
        EXPECT_GT(swing, 15.0f) << "the legs do not swing";
        EXPECT_GT(bodyHigh - bodyLow, 0.03f) << "the body does not bob";
        // These two are excused from the left and right check below. An animal with any other name
        // is expected to step in turn, so a new one that moves its limbs together has to be added
        // here.
        bool hops = name == "rabbit" || name == "seals";
        if (!hops) {
            // Left and right step in turn (the first two limbs are a left and a right one).
            float turned = 0.0f;
            for (int frame = 0; frame < 60; ++frame) {
                harness->RunFrames(1);
                // The two limbs are compared with each other, not with their rest. Moving as one
                // they stay near 0 degrees apart however far they swing, while one at +10 and the
                // other at -10 about the same axis are 20 apart.
                turned = std::max(turned, degreesBetween(limbs[0]->localRotation, limbs[1]->localRotation));
            }
            EXPECT_GT(turned, 15.0f) << "left and right move as one";
        }
        animal->SetActive(false);
    }
}

TEST_F(ZooAnimalWorld, TheFlourishHopsOnceThenTheAnimalIdlesAgain) {
    GameObject* animal = build(1);
    ASSERT_NE(animal, nullptr);
    auto* controller = animal->GetComponent<platform::AnimalController>();
    harness->RunFrames(1);
    ASSERT_TRUE(controller->Play(scenes::kZooAnimalFlourishState));
    float highest = 0.0f;
    int frames = 0;
    // 60 * 3 - 6 is 174 frames, or 2.9 seconds at sixty a second, and the flourish must hold
    // through each of them. The 0.3 seconds run afterwards reach 3.2, by which time idle must be
    // back.
    for (; frames < 60 * 3 - 6; ++frames) {
        harness->RunFrames(1);
        // The lowest point of the whole animal is tracked, so it rises only when every foot is off
        // the ground at once.
        highest = std::max(highest, boundsOf(animal->transform()).lo.y);
        ASSERT_EQ(controller->CurrentState(), scenes::kZooAnimalFlourishState) << "after " << frames << " frames";
    }
    EXPECT_GT(highest, 0.25f) << "the feet never leave the ground";
    harness->RunSeconds(0.3);
    EXPECT_EQ(controller->CurrentState(), scenes::kZooAnimalIdleState);
    EXPECT_NEAR(boundsOf(animal->transform()).lo.y, 0.0f, 1e-3f);
}

TEST_F(ZooAnimalWorld, AChangeOfStateEasesFromThePoseTheAnimalStandsIn) {
    GameObject* animal = build(0);
    ASSERT_NE(animal, nullptr);
    auto* controller = animal->GetComponent<platform::AnimalController>();
    harness->RunFrames(1);
    Transform* arm = animal->transform()->Find("model/body/swing_arm_l");
    ASSERT_NE(arm, nullptr);
    controller->Play(scenes::kZooAnimalWalkState);
    // A quarter step in: the arm far out.
    harness->RunFrames(8);
    glm::quat out = arm->localRotation;
    // The later checks mean something only if the arm is far from its rest now; from a small angle
    // even a snap would stay within the 5 degrees allowed.
    ASSERT_GT(degreesBetween(out, glm::quat(1, 0, 0, 0)), 15.0f);
    controller->Play(scenes::kZooAnimalIdleState);
    harness->RunFrames(1);
    // One frame after the change the arm must still be near where it was. A snap to rest would put
    // it more than 15 degrees away, by the check above.
    EXPECT_LT(degreesBetween(arm->localRotation, out), 5.0f) << "the arm snaps to its rest";
    harness->RunSeconds(0.3);
    EXPECT_LT(degreesBetween(arm->localRotation, glm::quat(1, 0, 0, 0)), 0.5f) << "the arm does not come to rest";
}

TEST_F(ZooAnimalWorld, AMissingModelBuildsTheStandInAndNoStandInBuildsNothing) {
    std::ifstream file(std::filesystem::path(BALL_ISLE_CONTENT_DIR) / "ZooPrefabMine" / "animal_default.json");
    std::string standIn((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(standIn.empty());
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* built;  // "" for nothing
    } cases[] = {{"the monkey's model missing", {{"ZooPrefabMine/animal_default", standIn}}, "animal_default"},
                 {"the monkey's model damaged",
                  {{"ZooPrefabMine/animal_monkey", "{\"name\":"}, {"ZooPrefabMine/animal_default", standIn}},
                  "animal_default"},
                 {"no models at all", {}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::HarnessOptions options;
        options.resources = platform::CreateMemoryResources(c.files);
        boot(options);
        GameObject* animal = build(0);
        if (!*c.built) {
            EXPECT_EQ(animal, nullptr);
            continue;
        }
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->Name(), c.built);
        auto* controller = animal->GetComponent<platform::AnimalController>();
        ASSERT_NE(controller, nullptr);
        harness->RunFrames(1);
        EXPECT_TRUE(controller->Play(scenes::kZooAnimalWalkState));
    }
}

TEST_F(ZooAnimalWorld, EffectsBurstOnceEachTimeTheyAreShown) {
    using Builder = GameObject* (*)(GameObject*);
    struct Case {
        const char* what;
        Builder build;
    } cases[] = {{"zoo level-up", scenes::BuildZooLevelUpEffect},
                 {"animal level-up", scenes::BuildAnimalLevelUpEffect},
                 {"sign board", scenes::BuildPaiziEffect}};
    GameObject* enclosure = GameObject::Create("Zoo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* effect = c.build(enclosure);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform()->Parent(), enclosure->transform());
        // The effect is still hidden at this point, so inactive objects have to be included for
        // its bursts to be found.
        std::vector<platform::ParticleBurst*> bursts = effect->GetComponentsInChildren<platform::ParticleBurst>(true);
        ASSERT_GE(bursts.size(), 2u);
        float seconds = scenes::ZooEffectSeconds(*effect);
        EXPECT_GT(seconds, 0.3f);
        EXPECT_LT(seconds, 2.0f);
        // Counts afresh at each call, so the same list of bursts can be asked before, during and
        // after a showing.
        auto playing = [&] {
            return std::count_if(bursts.begin(), bursts.end(), [](platform::ParticleBurst* b) { return b->IsPlaying(); });
        };
        // Built hidden: nothing plays at the scene's start.
        EXPECT_FALSE(effect->ActiveInHierarchy());
        harness->RunFrames(2);
        EXPECT_EQ(playing(), 0);

        effect->SetActive(true);
        // No frame runs between showing the effect and this count, so the bursts have to start
        // within the activation itself.
        EXPECT_EQ(playing(), long(bursts.size()));
        harness->RunSeconds(seconds + 0.1);
        EXPECT_EQ(playing(), 0) << "still bursting after its time";
        EXPECT_TRUE(effect->ActiveInHierarchy());
        harness->RunSeconds(1.0);
        EXPECT_EQ(playing(), 0) << "it plays once, not again while shown";

        // Shown again, from the start; and again while it still bursts.
        for (int round = 0; round < 2; ++round) {
            // The first round restarts bursts that have finished. The second comes 0.2 seconds
            // into a showing that lasts more than 0.3, so it interrupts them.
            effect->SetActive(false);
            effect->SetActive(true);
            EXPECT_EQ(playing(), long(bursts.size()));
            // A burst that merely carried on would read about 0.2 seconds in the second round;
            // near zero shows that it began again.
            for (platform::ParticleBurst* b : bursts) EXPECT_LT(b->Elapsed(), 1e-4f);
            harness->RunSeconds(0.2);
        }
    }
}

}  // namespace
