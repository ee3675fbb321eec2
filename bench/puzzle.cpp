// The puzzle's costs on the whole headless game: a frame while a run animates on a field of 300 blocks,
// the clearance test on 300-block figures, and the campaign played through by autoplay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <time.h>
#include <memory>
#include <sstream>

#include "core/game_data.h"
#include "game_startup.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "framework/event_center.h"
#include "app/autoplay.h"
#include "puzzle/scene_controller.h"
#include "rules/match.h"
#include "puzzle/scene_controller_runs.h"

namespace {

// The game as the executable runs it headless, after its start-up.
struct Game {
    Game() {
        hx::Assets& assets = LoadGame(engine);
        if (!engine.scene().Find("yulanCamera")) assets.LoadSceneInto(engine.scene(), "Scene/Puzzle");
        RunStartUp(engine);
    }
    ~Game() { hx::Log::SetStderrEnabled(true); }

    void Move(int code) {
        SceneController::instance()->InputDragDirection(code);
        while (GameData::instance()->isMoveState) engine.Step();
    }
    hx::Engine engine;
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_FrameWhileARunAnimates(benchmark::State& state) {
    Game game;
    SceneController* sc = SceneController::instance();
    sc->LoadScene(1, true);
    while (!sc->isInitOk) game.engine.Step();
    // 60 runs of 5 back and forth: 300 laid blocks.
    for (int i = 0; i < 60; ++i) game.Move(i % 2 ? 4 : 1);
    game.engine.RunFrames(60);
    int frames = 0, moves = 0;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        SceneController::instance()->InputDragDirection(++moves % 2 ? 4 : 1);
        while (GameData::instance()->isMoveState) {
            const double w = WallSeconds(), c = CpuSeconds();
            game.engine.Step();
            wall += WallSeconds() - w;
            cpu += CpuSeconds() - c;
            ++frames;
        }
        state.PauseTiming();
        // Back to 300 blocks.
        sc->UndoLastRun();
        state.ResumeTiming();
    }
    state.counters["frame_wall_us"] = wall / frames * 1e6;
    state.counters["frame_cpu_us"] = cpu / frames * 1e6;
    state.counters["frames_per_move"] = static_cast<double>(frames) / moves;
    state.counters["blocks"] = static_cast<double>(sc->listGo.size());
}
BENCHMARK(BM_FrameWhileARunAnimates)->Unit(benchmark::kMicrosecond);

std::vector<rules::Cell> Figure(int runs) {
    std::vector<int> moves;
    for (int r = 0; r < runs; ++r) moves.push_back((r * 7 / 3) % 6);
    return rules::replay(moves, 5);
}

void BM_FiguresMatch300(benchmark::State& state) {
    const std::vector<rules::Cell> target = Figure(60);
    std::vector<rules::Cell> laid = target;
    for (auto& c : laid) c = c + rules::Cell{3, -7};
    for (auto _ : state) benchmark::DoNotOptimize(rules::figures_match(target, laid));
}
BENCHMARK(BM_FiguresMatch300)->Unit(benchmark::kMicrosecond);

void BM_CheckClearance300(benchmark::State& state) {
    Game game;
    SceneController* sc = SceneController::instance();
    sc->LoadScene(1, true);
    while (!sc->isInitOk) game.engine.Step();
    // A 300-block target and the same figure laid: the test runs in full (and matches) every time.
    sc->ClearPreview();
    // The laid figure starts where the target ended: the match is the same up to translation.
    for (int i = 0; i < 60; ++i) sc->DefaultMove((i * 7 / 3) % 6, true);
    for (int i = 0; i < 60; ++i) game.Move((i * 7 / 3) % 6);
    for (auto _ : state) benchmark::DoNotOptimize(sc->CheckClearance());
    state.counters["blocks"] = static_cast<double>(sc->listGo.size());
    state.counters["matches"] = sc->CheckClearance();
}
BENCHMARK(BM_CheckClearance300)->Unit(benchmark::kMicrosecond);

// The whole campaign once; reports wall and CPU seconds and how much faster than the game time it plays.
void BM_Campaign(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        const double startGame = hx::Time::realtimeSinceStartup();
        const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
        std::ostringstream lines;
        const int rc = RunAutoplay(game.engine, 1, 300, lines);
        const double wall = WallSeconds() - wall0;
        const double cpu = CpuSeconds() - cpu0;
        const double simulated = hx::Time::realtimeSinceStartup() - startGame;
        state.counters["wall_s"] = wall;
        state.counters["cpu_s"] = cpu;
        state.counters["game_s"] = simulated;
        state.counters["speedup"] = simulated / wall;
        state.counters["failed"] = rc;
    }
}
BENCHMARK(BM_Campaign)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
