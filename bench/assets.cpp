// Building and instantiating scene files: the main scene "Scene/Main" as committed, and a larger scene made
// of 40 instances of the committed parts (Scene/Puzzle, Scene/Camera), standing in for the main scene once
// every part is in it. Copies go into a store-like scene, so the figures are the loader's, not start-up's.
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace {

const std::filesystem::path kResources = HEXLAY_SOURCE_RESOURCES;

// The committed Scene folder plus "Scene/Bench", in a temporary resources folder.
std::filesystem::path BenchResources() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("hexlay-bench-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "Scene");
        for (const auto& entry : std::filesystem::directory_iterator(kResources / "Scene"))
            std::filesystem::copy_file(entry.path(), d / "Scene" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream out(d / "Scene/Bench.prefab.json");
        out << "{\"objects\": [";
        for (int i = 0; i < 40; ++i)
            out << (i ? ", " : "") << "{\"prefab\": \"Scene/" << (i % 2 ? "Camera" : "Puzzle") << "\", \"name\": \"Part"
                << i << "\", \"position\": [" << i << ", 0, 0]}";
        out << "]}";
        // 100,000 siblings under one root; and 25 templates, each holding two copies of the one before.
        std::ofstream wide(d / "Scene/Wide.prefab.json");
        wide << "{\"objects\": [{\"name\": \"Root\", \"children\": [";
        for (int i = 0; i < 100000; ++i) wide << (i ? "," : "") << "{\"name\": \"S\"}";
        wide << "]}]}";
        std::ofstream(d / "Scene/T0.prefab.json") << "{\"objects\": [{\"name\": \"Leaf\"}]}";
        for (int k = 1; k <= 24; ++k) {
            const std::string inner = "Scene/T" + std::to_string(k - 1);
            std::ofstream(d / ("Scene/T" + std::to_string(k) + ".prefab.json"))
                << "{\"objects\": [{\"name\": \"N\", \"children\": [{\"prefab\": \"" << inner << "\"}, {\"prefab\": \""
                << inner << "\"}]}]}";
        }
        return d;
    }();
    return dir;
}

void Quiet() { hx::Log::SetStderrEnabled(false); }

// A figure for a scene that loaded only in part would mislead.
bool LoadedCleanly(benchmark::State& state, const hx::LogCapture& log) {
    if (log.Count(hx::LogLevel::Error) == 0) return true;
    state.SkipWithError(("the scene loaded with errors: " + log.Lines(hx::LogLevel::Error).front()).c_str());
    return false;
}

// From the files: a fresh loader each time, so every template is read and built again.
void BuildScene(benchmark::State& state, const std::filesystem::path& root, const char* path) {
    Quiet();
    hx::LogCapture log;
    size_t objects = 0;
    for (auto _ : state) {
        hx::Assets assets(root);
        hx::Scene into(false);
        if (!assets.LoadSceneInto(into, path)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        objects = into.objectCount();
        benchmark::DoNotOptimize(objects);
        if (!LoadedCleanly(state, log)) return;
    }
    state.counters["objects"] = static_cast<double>(objects);
}

// From the built file: only the copy into the scene.
void InstantiateScene(benchmark::State& state, const std::filesystem::path& root, const char* path) {
    Quiet();
    hx::LogCapture log;
    hx::Assets assets(root);
    {
        hx::Scene warm(false);
        if (!assets.LoadSceneInto(warm, path)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        if (!LoadedCleanly(state, log)) return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        hx::Scene into(false);
        assets.LoadSceneInto(into, path);
        objects = into.objectCount();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
}

// Templates that double each other 24 times over: the load stops at its budget of built objects.
void BM_BuildDoublingTemplatesToTheBudget(benchmark::State& state) {
    Quiet();
    hx::LogCapture log;
    for (auto _ : state) {
        hx::Assets assets(BenchResources());
        benchmark::DoNotOptimize(assets.LoadTemplate("Scene/T24"));
    }
    if (!log.Contains("objects (Scene/T24 → ")) state.SkipWithError("the load did not stop at its budget");
}

void BM_BuildMainScene(benchmark::State& state) { BuildScene(state, kResources, "Scene/Main"); }
void BM_InstantiateMainScene(benchmark::State& state) { InstantiateScene(state, kResources, "Scene/Main"); }
void BM_BuildFortyPartScene(benchmark::State& state) { BuildScene(state, BenchResources(), "Scene/Bench"); }
void BM_InstantiateFortyPartScene(benchmark::State& state) { InstantiateScene(state, BenchResources(), "Scene/Bench"); }

BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateMainScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFortyPartScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateFortyPartScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildScene, HundredThousandSiblings, BenchResources(), "Scene/Wide")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDoublingTemplatesToTheBudget)->Unit(benchmark::kMillisecond);

}  // namespace
