#include "zoo/ZooCameraAutoFix.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

void ZooCameraAutoFix::Awake() {
    platform::Camera* camera = gameObject()->GetComponent<platform::Camera>();
    if (!camera) return;
    // The reference view's half height scaled by its aspect over the screen's: the view is always
    // devWidth wide, so every phone sees one enclosure across the screen.
    const float aspect = camera->Aspect();
    if (aspect <= 0.0f) return;
    AutoOrthographicSize = devWidth * 0.5f / aspect;
    camera->orthographicSize = AutoOrthographicSize;
}
