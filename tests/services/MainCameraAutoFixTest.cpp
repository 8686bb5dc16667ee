#include <gtest/gtest.h>

#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "services/MainCameraAutoFix.hpp"

namespace {

using namespace platform;

TEST(MainCameraAutoFixTest, FiftyDegreesBelowHeightOverWidthOfOnePointNineThreeElseSixty) {
    const struct { int width, height; float fieldOfView; } cases[] = {
        {1080, 1920, 50.0f},   // 1.78
        {540, 960, 50.0f},
        {1000, 1929, 50.0f},   // just below
        {1000, 1930, 60.0f},   // exactly 1.93
        {1080, 2340, 60.0f},   // 2.17, a tall phone
        {1920, 1080, 50.0f},   // a landscape window
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainCameraAutoFix::FieldOfViewFor(c.width, c.height), c.fieldOfView) << c.width << "x" << c.height;
        // The camera on the same object is set when it is created.
        Screen::SetSize(c.width, c.height);
        GameObject* object = GameObject::Create("Main Camera");
        Camera* camera = object->AddComponent<Camera>();
        camera->fieldOfView = 30.0f;
        object->AddComponent<MainCameraAutoFix>();
        EXPECT_EQ(camera->fieldOfView, c.fieldOfView) << c.width << "x" << c.height;
        GameObject::Destroy(object);
    }
    // Without a camera there is nothing to fit.
    GameObject::Create("Bare")->AddComponent<MainCameraAutoFix>();
}

}  // namespace
