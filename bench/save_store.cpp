// One durable SaveInt to the SQLite store, in a fresh folder under the system's temporary folder.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "engine/platform/save_store.h"

namespace {

void BM_SqliteSaveInt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "hexlay-bench-save-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        auto store = hx::OpenSqliteSaveStore(dir, [&](const std::string& line) { state.SkipWithError(line.c_str()); });
        int value = 0;
        for (auto _ : state) benchmark::DoNotOptimize(store->SaveInt("zuanshi", ++value));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// A save waits on the disk, not the processor: wall time is the figure that matters.
BENCHMARK(BM_SqliteSaveInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
