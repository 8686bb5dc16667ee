#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using namespace platform;

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        ballLayer = Layers::AddLayer("ball");
        ballMask = Layers::GetMask("ball");
    }

    Camera* makeCamera(bool orthographic) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->localPosition = {0, 0, 10};
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        cam->orthographicSize = 5.0f;
        return cam;
    }
    SphereCollider* sphereAt(const char* name, glm::vec3 position, float radius, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->localPosition = position;
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }

    int ballLayer = -1;
    int ballMask = 0;
};

struct ColliderCase {
    const char* name;
    // Puts a collider on `target` (placed by the test) and may add a holder above it.
    std::function<void(GameObject* target)> build;
    float frontZ;  // world z of the surface the view ray meets, relative to the target's centre
};

const ColliderCase kColliderCases[] = {
    {"sphere", [](GameObject* t) { t->AddComponent<SphereCollider>()->radius = 0.75f; }, 0.75f},
    {"sphere under a holder scaled 2",
     [](GameObject* t) {
         GameObject* holder = GameObject::Create("Holder");
         holder->transform()->localPosition = t->transform()->localPosition;
         holder->transform()->localScale = glm::vec3(2.0f);
         t->transform()->SetParent(holder->transform(), false);
         t->transform()->localPosition = glm::vec3(0.0f);
         t->AddComponent<SphereCollider>()->radius = 0.5f;
     },
     1.0f},
    {"box", [](GameObject* t) { t->AddComponent<BoxCollider>()->size = {1, 1, 3}; }, 1.5f},
    // Turned 60 degrees about y and stretched along x: the view ray leaves through the local z face
    // at s = 1 (unturned it would be 0.5, unstretched 0.577).
    {"turned and stretched box",
     [](GameObject* t) {
         t->transform()->localRotation = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0));
         t->transform()->localScale = {2, 1, 1};
         t->AddComponent<BoxCollider>();
     },
     1.0f},
    {"box with an offset centre",
     [](GameObject* t) {
         auto* b = t->AddComponent<BoxCollider>();
         b->center = {0, 0, 0.25f};
     },
     0.75f},
    {"mesh",
     [](GameObject* t) {
         t->transform()->localScale = {1, 1, 2};
         t->AddComponent<MeshCollider>()->sharedMesh = Mesh::CreateBox();
     },
     1.0f},
    {"icosphere mesh: the vertex faces the camera",
     [](GameObject* t) {
         // Turned so that the vertex (0, 1, t) normalised lies on +z: the surface is at the radius.
         glm::vec3 v = glm::normalize(glm::vec3(0, 1, (1.0f + std::sqrt(5.0f)) * 0.5f));
         t->transform()->localRotation = glm::rotation(v, glm::vec3(0, 0, 1));
         t->AddComponent<MeshCollider>()->sharedMesh = Mesh::CreateIcosphere(0.8f, 0);
     },
     0.8f},
    {"capsule along z", [](GameObject* t) {
         auto* c = t->AddComponent<CapsuleCollider>();
         c->direction = 2;
         c->height = 3.0f;
         c->radius = 0.5f;
     },
     1.5f},
    {"capsule along y, scaled 2 across", [](GameObject* t) {
         t->transform()->localScale = {2, 1, 1};
         t->AddComponent<CapsuleCollider>();  // radius 0.5 becomes 1; the view ray meets its side
     },
     1.0f},
};

// A ray through the target's screen point hits it (nearest, masked layer only) and nothing
// past the distance, under both kinds of camera.
TEST_F(PhysicsScene, RayThroughScreenPointHitsNearestColliderOfTheMaskedLayer) {
    for (bool orthographic : {false, true}) {
        for (const ColliderCase& c : kColliderCases) {
            SCOPED_TRACE(std::string(c.name) + (orthographic ? " / orthographic" : " / perspective"));
            Engine::Reset();
            Screen::SetSize(1080, 1920);
            ballLayer = Layers::AddLayer("ball");
            ballMask = Layers::GetMask("ball");
            Camera* cam = makeCamera(orthographic);
            // Off the axis for parallel rays, on it for perspective ones (so the ray is along -z).
            glm::vec3 centre = orthographic ? glm::vec3(1.5f, -2.0f, 0.0f) : glm::vec3(0.0f);
            GameObject* target = GameObject::Create("Target");
            target->transform()->localPosition = centre;
            c.build(target);
            target->SetLayerRecursively(ballLayer);
            target->SetLayer(ballLayer);
            // A nearer collider on another layer, and a farther one on the ball layer.
            sphereAt("Blocker", centre + glm::vec3(0, 0, 5), 1.0f, 0);
            sphereAt("Behind", centre + glm::vec3(0, 0, -4), 1.0f, ballLayer);

            glm::vec3 screen = cam->WorldToScreenPoint(centre);
            Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
            EXPECT_EQ(hit.gameObject(), target);
            EXPECT_EQ(hit.collider->gameObject(), target);
            glm::vec3 expected = centre + glm::vec3(0, 0, c.frontZ);
            EXPECT_TRUE(VectorNear(hit.point, expected, 2e-3f));
            EXPECT_NEAR(hit.distance, glm::length(expected - ray.origin), 2e-3f);
            EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
            EXPECT_LT(glm::dot(hit.normal, ray.direction), 0.0f);  // faces the ray

            // Just short of the surface: nothing; every layer: the blocker in front.
            RaycastHit none;
            EXPECT_FALSE(Physics::Raycast(ray, none, hit.distance - 0.01f, ballMask));
            RaycastHit any;
            ASSERT_TRUE(Physics::Raycast(ray, any, 100.0f, Layers::Everything));
            EXPECT_EQ(any.gameObject()->Name(), "Blocker");
        }
    }
}

