// The whole game in a real window (Xvfb and llvmpipe in the measurements) playing a level, a swipe every
// 0.4 s as bench/side_by_side.sh plays it, and what a presented frame costs: CPU ms per presented frame over
// the swipes. --preview-blocks N lays N more blocks, standing still, in the level's preview beside its figure,
// so that what still blocks cost a frame shows against the same level without them.
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" bench_game_window
//       [--level N] [--preview-blocks N] [--swipes N] [--frames N]
// --frames N plays N frames of swipes instead of --swipes (for instruction counts under callgrind).
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/automation_dump.h"
#include "app/automation_script.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/save_store.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "ui/main_ui.h"

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// N copies of the preview's first block, on a square grid centred on it, on the preview's layer.
bool AddPreviewBlocks(hx::Scene& scene, int count) {
    hx::GameObject* container = scene.Find("yulanCameraGo");
    if (!container || container->transform()->children().empty()) return false;
    const hx::GameObject& model = *container->transform()->children().front()->gameObject();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        hx::GameObject* go = scene.Instantiate(model, container->transform());
        go->SetLayer(model.layer());
        go->transform()->SetLocalPosition(
            {static_cast<float>(i % side - side / 2), -1.0f, static_cast<float>(i / side - side / 2)});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int level = 300, previewBlocks = 0, swipes = 30, maxFrames = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0) level = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--preview-blocks") == 0) previewBlocks = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--swipes") == 0) swipes = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--frames") == 0) maxFrames = std::atoi(argv[i + 1]);
    }
    AutomationDump dump;
    hx::Log::SetStderrEnabled(false);
    hx::Engine engine(hx::EngineConfig{.headless = false, .screenWidth = 450, .screenHeight = 800});
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "bench_game_window";
    std::filesystem::remove_all(save);
    engine.SetSaveStore(hx::OpenSqliteSaveStore(save, [](const std::string&) {}));
    hx::WindowOptions options;
    options.width = 450;
    options.height = 800;
    std::unique_ptr<hx::Window> window = hx::OpenWindow(engine, options);
    if (!window) {
        std::fprintf(stderr, "no window could be opened\n");
        return 1;
    }
    hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
    hx::InstallAudio(engine, false);
    hx::InstallUi(engine);
    hx::InstallTweens(engine);
    assets.LoadSceneInto(engine.scene(), "Scene/Main");
    MainUi::EnterLevelWhenReady(level);
    std::ostringstream out;
    ScriptRunner runner(engine, dump, out, window.get());
    runner.Run(ParseScript("wait 1.5\n"));
    if (previewBlocks > 0 && !AddPreviewBlocks(engine.scene(), previewBlocks)) {
        std::fprintf(stderr, "level %d shows no preview to add blocks to\n", level);
        return 1;
    }
    runner.Run(ParseScript("wait 0.5\n"));  // the added blocks drawn and kept

    std::string play;
    if (maxFrames > 0) {
        play = "timescale 0.05\nswipe 0 300\nframes " + std::to_string(maxFrames) + "\n";
    } else {
        const char* turn[] = {"swipe 0 300\nwait 0.4\n", "swipe 300 0\nwait 0.4\n", "swipe 0 -300\nwait 0.4\n"};
        for (int i = 0; i < swipes; ++i) play += turn[i % 3];
    }
    const hx::Renderer& renderer = *engine.Service<hx::Renderer>();
    const int frames0 = renderer.stats().frames;
    const double cpu0 = CpuSeconds();
    runner.Run(ParseScript(play));
    const int presented = renderer.stats().frames - frames0;
    const double cpu = CpuSeconds() - cpu0;
    std::printf("level %d, %d more preview blocks: %d frames presented, %.3f ms CPU a presented frame\n", level,
                previewBlocks, presented, presented > 0 ? cpu * 1000.0 / presented : 0.0);
    std::printf("cpu per frame   %.3f\n", presented > 0 ? cpu * 1000.0 / presented : 0.0);
    std::filesystem::remove_all(save);
    return 0;
}
