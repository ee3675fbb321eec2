#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "render_fixtures.h"

namespace hx {
namespace {

TEST(ParticleSystemLife, BurstsLiveTheirLifetimeAndLoopsBurstAgain) {
    Engine engine;
    GameObject* go = engine.scene().CreateObject("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on waking: a burst of 10
    ps->startLifetime = 0.5f;
    for (auto& p : ps->particles) p.lifetime = 0.5f;
    EXPECT_EQ(ps->particles.size(), 10u);
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->particles.size(), 10u);
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.2f);  // past the lifetime, and the 1 s duration not over
    EXPECT_TRUE(ps->particles.empty());
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());

    ps->loop = true;
    ps->Play();
    ps->Simulate(1.0f);  // the first burst dies as the second is emitted
    EXPECT_EQ(ps->particles.size(), 10u);
    EXPECT_TRUE(ps->isPlaying());

    // A burst as large as a scene file may ask for is capped.
    ps->Clear();
    ps->Emit(1'000'000'000);
    EXPECT_EQ(ps->particles.size(), 10000u);
}

}  // namespace
}  // namespace hx
