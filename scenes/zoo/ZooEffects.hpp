#pragma once
// The zoo's three effect objects, which the zoo driver moves onto an enclosure and shows:
//   zoo level-up     confetti in the park's four paints and golden stars bursting over the
//                    enclosure, falling back onto it (placed at the enclosure's origin)
//   animal level-up  a puff of white and golden sparkles where the new animal stands
//   sign board       a small burst of dust and sparkles at the board's foot
// Each is built hidden, under `parent` (nullptr: a root of the active scene), and plays once
// each time it becomes active: hiding it and showing it again restarts it from the start.
// Particles are in world units; the bursts are sized for the zoo camera's 10.8-unit view.

namespace platform {
class GameObject;
}

namespace scenes {

platform::GameObject* BuildZooLevelUpEffect(platform::GameObject* parent);
platform::GameObject* BuildAnimalLevelUpEffect(platform::GameObject* parent);
platform::GameObject* BuildPaiziEffect(platform::GameObject* parent);

// Seconds from showing an effect until its last particle has faded.
float ZooEffectSeconds(const platform::GameObject& effect);

}  // namespace scenes
