// Whole-process figures of the windowed renderer on a puzzle-sized scene: 300 textured blocks (a fifth of
// them in the diagonal runs' blended queues), a preview camera with its own viewport and 30 blocks, and a
// background sprite. One block rises and falls from frame to frame, as a run's blocks move while it is laid, so
// that every frame's picture differs (the preview and the background stand still, as they do then). Prints frames per
// second, CPU share of one core, time from process start to the first presented frame and peak resident memory.
//   bench_render_window [--uncapped] [--seconds S] [--no-background] [--no-preview] [--untextured]
//                       [--zoom] [--screenshot FILE] [--frames N] [--blocks N]
// --zoom: the camera zooms a little every frame as well, as it does while a run is laid and the figure grows,
// so that the background is drawn anew every frame.
// --frames N measures N frames instead of a time (for instruction counts under callgrind).
// --blocks N lays N blocks instead of 300: rows of 20 on a 20 × 15 floor, further floors stacked on it, as the
// bare program (bench_render_reference --blocks N) lays its cubes.
// Run it as:  LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a bench_render_window --uncapped
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/frame_dirty.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Seconds since this process started, from the kernel's record of its start (10 ms resolution).
double ProcessAge() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Field 22 (starttime) counted from field 3, which follows the command name in parentheses.
    const char* p = text.c_str() + close + 2;
    for (int field = 3; field < 22 && *p; ++field) p = std::strchr(p, ' ') + 1;
    const double start = std::strtod(p, nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec * 1e-9 - start;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Parts of the scene can be left out to see what each costs.
bool g_background = true, g_preview = true, g_textured = true;
bool g_zoom = false;
int g_blocks = 300;
hx::Transform* g_moving = nullptr;  // the block that moves
hx::Camera* g_camera = nullptr;

// Frame n's change: the moving block's height, and with --zoom the camera's size.
void ChangeFrame(int n) {
    const glm::vec3 p = g_moving->localPosition();
    g_moving->SetLocalPosition({p.x, 0.25f * static_cast<float>(n % 8) / 7.0f, p.z});
    if (g_zoom) g_camera->orthographicSize = 14 + 0.05f * static_cast<float>(n % 8);
}

bool BuildScene(hx::Engine& engine, hx::Assets& assets) {
    using namespace hx;
    Scene& scene = engine.scene();
    GameObject* block = assets.LoadTemplate("Model/Box");
    auto bgTexture = assets.LoadTexture("Texture/bg/1");
    if (!block || !bgTexture) return false;
    auto base = assets.LoadMaterial("Material/Box");
    if (!base) return false;
    if (!g_textured) {
        base = std::make_shared<Material>(*base);
        base->mainTexture = nullptr;
    }
    std::vector<std::shared_ptr<Material>> diagonal;
    for (int queue : {3000, 2999, 3003, 3002, 3000}) {
        auto m = std::make_shared<Material>(*base);
        m->renderQueue = queue;
        diagonal.push_back(m);
    }

    GameObject* camGo = scene.CreateObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({-20, 20, -20});
    camGo->transform()->SetRotation(LookRotation({1, -1, 1}));
    Camera* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 14;
    cam->cullingMask = ~(1 << 8);
    g_camera = cam;

    GameObject* bg = scene.CreateObject("CameraBg", camGo->transform());
    bg->SetActive(g_background);
    bg->transform()->SetLocalPosition({0, 0, 500});
    // Stretched over the whole view, as the puzzle's background is (its texture is a narrow strip).
    const float viewH = 2 * 14.0f, viewW = viewH * 450 / 800;
    bg->transform()->SetLocalScale(
        {1.1f * viewW / (bgTexture->width / 100.0f), 1.1f * viewH / (bgTexture->height / 100.0f), 1});
    bg->AddComponent<SpriteRenderer>()->sprite = Sprite::Whole(bgTexture);
    bg->GetComponent<SpriteRenderer>()->sortingOrder = -100;
    bg->GetComponent<SpriteRenderer>()->renderQueue = 1000;

    GameObject* field = scene.CreateObject("ScenesContainer");
    for (int i = 0; i < g_blocks; ++i) {
        GameObject* b = scene.Instantiate(*block, field->transform());
        b->transform()->SetLocalPosition(
            {static_cast<float>(i % 20 - 10), static_cast<float>(i / 300), static_cast<float>(i % 300 / 20 - 7)});
        b->GetComponent<MeshRenderer>()->SetSharedMaterial(i % 5 == 0 ? diagonal[(i / 5) % 5] : base);
        if (i == 151) g_moving = b->transform();
    }

    GameObject* previewGo = scene.CreateObject("YulanCamera");
    previewGo->SetActive(g_preview);
    previewGo->transform()->SetPosition({-10, 10, -10});
    previewGo->transform()->SetRotation(LookRotation({1, -1, 1}));
    Camera* preview = previewGo->AddComponent<Camera>();
    preview->orthographic = true;
    preview->orthographicSize = 4;
    preview->depth = 1;
    preview->rect = {0.6f, 0.75f, 0.35f, 0.2f};
    preview->cullingMask = 1 << 8;
    preview->backgroundColor = {0.9f, 0.9f, 0.95f, 1};
    GameObject* yulan = scene.CreateObject("YulanContainer");
    for (int i = 0; i < 30; ++i) {
        GameObject* b = scene.Instantiate(*block, yulan->transform());
        b->SetLayer(8);
        b->transform()->SetLocalPosition({static_cast<float>(i % 6 - 3), 0, static_cast<float>(i / 6 - 2)});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool uncapped = false;
    double seconds = 5;
    int maxFrames = 0;
    const char* screenshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--uncapped") == 0)
            uncapped = true;
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--no-background") == 0)
            g_background = false;
        else if (std::strcmp(argv[i], "--no-preview") == 0)
            g_preview = false;
        else if (std::strcmp(argv[i], "--zoom") == 0)
            g_zoom = true;
        else if (std::strcmp(argv[i], "--untextured") == 0)
            g_textured = false;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            maxFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--blocks") == 0 && i + 1 < argc)
            g_blocks = std::max(200, std::atoi(argv[++i]));
    }
    const double atMain = ProcessAge();
    hx::Log::SetMinimumStderrLevel(hx::LogLevel::Error);
    hx::Engine engine(hx::EngineConfig{.headless = false});
    hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
    hx::WindowOptions options;
    options.uncapped = uncapped;
    auto window = hx::OpenWindow(engine, options);
    if (!window) return 1;
    const double atWindow = ProcessAge();
    if (!BuildScene(engine, assets)) {
        std::fprintf(stderr, "the block template or background texture is missing\n");
        return 1;
    }
    const double atScene = ProcessAge();
    double firstFrame = -1;
    engine.AddHook(
        hx::Phase::Render,
        [&] {
            if (firstFrame < 0) firstFrame = ProcessAge();
        },
        101);
    engine.Step();

    // Warm up, then measure.
    int step = 0;
    for (int i = 0; i < 30; ++i) {
        ChangeFrame(++step);
        engine.Step();
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    int frames = 0;
    double wall = 0;
    while (maxFrames > 0 ? frames < maxFrames : wall < seconds) {
        ChangeFrame(++step);
        engine.Step();
        ++frames;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double cpu = CpuSeconds() - cpu0;
    if (screenshot) window->SaveScreenshot(screenshot);
    const auto* renderer = engine.Service<hx::Renderer>();
    std::printf("mode            %s\n", uncapped ? "uncapped" : "capped (target frame rate)");
    std::printf("frames/s        %.1f\n", frames / wall);
    std::printf("cpu             %.0f %% of one core\n", 100.0 * cpu / wall);
    std::printf("first frame     %.3f s after process start (main %.3f, window %.3f, scene %.3f)\n", firstFrame, atMain,
                atWindow, atScene);
    std::printf("peak rss        %.1f MB\n", PeakRssKb() / 1024.0);
    std::printf("draw calls      %d (%d instances, %d cameras)\n", renderer->stats().drawCalls,
                renderer->stats().instances, renderer->stats().cameras);
    return 0;
}
