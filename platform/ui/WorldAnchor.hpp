#pragma once
// An interface element that stands on a point of the 3D world: a label over a model, a display
// on a building. The element stays on the screen-space canvas (drawn crisp at the screen's own
// size, over the scene, hit by the interface ray cast like any element); every frame the engine
// moves it to where a camera sees the point.
//
//     auto* anchor = display->AddComponent<WorldAnchor>();   // display: an element under a canvas
//     anchor->SetTarget(enclosure->transform());             // the world point it stands on
//     anchor->worldOffset = {0.0f, 2.5f, 0.0f};              // 2.5 world units above it
//
// Once a frame, after tweens (so a camera moved by a tween this frame is already where it
// draws from) and before drawing (Engine.hpp, step 6), each anchor that is active and enabled
// puts its element's pivot at the screen pixel where `camera` sees the target's world position
// plus `worldOffset`. The anchor owns the element's x and y position: tween a child of the
// element, or its scale, to animate it; its z, rotation and scale are left alone. Whatever its
// parent (the canvas or any element below it), the pivot lands on that pixel, so the canvas's
// scale factor and the parents' moves are taken into account. An anchor without a target or a
// camera (unset or freed) leaves the element where it is. Anchors follow in the order they were
// made, so an anchor inside another anchored element should be made after it.
//
// A point at or behind the camera's plane (nothing of it can be seen) leaves the element where
// it was and marks it behind: the element and everything below it are then neither drawn nor
// hit by the interface ray cast. Its active flag is not touched, so the game's own showing and
// hiding of the element is never undone, and its behaviours and sequences go on running. A
// point in front but off the screen is placed there as any other (it then simply lies beyond
// the edge).
#include <glm/vec3.hpp>

#include "platform/render/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

class Transform;

class WorldAnchor : public Component {
public:
    WorldAnchor();
    ~WorldAnchor() override;

    // The camera that sees the point; unset: Camera::main() at each frame.
    ObjectRef<Camera> camera;
    // World units added to the target's world position, along the world's axes.
    glm::vec3 worldOffset{0.0f};

    // The transform whose world position the element stands on (nullptr: none).
    void SetTarget(Transform* target);
    Transform* Target() const;

    // Whether the last placing found the point at or behind the camera (see above); false until
    // the first placing and while there is no target or camera.
    bool IsBehindCamera() const { return behind_; }
    // Places the element now, as the frame does (for code that moved the camera after the
    // frame's step, and for tests).
    void Follow();

    // The frame's step: Follow on every active, enabled anchor, in the order made.
    static void FollowAll();
    // Whether `object`'s own enabled anchor keeps it out of drawing and hits (the interface's
    // draw list asks this of every element).
    static bool HidesObject(const GameObject* object);

private:
    void setBehind(bool behind);

    ObjectRef<GameObject> target_;
    bool behind_ = false;
};

}  // namespace platform