TEST_F(PhysicsScene, InactiveObjectsAndDisabledCollidersAreNotHit) {
    makeCamera(false);
    SphereCollider* front = sphereAt("Front", {0, 0, 2}, 0.5f, ballLayer);
    sphereAt("Back", {0, 0, -2}, 0.5f, ballLayer);
    Ray ray({0, 0, 10}, {0, 0, -1});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
    EXPECT_EQ(hit.gameObject()->Name(), "Front");

    front->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
    EXPECT_EQ(hit.gameObject()->Name(), "Back");

    // Active itself, but under an inactive holder.
    front->gameObject()->SetActive(true);
    GameObject* holder = GameObject::Create("Holder");
    front->transform()->SetParent(holder->transform(), true);
    holder->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
    EXPECT_EQ(hit.gameObject()->Name(), "Back");

    holder->SetActive(true);
    front->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
    EXPECT_EQ(hit.gameObject()->Name(), "Back");

    // A destroyed collider leaves the registry once freed.
    GameObject::Destroy(front->gameObject());
    Engine::Tick(1.0f / 60.0f);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
    EXPECT_EQ(hit.gameObject()->Name(), "Back");
    EXPECT_EQ(Physics::RaycastAll(ray, 100.0f, ballMask).size(), 1u);
}

TEST_F(PhysicsScene, RaycastAllIsNearestFirstAndAZeroScaleObjectIsNeverHit) {
    sphereAt("Far", {0, 0, -3}, 0.5f, ballLayer);
    sphereAt("Near", {0, 0, 3}, 0.5f, ballLayer);
    sphereAt("Middle", {0, 0, 0}, 0.5f, ballLayer);
    GameObject* flat = GameObject::Create("Flat");
    flat->SetLayer(ballLayer);
    flat->transform()->localPosition = {0, 0, 1};
    flat->transform()->localScale = {1, 0, 1};
    flat->AddComponent<BoxCollider>();
    Ray ray({0, 0, 10}, {0, 0, -3});  // the length of the direction does not change distances
    auto hits = Physics::RaycastAll(ray, 100.0f, ballMask);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->Name(), "Near");
    EXPECT_EQ(hits[1].gameObject()->Name(), "Middle");
    EXPECT_EQ(hits[2].gameObject()->Name(), "Far");
    EXPECT_NEAR(hits[0].distance, 6.5f, 1e-4f);
}

// Equally near hits: the collider whose object was made first wins, whatever was freed before.
// Freeing reorders the collider registry and lets new objects reuse freed memory, so each case
// frees and remakes objects before the cast. "A", "B", "C" sit at one spot (tied); "x", "y"
// are off the ray; "-NAME" frees NAME (at the end of a frame).
struct TieCase {
    const char* name;
    std::vector<const char*> steps;
    std::vector<const char*> expectedOrder;  // RaycastAll's tied hits; the first is Raycast's
};

TEST_F(PhysicsScene, EquallyNearHitsGoToTheObjectMadeFirst) {
    const TieCase cases[] = {
        {"two tied", {"A", "B"}, {"A", "B"}},
        {"colliders made between them freed", {"x", "A", "y", "B", "-x", "-y"}, {"A", "B"}},
        {"the last made freed and made again", {"A", "B", "x", "-B", "-x", "B"}, {"A", "B"}},
        {"the first made freed and made again", {"A", "B", "-A", "A"}, {"B", "A"}},
        {"freed and remade in between", {"A", "x", "B", "-A", "-x", "C", "A"}, {"B", "C", "A"}},
    };
    const Ray ray({0, 0, 10}, {0, 0, -1});
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        ballLayer = Layers::AddLayer("ball");
        ballMask = Layers::GetMask("ball");
        std::map<std::string, GameObject*> made;
        for (std::string step : c.steps) {
            if (step[0] == '-') {
                GameObject::Destroy(made.at(step.substr(1)));
                made.erase(step.substr(1));
                Engine::Tick(1.0f / 60.0f);
            } else {
                const bool offRay = std::islower(static_cast<unsigned char>(step[0])) != 0;
                made[step] = sphereAt(step.c_str(), offRay ? glm::vec3(5, 0, 0) : glm::vec3(0), 0.5f, ballLayer)
                                 ->gameObject();
            }
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ballMask));
        EXPECT_EQ(hit.gameObject()->Name(), c.expectedOrder[0]);
        std::vector<std::string> order;
        for (const RaycastHit& h : Physics::RaycastAll(ray, 100.0f, ballMask)) order.push_back(h.gameObject()->Name());
        EXPECT_EQ(order, std::vector<std::string>(c.expectedOrder.begin(), c.expectedOrder.end()));
    }

    // Two colliders on one object: the one added first.
    Engine::Reset();
    GameObject* both = GameObject::Create("Both");
    auto* first = both->AddComponent<BoxCollider>();
    GameObject* spare = GameObject::Create("Spare");
    spare->AddComponent<BoxCollider>();
    auto* second = both->AddComponent<BoxCollider>();
    GameObject::Destroy(spare);
    Engine::Tick(1.0f / 60.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, first);
    const auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, second);
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;   // degrees
    glm::vec4 viewport;
    glm::vec3 inView;        // the point, in camera space (-z is in front)
};

