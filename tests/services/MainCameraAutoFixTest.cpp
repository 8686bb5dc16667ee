#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "services/MainCameraAutoFix.hpp"

namespace {

using namespace platform;

// The tangent of half the horizontal view a screen of this shape gets.
float halfWidthTangent(int width, int height) {
    float fieldOfView = MainCameraAutoFix::FieldOfViewFor(width, height);
    return std::tan(glm::radians(fieldOfView * 0.5f)) * float(width) / float(height);
}

TEST(MainCameraAutoFixTest, FiftyDegreesBelowOnePointNineThreeSixtyAboveAndWiderWhereSixtyCutsTheModel) {
    const struct { int width, height; float fieldOfView; } cases[] = {
        {1080, 1920, 50.0f},   // 1.78
        {540, 960, 50.0f},
        {1000, 1929, 50.0f},   // just below
        {1000, 1930, 60.0f},   // exactly 1.93
        {1000, 2060, 60.0f},   // 2.06: 60 degrees just holds the model's width
        {1000, 2070, 60.19f},  // past it the view widens
        {1080, 2340, 62.49f},  // 2.17, a tall phone
        {1920, 1080, 50.0f},   // a landscape window
        {300, 1000, 86.05f},   // 3.33: widened until the model's width fits
        {500, 2000, 96.48f},   // 4
        {1, 16384, 160.0f},    // a sliver: the widest view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(MainCameraAutoFix::FieldOfViewFor(c.width, c.height), c.fieldOfView, 0.01f);
        if (c.fieldOfView > MainCameraAutoFix::TallFieldOfView && c.fieldOfView < MainCameraAutoFix::WidestFieldOfView)
            EXPECT_NEAR(halfWidthTangent(c.width, c.height), MainCameraAutoFix::ModelHalfWidthTangent, 1e-4f)
                << "holds exactly the model's width";
        else if (c.height * 1000 >= c.width * 1930 && c.fieldOfView < MainCameraAutoFix::WidestFieldOfView)
            EXPECT_GE(halfWidthTangent(c.width, c.height), MainCameraAutoFix::ModelHalfWidthTangent - 1e-4f);
        // The camera on the same object is set when it is created.
        Screen::SetSize(c.width, c.height);
        GameObject* object = GameObject::Create("Main Camera");
        Camera* camera = object->AddComponent<Camera>();
        camera->fieldOfView = 30.0f;
        object->AddComponent<MainCameraAutoFix>();
        EXPECT_FLOAT_EQ(camera->fieldOfView, MainCameraAutoFix::FieldOfViewFor(c.width, c.height));
        GameObject::Destroy(object);
    }
}

TEST(MainCameraAutoFixTest, WithoutACameraNothingIsFittedAndALaterCameraKeepsItsView) {
    Screen::SetSize(300, 1000);
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<MainCameraAutoFix>();
    EXPECT_EQ(bare->GetComponent<Camera>(), nullptr) << "the fit makes no camera of its own";
    // The fit runs once, when its object is created: a camera added afterwards is left alone.
    Camera* later = bare->AddComponent<Camera>();
    later->fieldOfView = 30.0f;
    EXPECT_EQ(later->fieldOfView, 30.0f);
}

// Every baked shape seen from the game camera (5.97 from the model's centre, swung round it to
// any side by the end motions; the ball 0.03 round) fits inside the width a tall screen holds,
// and the widest one nearly fills it.
TEST(MainCameraAutoFixTest, EveryShapeFromAnySideFitsTheWidthATallScreenHolds) {
    constexpr float kCameraDistance = 5.97f, kBallRadius = 0.03f;
    float widestOfAll = 0.0f;
    for (const char* shape : {"Mesh_Box_Hollow", "Mesh_Diam", "Mesh_HourGlass", "Mesh_Icosphere", "Mesh_Pyramid",
                              "Mesh_ReverseCube", "Mesh_Sphere", "Mesh_Star2"}) {
        SCOPED_TRACE(shape);
        std::ifstream in(std::string(BALL_ISLE_CONTENT_DIR) + "/shapes/" + shape + "_Model.json");
        nlohmann::json record = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
        ASSERT_TRUE(record.contains("verticeLst"));
        float widest = 0.0f;
        for (int degrees = 0; degrees < 360; degrees += 3) {
            const float c = std::cos(glm::radians(float(degrees))), s = std::sin(glm::radians(float(degrees)));
            for (const nlohmann::json& v : record["verticeLst"]) {
                float x = v[0].get<float>(), z = v[2].get<float>();
                float across = std::abs(c * x - s * z) + kBallRadius, depth = kCameraDistance - (s * x + c * z);
                widest = std::max(widest, across / depth);
            }
        }
        EXPECT_LT(widest, MainCameraAutoFix::ModelHalfWidthTangent);
        widestOfAll = std::max(widestOfAll, widest);
    }
    EXPECT_GT(widestOfAll, MainCameraAutoFix::ModelHalfWidthTangent - 0.01f) << "the fit holds no more than it must";
}

}  // namespace
