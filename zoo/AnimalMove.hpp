#pragma once
// One animal slot of an enclosure: the animal turns and waits 5 to 10 s, then walks the slot's
// path at its speed (or plays one or two idle animations of 3 s when it never walks), forever.
// The animal's front is its local -x (kFront): every turn towards a direction uses it.
//
// Set up with the scene on the slot's object; the enclosure gives it its animal.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class AnimalController;
class GameObject;
}  // namespace platform

class AnimalMove : public platform::Behaviour {
public:
    // The animal's front in its own frame: the zoo's animal models face along their local -x.
    static constexpr glm::vec3 kFront{-1.0f, 0.0f, 0.0f};

    // ---- Set up with the scene ----
    // The slot's path: the children of this object, in order, are the path points.
    platform::ObjectRef<platform::GameObject> pathManager;

    // ---- Run-time ----
    float walkSpeed = 0.0f;    // from the enclosure's animalSpeed; 0 = never walks
    bool isMoving = false;     // turning and waiting, walking or idling
    // The slot's animal (with an AnimalController: "idel", "walk", "idel1"), or none.
    platform::ObjectRef<platform::GameObject> currentAniaml;

    // Gives the slot its animal (`animalGo`, an object of the scene, or null) and speed: the path
    // is raised to the animal's height, the slot moved onto the path and the animal put at its
    // first point.
    void InitAnimalMove(platform::GameObject* animalGo, float speed);
    // (Re)starts the endless cycle: idle turn, a wait of 5 to 10 s, a walk (or the idle flourish),
    // again. Nothing without an animal that has an AnimationController.
    void DoAction();
    // Back to the path's first point, a turn to a random heading within 30 degrees of straight
    // (over walkSpeed s, 0.5 s for a slot that never walks), then "idel".
    void AnimalIdel();
    // A walking slot: "walk", a turn towards its way over walkSpeed s, then the whole path at
    // walkSpeed units per second; else "idel1" once or twice, 3 s each. isMoving clears at the end.
    void AnimalWander();

private:
    platform::Sequence action();
    platform::Sequence idlePlay();
    platform::AnimalController* controller() const;
    // The path's points in world space, in order.
    std::vector<glm::vec3> pathPoints() const;

    platform::SequenceHandle actionSequence_{};
    platform::SequenceHandle idleSequence_{};
    // Counts the steps started (turn, walk, flourish); an animation ending for an earlier step
    // changes nothing, so restarting the cycle can never free the animal twice.
    int step_ = 0;
};
