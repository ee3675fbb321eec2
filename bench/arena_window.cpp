// The combat arena in a real window (Xvfb and llvmpipe in the measurements): frames per second and CPU per
// frame of an uncapped 450 × 800 window showing the fight of bench_arena (60 enemies chasing, 200 projectiles),
// and the draw calls of its last frame.
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" bench_arena_window [--seconds S]
//       [--enemies N] [--projectiles N] [--frames N] [--screenshot FILE]
// --frames N measures N frames instead of a time (for instruction counts under callgrind); --screenshot FILE
// saves the last frame measured, to look at what the figures were measured on.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "arena_fight.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const bench_arena::Counts counts = bench_arena::TakeCounts(argc, argv);
    double seconds = 5;
    int maxFrames = 0;
    std::string screenshot;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::stod(argv[i + 1]);
        if (std::strcmp(argv[i], "--frames") == 0) maxFrames = std::stoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
    }
    bench_arena::Arena arena(counts, hx::EngineConfig{.headless = false, .screenWidth = 450, .screenHeight = 800});
    hx::WindowOptions options;
    options.width = 450;
    options.height = 800;
    options.uncapped = true;
    std::unique_ptr<hx::Window> window = hx::OpenWindow(arena.engine, options);
    if (!window) {
        std::fprintf(stderr, "no window could be opened\n");
        return 1;
    }
    arena.Load();
    arena.TopUp();
    for (int i = 0; i < 30; ++i) arena.engine.Step();  // warm up: shaders, meshes
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    int frames = 0;
    while (maxFrames > 0 ? frames < maxFrames
                         : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        arena.Steer();
        arena.engine.Step();
        if (++frames % 4 == 0) arena.TopUp();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const hx::RenderStats& stats = arena.engine.Service<hx::Renderer>()->stats();
    std::printf(
        "arena fight  %.1f frames/s, %.3f ms CPU a frame (%d chasing, %d projectiles in flight), %d draw calls\n",
        frames / wall, (CpuSeconds() - cpu0) * 1000.0 / frames, arena.Chasing(), arena.InFlight(), stats.drawCalls);
    return screenshot.empty() || window->SaveScreenshot(screenshot) ? 0 : 1;
}
