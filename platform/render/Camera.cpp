/*
 * Keeps a process-wide list of cameras and converts points between world, viewport and target
 * pixels. PixelRect turns the viewport fractions into pixels, Aspect follows from it unless
 * overridden, and both the projection and the way back to world space use Aspect, so the two
 * directions agree. Constructors and destructors maintain the list; main() and AllCameras() filter
 * it anew at each call.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

namespace {

// Every camera that exists, in the order made.
std::vector<Camera*>& cameras() {
    // Never freed: objects still alive when the process ends leave it in their destructors.
    static auto* all = new std::vector<Camera*>();
    return *all;
}

}  // namespace

Camera::Camera() { cameras().push_back(this); }

Camera::~Camera() { std::erase(cameras(), this); }

void Camera::SetTargetTexture(RenderTexture* texture, int width, int height) {
    targetTexture_ = texture;
    targetSize_ = texture ? glm::ivec2(std::max(1, width), std::max(1, height)) : glm::ivec2(0);
}

glm::ivec2 Camera::TargetSize() const {
    if (targetTexture_) return targetSize_;
    return {Screen::width(), Screen::height()};
}

glm::vec4 Camera::PixelRect() const {
    glm::vec2 size = TargetSize();
    // Clamp the viewport to the target, as a viewport partly off the target shows only its inside.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    // With rect.x -0.25 and width 0.5, the edges clamp to 0 and 0.25, so an 800 pixel wide target
    // shows 200 pixels from its left edge.
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::Aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    glm::vec4 px = PixelRect();
    // An empty viewport gives 1, which keeps the projection free of a division by zero.
    return px.w > 0.0f && px.z > 0.0f ? px.z / px.w : 1.0f;
}

void Camera::SetAspect(float aspect) { aspectOverride_ = aspect > 0.0f ? aspect : 0.0f; }

void Camera::ResetAspect() { aspectOverride_ = 0.0f; }

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    // Keep the planes apart so the matrix stays invertible whatever the fields say.
    float nearP = std::max(nearClipPlane, 1e-5f);
    float farP = std::max(farClipPlane, nearP + 1e-4f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearP, farP);
    }
    // At 0 degrees the tangent is zero and towards 180 it grows without bound.
    // ViewportToWorldPoint clamps to the same range, and the two must match.
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearP, farP);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is the distance in front of the camera, so it is zero for a point level
    // with the camera. Behind it w is negative and x and y come out mirrored; z tells the caller.
    float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 px = PixelRect();
    return {px.x + v.x * px.z, px.y + v.y * px.w, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    float distance = viewport.z;
    // Half the view height at that distance: 60 degrees at 10 units gives 10 * tan(30) = 5.77. An
    // orthographic view is equally high at every distance.
    float halfH = orthographic ? orthographicSize
                               : distance * std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    float halfW = halfH * Aspect();
    glm::vec3 local{ndcX * halfW, ndcY * halfH, -distance};
    const Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec4 px = PixelRect();
    float vx = px.z > 0.0f ? (screen.x - px.x) / px.z : 0.5f;
    float vy = px.w > 0.0f ? (screen.y - px.y) / px.w : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    // The lower bound matters: with a near plane of 0 the origin would be the camera's own
    // position, leaving the perspective ray below no direction.
    glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, std::max(nearClipPlane, 1e-5f)});
    if (orthographic) return Ray(origin, transform()->Forward());
    return Ray(origin, origin - transform()->Position());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->isMainCamera) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> live;
    for (Camera* c : cameras())
        if (c->IsActiveAndEnabled()) live.push_back(c);
    // Stable, so cameras of equal depth keep the order of the list.
    std::stable_sort(live.begin(), live.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return live;
}

}  // namespace platform
