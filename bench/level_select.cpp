// The level select on the packaged scene and tables (15 themes, 300 cells), headless: Show() the first time
// (every page and cell made, the cells spawned through the pool) and on later shows (all reused and
// re-marked), and a whole frame while a page drag runs: the finger moving the content, then the settling
// tween, with layout, the draw list and its submission to a renderer's sink.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_instance.h"
#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/language_manager.h"
#include "data/zhuti_json_data.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/save_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "framework/tick.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"
#include "ui/level_ui.h"

namespace {

struct NullSink : hx::OverlaySink {
    void SubmitOverlay(const hx::DrawList&) override {}
};

// The UI scene with the theme and text tables loaded and the level select found; fresh singletons.
struct LevelSelect {
    hx::Engine engine;
    LevelUi* ui = nullptr;

    LevelSelect() {
        hx::Log::SetStderrEnabled(false);
        for (auto dispose :
             {+[] { JsonManager::instance()->Dispose(); }, +[] { GameInstance::instance()->Dispose(); },
              +[] { LanguageManager::instance()->Dispose(); }, +[] { SceneObjectPoolMangger::instance()->Dispose(); },
              +[] { ResLoad::instance()->Dispose(); }})
            dispose();
        Tick::ResetForTests();
        engine.SetSaveStore(hx::MakeMemorySaveStore());
        engine.saveStore()->SaveInt("currentLevel", 150);
        engine.saveStore()->SaveIntMap("xingxing", {{1, 3}, {2, 2}, {3, 1}, {40, 3}, {140, 2}});
        hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES).LoadSceneInto(engine.scene(), "Scene/Ui");
        hx::InstallAudio(engine, true);
        hx::InstallUi(engine);
        hx::InstallTweens(engine);
        engine.SetService<hx::OverlaySink>(std::make_shared<NullSink>());
        RoutineManager::Init(engine.scene().CreateObject("Main"));
        GameInstance::instance()->Init(nullptr);
        JsonManager* tables = JsonManager::instance();
        tables->AddJson<ZhutiJsonData>();
        tables->AddJson<LanguageJsonData>();
        for (int i = 0; i < 100 && !tables->AllReported(); ++i) engine.Step();
        ui = engine.scene().Find("levelUi")->GetComponent<LevelUi>();
    }
};

void BM_LevelUiShowFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<LevelSelect>();
        state.ResumeTiming();
        screen->ui->Show();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelUiShowFirst)->Unit(benchmark::kMillisecond)->Iterations(20);

// Frames pass between two shows, as in play, so that the preview loads of one show have finished.
void BM_LevelUiShowAgain(benchmark::State& state) {
    LevelSelect screen;
    screen.ui->Show();
    for (auto _ : state) {
        state.PauseTiming();
        screen.ui->Hide();
        for (int i = 0; i < 3; ++i) screen.engine.Step();
        state.ResumeTiming();
        screen.ui->Show();
    }
}
BENCHMARK(BM_LevelUiShowAgain)->Unit(benchmark::kMicrosecond);

// One frame per iteration, in a cycle of 22: press, six moves of 20 pixels to the left, release, then the
// 0.2 s tween to the next page (or back at the last page).
void BM_LevelUiFrameWhileDragging(benchmark::State& state) {
    LevelSelect screen;
    screen.ui->Show();
    for (int i = 0; i < 30; ++i) screen.engine.Step();
    hx::Input& input = *screen.engine.Service<hx::Input>();
    const glm::vec2 from(375, 600);
    int frame = 0;
    for (auto _ : state) {
        const int k = frame++ % 22;
        if (k == 0) input.FeedPointer({hx::PointerEvent::Kind::Down, 0, from});
        if (k >= 1 && k <= 6) input.FeedPointer({hx::PointerEvent::Kind::Move, 0, from - glm::vec2(20.0f * k, 0)});
        if (k == 7) input.FeedPointer({hx::PointerEvent::Kind::Up, 0, from - glm::vec2(120, 0)});
        if (k == 21 && !screen.ui->IsPageMoving() && -screen.ui->uiRoot->transform()->localPosition().x > 13 * 750)
            screen.ui->Show();  // back to the current level's page, so that every cycle moves a page
        screen.engine.Step();
    }
}
BENCHMARK(BM_LevelUiFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
