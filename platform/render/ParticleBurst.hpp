#pragma once
// A burst of particles flying out from its object: `count` dots leave in even directions at
// `speed`, slow down, shrink and fade over `lifetime` game seconds. Play starts a burst (a
// burst already running starts again); nothing is drawn between bursts.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.hpp"
#include "platform/scene/Behaviour.hpp"

namespace platform {

class ParticleBurst : public Behaviour {
public:
    ParticleBurst();
    ~ParticleBurst() override;

    int count = 24;
    // What the dots are drawn with: the material's colour, and where it dresses balls in a
    // pattern, every third dot in the pattern's colour (at the pattern's opacity), so a
    // two-coloured ball bursts in both. Read as the particles are asked for, so a change shows
    // at once. None: `color`.
    std::shared_ptr<Material> material;
    glm::vec4 color{1.0f, 0.95f, 0.6f, 1.0f};  // RGBA 0..1 as displayed (sRGB, no conversion)
    float speed = 2.0f;       // world units per second at the start
    float lifetime = 0.6f;    // game seconds
    float size = 0.08f;       // world units, at the start
    float gravity = 0.0f;     // world units per second squared, downwards
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Game seconds since Play.
    float Elapsed() const { return elapsed_; }

    struct Particle {
        glm::vec3 position;   // world
        float size;           // world units
        glm::vec4 color;
    };
    // The particles as they are now (empty when not playing).
    void CurrentParticles(std::vector<Particle>& out) const;

    void OnEnable() override;
    void Update() override;

    static const std::vector<ParticleBurst*>& All();

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    uint32_t seed_ = 1;
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
