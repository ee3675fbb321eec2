// Time to check all committed levels: the exact solver (clearance rule) and the cover search
// (what the preview shows), as the content tests run them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelkit/content_paths.hpp"
#include "levelkit/solver.hpp"

namespace {

// One level as the solvers take it: the blocks its recorded moves lay, and in runs the number of
// those moves, which the cover search gets as its third argument.
struct Level {
    int run_length;
    std::vector<rules::Cell> blocks;
    int runs;
};

// Parses without exceptions: a missing file reads as empty text and, like malformed JSON, gives a
// discarded value, so callers test is_array() before using the result.
nlohmann::json read(const std::string& table) {
    std::ifstream in(std::string(HEXLAY_SOURCE_RESOURCES) + "/Config/" + table + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

const std::vector<Level>& levels() {
    // Built on the first call and shared by the benchmarks afterwards, so the files are read and
    // replayed once per process.
    static const std::vector<Level> all = [] {
        std::vector<Level> out;
        const nlohmann::json config = read("LevelConfigJsonData");
        if (!config.is_array()) return out;
        for (const auto& record : config) {
            const int count = record.value("moveGridCount", 0);
            // A count of 0, or none in the record, means runs of 5.
            const int n = count == 0 ? 5 : count;
            std::vector<int> moves;
            const nlohmann::json table = read("LevelJsonData" + record.value("id", std::string("0")));
            // A level whose table can't be read is left out, so the "levels" counter can be lower
            // than the number of config records.
            if (!table.is_array()) continue;
            for (const auto& m : table) moves.push_back(m.value("dragDirection", 0));
            out.push_back({n, rules::replay(moves, n), static_cast<int>(moves.size())});
        }
        return out;
    }();
    return all;
}

void BM_ExactSolveAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (const Level& l : levels()) benchmark::DoNotOptimize(levelkit::solve(l.blocks, l.run_length));
    state.counters["levels"] = static_cast<double>(levels().size());
}
BENCHMARK(BM_ExactSolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_ShortestCoverAllLevels(benchmark::State& state) {
    for (auto _ : state)
        for (const Level& l : levels())
            benchmark::DoNotOptimize(levelkit::shortest_cover(l.blocks, l.run_length, l.runs));
    state.counters["levels"] = static_cast<double>(levels().size());
}
BENCHMARK(BM_ShortestCoverAllLevels)->Unit(benchmark::kMillisecond);

// The hardest theme alone, to see how the search grows with the figures.
void BM_ShortestCoverLastTheme(benchmark::State& state) {
    // Fetched before the timed loop, so loading stays out of the figures. The loop takes the last
    // 20 levels: of 300 it starts at index 280, and with 20 or fewer at 0, where the unsigned
    // subtraction would otherwise wrap.
    const auto& all = levels();
    for (auto _ : state)
        for (std::size_t i = all.size() > 20 ? all.size() - 20 : 0; i < all.size(); ++i)
            benchmark::DoNotOptimize(levelkit::shortest_cover(all[i].blocks, all[i].run_length, all[i].runs));
}
BENCHMARK(BM_ShortestCoverLastTheme)->Unit(benchmark::kMillisecond);

}  // namespace
