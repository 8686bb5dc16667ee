#include "scenes/zoo/ZooEffects.hpp"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/render/ParticleBurst.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {
namespace {

using platform::GameObject;
using platform::ParticleBurst;

const glm::vec4 kStarGold{1.0f, 0.86f, 0.32f, 1.0f};
const glm::vec4 kSparkle{1.0f, 0.98f, 0.86f, 1.0f};
const glm::vec4 kDust{0.94f, 0.85f, 0.63f, 0.9f};  // the park's sand

struct Burst {
    const char* name;
    glm::vec3 at;  // from the effect's origin
    glm::vec4 color;
    int count;
    float speed, lifetime, size, gravity;
};

GameObject* buildEffect(const char* name, GameObject* parent, std::initializer_list<Burst> bursts) {
    GameObject* effect = GameObject::Create(name, parent ? parent->transform() : nullptr);
    for (const Burst& b : bursts) {
        GameObject* object = GameObject::Create(b.name, effect->transform());
        object->transform()->localPosition = b.at;
        ParticleBurst* burst = object->AddComponent<ParticleBurst>();
        burst->color = b.color;
        burst->count = b.count;
        burst->speed = b.speed;
        burst->lifetime = b.lifetime;
        burst->size = b.size;
        burst->gravity = b.gravity;
        // Shown again, it starts again: the driver replays an effect by hiding and showing it.
        burst->playOnEnable = true;
    }
    effect->SetActive(false);
    return effect;
}

}  // namespace

GameObject* BuildZooLevelUpEffect(GameObject* parent) {
    // Confetti rises from the four corners over the plot and rains back onto it; the stars
    // flash out wider from the middle, above the tallest house.
    return buildEffect("ZooLevelUpEff", parent,
                       {{"confetti_coral", {-2.0f, 2.4f, -2.0f}, kCoral, 22, 2.6f, 1.4f, 0.2f, 2.6f},
                        {"confetti_sunflower", {2.0f, 2.4f, -2.0f}, kSunflower, 22, 2.6f, 1.4f, 0.2f, 2.6f},
                        {"confetti_mint", {-2.0f, 2.4f, 2.0f}, kMint, 22, 2.6f, 1.4f, 0.2f, 2.6f},
                        {"confetti_sky", {2.0f, 2.4f, 2.0f}, kSkyBlue, 22, 2.6f, 1.4f, 0.2f, 2.6f},
                        {"stars", {0.0f, 3.0f, 0.0f}, kStarGold, 30, 4.4f, 1.0f, 0.3f, 1.0f},
                        {"sparkles", {0.0f, 3.0f, 0.0f}, kSparkle, 24, 2.2f, 0.7f, 0.14f, 0.0f}});
}

GameObject* BuildAnimalLevelUpEffect(GameObject* parent) {
    // About the size of an animal in its slot: a quick white puff and a slower golden one.
    return buildEffect("AnimalLevelUpEff", parent,
                       {{"sparkles", {0.0f, 0.0f, 0.0f}, kSparkle, 26, 1.6f, 0.7f, 0.13f, 0.0f},
                        {"glints", {0.0f, 0.0f, 0.0f}, kStarGold, 14, 1.0f, 0.9f, 0.2f, -0.6f}});
}

GameObject* BuildPaiziEffect(GameObject* parent) {
    // The board lands: dust kicks up and settles, a few sparkles flick off it.
    return buildEffect("PaiziEff", parent,
                       {{"dust", {0.0f, -0.6f, 0.0f}, kDust, 18, 1.2f, 0.6f, 0.18f, 1.4f},
                        {"sparkles", {0.0f, 0.0f, 0.0f}, kSparkle, 10, 1.9f, 0.5f, 0.1f, 0.0f}});
}

float ZooEffectSeconds(const GameObject& effect) {
    float seconds = 0.0f;
    for (ParticleBurst* burst : effect.GetComponentsInChildren<ParticleBurst>(true))
        seconds = std::max(seconds, burst->lifetime);
    return seconds;
}

}  // namespace scenes
