#include "services/MainCameraAutoFix.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/frame/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

float MainCameraAutoFix::FieldOfViewFor(int width, int height) {
    float ratio = float(std::max(height, 1)) / float(std::max(width, 1));
    if (ratio < TallScreenRatio) return NormalFieldOfView;
    // The vertical view that holds the model's width across this screen's width: below 60
    // degrees up to a height of about 2.06 widths, so only narrower screens are widened.
    float fitting = glm::degrees(2.0f * std::atan(ModelHalfWidthTangent * ratio));
    return std::clamp(fitting, TallFieldOfView, WidestFieldOfView);
}

void MainCameraAutoFix::Awake() {
    if (platform::Camera* camera = gameObject()->GetComponent<platform::Camera>())
        camera->fieldOfView = FieldOfViewFor(platform::Screen::width(), platform::Screen::height());
}
