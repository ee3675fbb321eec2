/*
 * Emits, moves and retires particles on the CPU. Play resets the clock and emits a burst; each
 * Update then hands the frame's time to Simulate, which ages and moves the live particles, drops
 * the expired ones and, while playing, adds new ones through Emit. Stopping ends emission only, so
 * live particles run out their lifetimes unless they are cleared. An enabled system that is alive
 * also keeps the wake source due at once.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wake_sources.h"

namespace hx {

HX_REGISTER_COMPONENT(ParticleSystem);

namespace {
// Live particles move every frame.
const int kParticleWake = AddWakeSource([] {
    if (Engine* e = Engine::current())
        for (const ParticleSystem* p : e->scene().Enabled<ParticleSystem>())
            if (p->IsAlive()) return 0.0;
    return kNeverDue;
});
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other) : ComponentOf<ParticleSystem>(other) {
    // Settings are copied; a copy starts without live particles and plays when it wakes.
    playOnAwake = other.playOnAwake;
    loop = other.loop;
    duration = other.duration;
    rateOverTime = other.rateOverTime;
    burstCount = other.burstCount;
    startLifetime = other.startLifetime;
    startSpeed = other.startSpeed;
    startSize = other.startSize;
    endSize = other.endSize;
    startColor = other.startColor;
    endColor = other.endColor;
    gravity = other.gravity;
    spreadAngle = other.spreadAngle;
    worldSpace = other.worldSpace;
    sortingOrder = other.sortingOrder;
    renderQueue = other.renderQueue;
    additive = other.additive;
    trail = other.trail;
    trailLength = other.trailLength;
    texturePath = other.texturePath;
    // Playback state, live particles and seed_ keep their defaults, so a copy draws the same
    // random sequence as a fresh system. A new setting has to be added to this list by hand.
    texture = other.texture;
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Visit("playOnAwake", playOnAwake);
    v.Visit("loop", loop);
    v.Visit("duration", duration);
    v.Visit("rateOverTime", rateOverTime);
    v.Visit("burstCount", burstCount);
    v.Visit("startLifetime", startLifetime);
    v.Visit("startSpeed", startSpeed);
    v.Visit("startSize", startSize);
    v.Visit("endSize", endSize);
    v.Visit("startColor", startColor);
    v.Visit("endColor", endColor);
    v.Visit("gravity", gravity);
    v.Visit("spreadAngle", spreadAngle);
    v.Visit("worldSpace", worldSpace);
    v.Visit("sortingOrder", sortingOrder);
    v.Visit("renderQueue", renderQueue);
    v.Visit("additive", additive);
    v.Visit("trail", trail);
    v.Visit("trailLength", trailLength);
    v.Visit("texture", texturePath);
}

void ParticleSystem::Awake() {
    Assets* assets = Assets::current();
    if (!texture && !texturePath.empty() && assets) texture = assets->LoadTexture(texturePath);
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Tested before Simulate, so the step that removes the last particle still marks its frame
    // dirty.
    if (IsAlive()) MarkFrameDirty();
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    emitAccumulator_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

namespace {
// A scene file may ask for any number; more than this is never drawn.
constexpr size_t kMaxParticles = 10000;
}  // namespace

void ParticleSystem::Emit(int count) {
    // Negative counts become 0 and the rest is cut to the room left: with 9995 particles live, a
    // request for 10 emits 5.
    count = static_cast<int>(
        std::min<size_t>(std::max(count, 0), kMaxParticles - std::min(kMaxParticles, particles.size())));
    auto random01 = [this] {
        // xorshift32: cheap, and the same sequence for the same seed.
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        // The low 24 bits over 2^24 fit a float exactly, giving a value from 0 up to but not
        // including 1.
        return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    };
    const Transform* t = transform();
    // In local simulation particles start at the origin, unrotated.
    const glm::vec3 origin = worldSpace && t ? t->position() : glm::vec3(0.0f);
    const glm::quat rotation = worldSpace && t ? t->rotation() : glm::quat(1, 0, 0, 0);
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap of the cone around +z.
        const float cosTheta = 1.0f - random01() * (1.0f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random01() * 6.2831853f;
        const glm::vec3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        // The lifetime floor keeps ColorOf and SizeOf from dividing by zero.
        particles.push_back({origin, rotation * dir * startSpeed, 0.0f, std::max(startLifetime, 1e-4f)});
    }
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts on this step's move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles.end());
    // Expired particles are gone by now, and those emitted below stay at age 0 until the next
    // step.
    if (!playing_) return;
    if (trail && particles.empty()) Emit(1);
    elapsed_ += dt;
    emitAccumulator_ += rateOverTime * dt;
    if (emitAccumulator_ >= 1.0f) {
        // The fraction carries over, so slow rates still emit: 50 a second over 0.03 s gives 1.5,
        // which emits 1 and keeps 0.5.
        const int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop && duration > 0) {
            // Keeps the overshoot: 1.05 s into a 1 s loop restarts at 0.05. A step spanning
            // several loops still emits one burst. A duration of 0 takes the other branch, so fmod
            // never divides by zero.
            elapsed_ = std::fmod(elapsed_, duration);
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return glm::mix(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace hx
