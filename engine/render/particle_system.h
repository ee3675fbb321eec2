// A small CPU particle system: bursts and a continuous rate, lifetime, speed, size and colour over life,
// gravity, world or local simulation. Advanced by the engine every frame (scaled time). Drawn as soft dots
// facing the camera, or in trail mode as one streak from the emitter back along its live particles for its
// length (streak.h), its width and colour going from the start size and colour at the emitter to the end ones
// there, whatever the frame rate or the particles' ages: those only say where the way went. A playing trail
// always holds a particle, one emitted at once when it has none, so that its streak starts where the emitter is.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/resources.h"

namespace hx {

class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;
    void Play();
    void Stop(bool clear = false);  // stop emitting; clear also removes live particles
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles.empty(); }
    void Simulate(float dt);

    // Settings.
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.0f;
    float rateOverTime = 0.0f;
    int burstCount = 10;  // emitted at play
    float startLifetime = 0.5f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    glm::vec4 startColor{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 endColor{1.0f, 0.2f, 0.0f, 0.0f};
    float gravity = 0.0f;
    float spreadAngle = 30.0f;  // cone half-angle around forward, degrees
    bool worldSpace = true;
    int sortingOrder = 0;
    int renderQueue = 3000;
    bool additive = false;    // else alpha-blended
    bool trail = false;       // one streak through the particles instead of a dot each; no texture
    float trailLength = 0;    // world units; 0: as far as the oldest particle
    std::string texturePath;  // none: a soft round dot
    std::shared_ptr<Texture> texture;

    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    std::vector<Particle> particles;
    // Colour and size of a particle at its current age.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0, emitAccumulator_ = 0;
    uint32_t seed_ = 12345;
};

}  // namespace hx
