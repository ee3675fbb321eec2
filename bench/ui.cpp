// The UI per frame, headless: a level-select page of about 200 elements (40 cells, each an image with a
// number and three stars). Layout with nothing changed, layout after the page moves (every element
// recomputed), hit tests, the draw list with its glyph cache, and a whole frame of layout plus pointer moves.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui_page.h"

namespace {

using namespace hx;

struct Page {
    Engine engine;
    UiSystem& ui = InstallUi(engine);
    GameObject* content = nullptr;
    Page() {
        Log::SetStderrEnabled(false);
        content = bench_ui::BuildPage(engine.scene());
        ui.Layout();
    }
};

struct NullSink : OverlaySink {
    size_t quads = 0;
    void SubmitOverlay(const DrawList& list) override { quads = list.quads.size(); }
};

void BM_UiLayoutUnchanged(benchmark::State& state) {
    Page page;
    for (auto _ : state) page.ui.Layout();
    state.counters["elements"] = static_cast<double>(page.ui.stats().elements);
    state.counters["recomputed"] = static_cast<double>(page.ui.stats().recomputed);
}
BENCHMARK(BM_UiLayoutUnchanged)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutPageMoved(benchmark::State& state) {
    Page page;
    float x = 0;
    for (auto _ : state) {
        page.content->transform()->SetLocalPosition({x -= 1, 0, 0});
        page.ui.Layout();
    }
    state.counters["recomputed"] = static_cast<double>(page.ui.stats().recomputed);
}
BENCHMARK(BM_UiLayoutPageMoved)->Unit(benchmark::kMicrosecond);

// One raycast, each over the whole page (it lays out first, as every pointer event does).
void BM_UiHitTest(benchmark::State& state) {
    Page page;
    int i = 0;
    for (auto _ : state) {
        const glm::vec2 p(375 - 300 + (i % 5) * 150.0f, 667 + 560 - ((i / 5) % 8) * 150.0f);
        benchmark::DoNotOptimize(page.ui.Raycast(p));
        ++i;
    }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

// A frame's UI work with the pointer moving: the render-phase layout and four hover moves.
void BM_UiFrameLayoutAndPointer(benchmark::State& state) {
    Page page;
    Input& input = *page.engine.Service<Input>();
    float t = 0;
    for (auto _ : state) {
        page.ui.Layout();
        for (int k = 0; k < 4; ++k) input.FeedPointer({PointerEvent::Kind::Move, 0, {100 + t, 300 + 2 * t}});
        t = t > 500 ? 0 : t + 3;
    }
}
BENCHMARK(BM_UiFrameLayoutAndPointer)->Unit(benchmark::kMicrosecond);

// The draw list of the page, its glyphs cached after the first frame.
void BM_UiDrawList(benchmark::State& state) {
    Page page;
    page.ui.BuildDrawList();
    page.ui.fonts().ResetStats();
    for (auto _ : state) benchmark::DoNotOptimize(page.ui.BuildDrawList().quads.size());
    const auto& s = page.ui.fonts().stats();
    state.counters["quads"] = static_cast<double>(page.ui.stats().quads);
    state.counters["glyphHits"] =
        benchmark::Counter(static_cast<double>(s.rasterHits), benchmark::Counter::kAvgIterations);
    state.counters["glyphMisses"] = static_cast<double>(s.rasterMisses);
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

// A whole engine frame with a renderer's sink installed: layout, draw list and submission.
void BM_UiEngineFrame(benchmark::State& state) {
    Page page;
    auto sink = std::make_shared<NullSink>();
    page.engine.SetService<OverlaySink>(sink);
    for (auto _ : state) page.engine.Step();
    state.counters["quads"] = static_cast<double>(sink->quads);
}
BENCHMARK(BM_UiEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