// World point to screen and back, and the ray through that screen point passes through it.
TEST_F(PhysicsScene, WorldToScreenAndScreenToRayRoundTrip) {
    const ProjectionCase cases[] = {
        {"perspective, level camera", false, {0, 0.31f, -5.97f}, {0, 180, 0}, {0, 0, 1, 1}, {0.4f, -0.3f, -6.5f}},
        {"perspective, pitched and turned", false, {0, 5.8f, -10}, {-30, 200, 0}, {0, 0, 1, 1}, {1, 0.5f, -9}},
        {"perspective, half viewport", false, {2, 1, 8}, {0, 0, 10}, {0.5f, 0.25f, 0.5f, 0.5f}, {-1.5f, 1, -20}},
        {"orthographic", true, {0, 10, 0}, {-90, 0, 0}, {0, 0, 1, 1}, {2, 0, -3}},
        {"orthographic, turned", true, {3, 4, 12}, {10, -30, 5}, {0, 0, 1, 1}, {-2.5f, 4, -0.5f}},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->localPosition = c.cameraPosition;
        go->transform()->SetLocalEulerAngles(c.cameraEuler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = c.orthographic;
        cam->rect = c.viewport;
        const glm::vec3 world = go->transform()->TransformPoint(c.inView);

        glm::vec3 screen = cam->WorldToScreenPoint(world);
        glm::vec4 px = cam->PixelRect();
        EXPECT_GE(screen.x, px.x);
        EXPECT_LE(screen.x, px.x + px.z);
        EXPECT_GE(screen.y, px.y);
        EXPECT_LE(screen.y, px.y + px.w);
        float depth = glm::dot(world - c.cameraPosition, go->transform()->Forward());
        EXPECT_NEAR(screen.z, depth, 1e-3f);
        glm::vec3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);

        Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        glm::vec3 toPoint = world - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f, 1e-3f);
        if (c.orthographic) {
            EXPECT_NEAR(glm::dot(ray.direction, go->transform()->Forward()), 1.0f, 1e-5f);
        }
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - c.cameraPosition, go->transform()->Forward()), cam->nearClipPlane, 1e-4f);
        go->SetActive(false);
    }
}

TEST_F(PhysicsScene, FrustumEdgesLandOnTheScreenEdges) {
    Camera* persp = makeCamera(false);  // at z = 10, fov 60, 1080 x 1920
    float d = 4.0f;
    float half = d * std::tan(glm::radians(30.0f));
    glm::vec3 top = persp->WorldToScreenPoint({0, half, 10 - d});
    EXPECT_NEAR(top.x, 540.0f, 1e-2f);
    EXPECT_NEAR(top.y, 1920.0f, 1e-2f);
    glm::vec3 right = persp->WorldToScreenPoint({half * 1080.0f / 1920.0f, 0, 10 - d});
    EXPECT_NEAR(right.x, 1080.0f, 1e-2f);
    EXPECT_NEAR(persp->WorldToScreenPoint({0, 0, 11}).z, -1.0f, 1e-5f);  // behind the camera

    persp->orthographic = true;  // half height 5 world units, whatever the distance
    glm::vec3 corner = persp->WorldToScreenPoint({-5 * 1080.0f / 1920.0f, -5, -50});
    EXPECT_NEAR(corner.x, 0.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-2f);

    // A render texture target: aspect 1 and pixels of the texture.
    persp->SetTargetTexture(reinterpret_cast<RenderTexture*>(this), 1024, 1024);
    EXPECT_FLOAT_EQ(persp->Aspect(), 1.0f);
    EXPECT_NEAR(persp->WorldToScreenPoint({5, 5, 0}).x, 1024.0f, 1e-2f);
}

TEST_F(PhysicsScene, MainCameraIsTheTaggedOneElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera(false);
    Camera* second = makeCamera(true);
    first->depth = 2;
    EXPECT_EQ(Camera::main(), first);
    second->isMainCamera = true;
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetActive(true);
    auto order = Camera::AllCameras();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], second);  // depth 0 before depth 2
}

}  // namespace
