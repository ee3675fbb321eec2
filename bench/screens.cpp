// A frame of the whole headless game under each screen: the field alone (every panel hidden), the HUD while
// runs animate, and the result screen while its diamonds fly in. The figures to compare are frame_cpu_us.
#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>

#include "core/game_data.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/save_store.h"
#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "framework/event_center.h"
#include "app/autoplay.h"
#include "puzzle/scene_controller.h"
#include "ui/main_ui.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Game {
    Game() {
        hx::Log::SetStderrEnabled(false);
        engine.SetSaveStore(hx::MakeMemorySaveStore());
        engine.saveStore()->SaveBool("xinshouYindao", true);
        hx::InstallHeadlessPlatform(engine);
        hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
        hx::InstallUi(engine);
        hx::InstallTweens(engine);
        assets.LoadSceneInto(engine.scene(), "Scene/Main");
        std::ostringstream quiet;
        RunAutoplay(engine, 1, 0, quiet);  // start-up only: an empty range
        ui = MainUi::current();
    }
    ~Game() { hx::Log::SetStderrEnabled(true); }

    void Enter(int level) {
        ui->EnterLevel(level);
        while (!SceneController::instance()->isInitOk) engine.Step();
        engine.RunFrames(30);
    }
    // Frames with a run animating; each run is taken back afterwards, so the field stays as it was.
    template <class State>
    void MeasureRuns(State& state) {
        double cpu = 0;
        int frames = 0, moves = 0;
        for (auto _ : state) {
            SceneController::instance()->InputDragDirection(++moves % 2 ? 0 : 3);
            do {
                const double c = CpuSeconds();
                engine.Step();
                cpu += CpuSeconds() - c;
                ++frames;
            } while (GameData::instance()->isMoveState);
            state.PauseTiming();
            engine.RunFrames(7);                         // the lock's release
            SceneController::instance()->UndoLastRun();  // the field stays as it was
            state.ResumeTiming();
        }
        state.counters["frame_cpu_us"] = cpu / frames * 1e6;
    }
    hx::Engine engine;
    MainUi* ui = nullptr;
};

void BM_FrameFieldOnly(benchmark::State& state) {
    Game game;
    game.Enter(150);
    for (hx::GameObject* root : {game.ui->gameInfo.rootGo.get(), game.ui->kaishiInfo.rootGo.get()})
        root->SetActive(false);
    game.MeasureRuns(state);
}
BENCHMARK(BM_FrameFieldOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameHud(benchmark::State& state) {
    Game game;
    game.Enter(150);
    game.MeasureRuns(state);
}
BENCHMARK(BM_FrameHud)->Unit(benchmark::kMicrosecond);

// The result screen's first 2.5 s: seven diamonds growing and flying, the counter pulsing, the later groups.
void BM_FrameResultAnimating(benchmark::State& state) {
    Game game;
    game.Enter(150);
    double cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        game.ui->ShowJiesuan();
        for (int i = 0; i < 150; ++i) {
            const double c = CpuSeconds();
            game.engine.Step();
            cpu += CpuSeconds() - c;
            ++frames;
        }
    }
    state.counters["frame_cpu_us"] = cpu / frames * 1e6;
}
BENCHMARK(BM_FrameResultAnimating)->Unit(benchmark::kMillisecond);

}  // namespace
