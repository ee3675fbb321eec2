// The scene-object pool: 10,000 park/spawn cycles of one object under one key, with the cache otherwise empty
// and with 199 other objects parked ahead of it (spawning walks the cache's list, oldest first); and the
// script pool's hand-out and recovery.
#include <benchmark/benchmark.h>

#include "core/game_instance.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/safe_timer.h"
#include "resources/scene_object_pool.h"

namespace {

void ParkSpawnCycles(benchmark::State& state, int othersParked) {
    hx::Log::SetStderrEnabled(false);
    hx::Engine engine;
    ObjectCache<SceneObjectCacheInfo>::ResetForTests();
    if (GameInstance::HasInstance()) GameInstance::instance()->Dispose();
    GameInstance::instance()->HideRootContainer();
    SceneObjectPoolMangger& pool = *SceneObjectPoolMangger::instance();
    for (int i = 0; i < othersParked; ++i) pool.Recycle("Other", engine.scene().CreateObject("Other"));
    hx::GameObject* go = engine.scene().CreateObject("Effect");
    for (auto _ : state) {
        pool.Recycle("Effect/Hit", go);
        go = pool.Spawn("Effect/Hit", nullptr);
        benchmark::DoNotOptimize(go);
    }
    if (go != engine.scene().Find("Effect")) state.SkipWithError("the pool handed out another object");
    pool.Dispose();
}

void BM_SceneObjectParkSpawn(benchmark::State& state) { ParkSpawnCycles(state, 0); }
void BM_SceneObjectParkSpawnBehind199(benchmark::State& state) { ParkSpawnCycles(state, 199); }

void BM_ScriptPoolTakeAndGiveBack(benchmark::State& state) {
    for (auto _ : state) {
        auto timer = ScriptPool<Corla::SafeTimer>::GetIdleObject();
        timer->Start(1);
        timer->RecoveryScriptPool();
        benchmark::DoNotOptimize(timer);
    }
}

BENCHMARK(BM_SceneObjectParkSpawn)->Iterations(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SceneObjectParkSpawnBehind199)->Iterations(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ScriptPoolTakeAndGiveBack)->Unit(benchmark::kNanosecond);

}  // namespace
