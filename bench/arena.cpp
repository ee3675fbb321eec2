// The combat arena's cost a frame, headless: game logic, physics and navigation with 60 enemies chasing the
// hero and 200 projectiles in flight (the target is under 2 ms).
//   bench_arena [--enemies N] [--projectiles N] [--frames N] [benchmark options]
// --frames N plays N frames of the fight once, outside the benchmark library, and exits: for instruction counts
// under callgrind (a long run less a short one), which the machine's load does not move.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arena_fight.h"

namespace {

using bench_arena::Arena;

bench_arena::Counts g_counts;

// A frame of the fight; every fourth tops the projectiles up again.
void PlayFrame(Arena& arena, int frame) {
    arena.Steer();
    arena.engine.Step();
    if (frame % 4 == 0) arena.TopUp();
}

void BM_ArenaFrame(benchmark::State& state) {
    Arena arena(g_counts);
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

int main(int argc, char** argv) {
    g_counts = bench_arena::TakeCounts(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) {
            Arena arena(g_counts);
            arena.Load();
            arena.TopUp();
            const int frames = std::atoi(argv[i + 1]);
            for (int frame = 1; frame <= frames; ++frame) PlayFrame(arena, frame);
            std::printf("%d frames, %zu enemies, %d chasing, %d projectiles in flight\n", frames,
                        ceshi::jiangshiList.size(), arena.Chasing(), arena.InFlight());
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
