// The UI's cost in a real window (Xvfb and llvmpipe in the measurements): frames per second and CPU per frame
// of an uncapped window showing the ~200-element page, against the same window with an empty canvas.
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a bench_ui_window [--seconds S]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "ui_page.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    double fps, cpuMsPerFrame;
};

Figures Measure(bool withPage, double seconds) {
    hx::Engine engine(hx::EngineConfig{.headless = false});
    hx::WindowOptions options;
    options.uncapped = true;
    std::unique_ptr<hx::Window> window = hx::OpenWindow(engine, options);
    if (!window) return {0, 0};
    hx::InstallUi(engine);
    hx::GameObject* camObject = engine.scene().CreateObject("UiCamera");
    auto* cam = camObject->AddComponent<hx::Camera>();
    cam->orthographic = true;
    if (withPage)
        bench_ui::BuildPage(engine.scene());
    else
        engine.scene().CreateObject("MediumCanvas")->AddComponent<hx::Canvas>();
    // Warm up (glyphs, textures, shaders), then measure. The page stands still: every frame is marked so that
    // each one is drawn.
    for (int i = 0; i < 30; ++i) {
        hx::MarkFrameDirty();
        engine.Step();
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    int frames = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        hx::MarkFrameDirty();
        engine.Step();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {frames / wall, (CpuSeconds() - cpu0) * 1000.0 / frames};
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::stod(argv[i + 1]);
    hx::Log::SetStderrEnabled(false);
    const Figures empty = Measure(false, seconds);
    const Figures page = Measure(true, seconds);
    if (empty.fps == 0 || page.fps == 0) {
        std::fprintf(stderr, "no window could be opened\n");
        return 1;
    }
    std::printf("empty canvas    %.1f frames/s, %.3f ms CPU a frame\n", empty.fps, empty.cpuMsPerFrame);
    std::printf("200-element UI  %.1f frames/s, %.3f ms CPU a frame\n", page.fps, page.cpuMsPerFrame);
    std::printf("UI cost         %.3f ms CPU a frame (layout, draw list and the GL overlay, rasterised by llvmpipe)\n",
                page.cpuMsPerFrame - empty.cpuMsPerFrame);
    return 0;
}
