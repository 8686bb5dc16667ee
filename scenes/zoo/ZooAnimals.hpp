#pragma once
// The zoo's walking animals: the animal each enclosure copies into its slots, with its states.
//
// ZooAnimalTemplate(i) builds the animal at position i of ApplicationModel::AnimalIdLst (zoo i
// houses animal i) from its zoo model "ZooPrefabMine/animal_<name>" (tools/zoo/
// ZooAnimalModels.hpp), and gives the root an AnimalController with three states:
//   "idel"   looping, 4 s: breathing, a look to one side and the other, a lazy tail
//   "walk"   looping, one step cycle of the animal's gait: legs in turn (a trot, a waddle, a
//            scoot), or together for the hoppers and the seal, with a bob and a sway
//   "idel1"  played once, 3 s: a hop with the limbs tucked, a head shake and a tail wag, then
//            back to "idel"
// and "idel" as its default state. Every state starts from the pose the animal stands in and
// eases from it into its own motion in 0.2 s, so switching states never snaps the legs.
//
// The front. The zoo walks an animal with its local -x as its front and turns it by setting the
// root's rotation, so the root carries no turn of its own: the model's one turn lies in the
// template's "model" child, which points the face along the root's -x. At the root's identity
// rotation the animal looks along -x, its feet on the root's origin (y = 0), about 2.5 units
// tall at scale 1 (an enclosure's slot scales it by 0.45).
//
// In a slot of scale 0.45 the feet keep their place on the ground at a walking speed of about
// 0.5 (elephant, panda) to 1.3 (zebra, reindeer) world units per second, 1 for most.
//
// No colliders: a tap goes through the animal to its enclosure.
#include <string>

#include "platform/scene/Templates.hpp"

namespace scenes {

inline constexpr const char* kZooAnimalIdleState = "idel";
inline constexpr const char* kZooAnimalWalkState = "walk";
inline constexpr const char* kZooAnimalFlourishState = "idel1";
inline constexpr float kZooAnimalIdleSeconds = 4.0f;
inline constexpr float kZooAnimalFlourishSeconds = 3.0f;

// The resource path of zoo `zooIndex`'s animal, "ZooPrefabMine/animal_<name>"; the stand-in
// "ZooPrefabMine/animal_default" for an index outside the animal table.
std::string ZooAnimalTemplatePath(int zooIndex);

// The template of zoo `zooIndex`'s animal with its animation controller. Each call of the
// factory builds a fresh animal under `parent` (its Awake and OnEnable run once the factory has
// returned, whether it is called through platform::Instantiate or on its own). A missing or
// damaged model is named in the log and the stand-in is built instead; nullptr when that is
// missing too.
platform::TemplateFactory ZooAnimalTemplate(int zooIndex);

}  // namespace scenes
