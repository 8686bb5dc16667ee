#pragma once
// One animal slot of an enclosure: the animal turns and waits 5 to 10 s, then walks the slot's
// path at its speed (or plays one or two idle animations of 3 s when it never walks), forever.
// The animal's front is its local -x: the one turn from the templates' facing is in the .cpp.
//
// Set up with the scene on the slot's object; the enclosure gives it its animal.
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class AnimalMove : public platform::Behaviour {
public:
    // ---- Set up with the scene ----
    // The slot's path: the children of this object, in order, are the path points.
    platform::ObjectRef<platform::GameObject> pathManager;

    // ---- Run-time ----
    float walkSpeed = 0.0f;    // from the enclosure's animalSpeed; 0 = never walks
    bool isMoving = false;     // turning and waiting, walking or idling
    // The slot's animal (with an AnimalController: "idel", "walk", "idel1"), or none.
    platform::ObjectRef<platform::GameObject> currentAniaml;

    // Gives the slot its animal (`animalGo`, an object of the scene) and speed.
    void InitAnimalMove(platform::GameObject* animalGo, float speed);
    // Starts the next action of the cycle when the animal is not busy.
    void DoAction();
    void AnimalIdel();
    void AnimalWander();

private:
    platform::SequenceHandle actionSequence_{};
    platform::SequenceHandle idleSequence_{};
};
