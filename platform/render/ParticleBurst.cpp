/*
 * Keeps a burst as a clock and a seed and computes the particles from them on request, so no
 * particle is stored between frames. Play resets the clock and changes the seed, Update advances
 * the clock and ends the burst at its lifetime, and CurrentParticles turns the elapsed time and
 * the current settings into positions, sizes and colours. Living bursts are also held in a shared
 * list.
 */
#include "platform/render/ParticleBurst.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {
namespace {

std::vector<ParticleBurst*>& bursts() {
    static std::vector<ParticleBurst*> all;
    return all;
}

// A small hash for per-particle variety that leaves the game's own random sequence alone.
float jitter(uint32_t seed, uint32_t index) {
    uint32_t h = seed * 747796405u + index * 2891336453u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return float(h & 0xFFFFu) / 65535.0f;
}

}  // namespace

ParticleBurst::ParticleBurst() {
    registryIndex_ = bursts().size();
    bursts().push_back(this);
}

// The last entry takes the freed slot and learns its new index, so removal needs no search but
// changes the list's order. When this burst is itself the last, the assignments change nothing.
ParticleBurst::~ParticleBurst() {
    auto& all = bursts();
    ParticleBurst* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<ParticleBurst*>& ParticleBurst::All() { return bursts(); }

void ParticleBurst::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    // A new seed gives the next burst different angles and reaches.
    ++seed_;
}

void ParticleBurst::Stop() { playing_ = false; }

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= lifetime) playing_ = false;
}

void ParticleBurst::CurrentParticles(std::vector<Particle>& out) const {
    out.clear();
    if (!playing_ || lifetime <= 0.0f || count <= 0) return;
    // Share of the lifetime gone. With speed 2 and lifetime 0.6, the distance below ends at 1.2 *
    // 0.625 = 0.75 units.
    float t = std::clamp(elapsed_ / lifetime, 0.0f, 1.0f);
    // Read at each call, so a running burst moves with its object.
    glm::vec3 origin = transform()->Position();
    // Distance covered with the speed falling linearly to a quarter by the end.
    float travelled = speed * lifetime * (t - 0.375f * t * t);
    float drop = 0.5f * gravity * elapsed_ * elapsed_;
    const float golden = 2.39996323f;
    glm::vec4 base = material ? material->color : color;
    glm::vec4 second = base;
    if (material && material->ballLook && material->ballLook->pattern != BallPattern::None) {
        const BallLook& look = *material->ballLook;
        second = glm::vec4(glm::mix(glm::vec3(base), glm::vec3(look.patternColor), std::clamp(look.patternColor.a, 0.0f, 1.0f)), base.a);
    }
    for (int i = 0; i < count; ++i) {
        // Even directions over the sphere (a spiral), each a little off its place.
        float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(count);
        // Radius of the unit sphere's slice at height y, which keeps dir at length 1; the max
        // stops rounding from giving a negative root.
        float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        float angle = golden * float(i) + jitter(seed_, uint32_t(i)) * 0.8f;
        glm::vec3 dir(std::cos(angle) * ring, y, std::sin(angle) * ring);
        // Between 0.7 and 1.3 of the common distance. The shifted seed draws values separate from
        // those used for the angle.
        float reach = 0.7f + 0.6f * jitter(seed_ + 101u, uint32_t(i));
        Particle p;
        p.position = origin + dir * travelled * reach - glm::vec3(0.0f, drop, 0.0f);
        p.size = size * (1.0f - 0.7f * t);
        p.color = i % 3 == 2 ? second : base;
        p.color.a *= 1.0f - t * t;
        out.push_back(p);
    }
}

}  // namespace platform
