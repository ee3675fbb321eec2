// The combat arena's cost a frame, headless: game logic, physics and navigation with 60 enemies chasing the
// hero and 200 projectiles in flight (the target is under 2 ms).
#include <benchmark/benchmark.h>

#include "arena_fight.h"

namespace {

using bench_arena::Arena;

void BM_ArenaFrame(benchmark::State& state) {
    Arena arena;
    arena.Load();
    arena.TopUp();
    state.counters["startInFlight"] = arena.InFlight();
    int frames = 0;
    for (auto _ : state) {
        arena.Steer();
        arena.engine.Step();
        state.PauseTiming();
        if (++frames % 4 == 0) arena.TopUp();
        state.ResumeTiming();
    }
    state.counters["enemies"] = static_cast<double>(ceshi::jiangshiList.size());
    state.counters["chasing"] = arena.Chasing();
    state.counters["inFlight"] = arena.InFlight();
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
