/*
 * Chooses between two fields of view from the screen's proportions, once, when the object wakes.
 */
#include "services/MainCameraAutoFix.hpp"

#include <algorithm>

#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

float MainCameraAutoFix::FieldOfViewFor(int width, int height) {
    // A width of 0 counts as 1, avoiding a division by zero; 1080 x 2400 gives about 2.22, so 60
    // degrees.
    float ratio = float(height) / float(std::max(width, 1));
    return ratio < TallScreenRatio ? NormalFieldOfView : TallFieldOfView;
}

void MainCameraAutoFix::Awake() {
    if (platform::Camera* camera = gameObject()->GetComponent<platform::Camera>())
        camera->fieldOfView = FieldOfViewFor(platform::Screen::width(), platform::Screen::height());
}
