// The navigation mesh build of the arena (its colliders as `hexlay --scene arena` loads them) for several cell
// sizes: the arena's own, finer ones up to the grid bound, and hostile ones that are refused before Recast
// allocates anything. Counters: whether a mesh came of it, the grid's columns and the build's peak memory
// above what the process held before (MB, from the kernel's high-water mark, reset before each build).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "arena_fight.h"
#include "engine/nav/navigation.h"

namespace {

// Resets the process's peak resident size to its current one; false where the kernel cannot.
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

double StatusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

void BM_NavigationBuild(benchmark::State& state) {
    bench_arena::Arena arena;
    arena.Load();
    hx::NavBuildSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 1000.0f;
    settings.surface = "bench";
    hx::Log::SetStderrEnabled(false);
    bool built = false;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool reset = ResetPeak();
        const double before = StatusMb("VmRSS");
        state.ResumeTiming();
        built = hx::Navigation::current()->Build(arena.engine.scene(), settings);
        state.PauseTiming();
        if (reset) peak = std::max(peak, StatusMb("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["cellSize"] = settings.cellSize;
    state.counters["built"] = built;
    state.counters["peakMB"] = peak;
}
// The arena's 0.4, finer ones down to 0.125 (the finest whose grid fits the bound on the arena's 124 × 124
// units), 0.1 and 0.05 refused by the grid bound, and three refused by the cell size's range: 0.02 and 0.01
// (2.5 GB and 10 GB before the bounds) and 0 (crashed inside Recast).
BENCHMARK(BM_NavigationBuild)
    ->Arg(400)
    ->Arg(200)
    ->Arg(125)
    ->Arg(100)
    ->Arg(50)
    ->Arg(20)
    ->Arg(10)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
