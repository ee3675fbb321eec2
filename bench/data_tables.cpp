// Start-up of the table store: from JsonController.Init to its continuation, on the headless engine (the text,
// level and theme tables read through the asset loader, parsed, indexed; the move tables wait for their levels).
// Uses Resources/Config when it holds the tables, else writes tables of the same shape and size into a
// temporary folder. BM_ParseAndIndex parses and indexes all 303 table files, their texts already in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "data/zhuti_json_data.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/singleton.h"

namespace fs = std::filesystem;

namespace {

// Looks only for the files' presence, not their contents. The three shared tables and one move
// table for each level from 1 to sceneMaxId must all exist; a single gap sends TablesRoot to the
// generated set.
bool HasAllTables(const fs::path& root) {
    const int levels = GameData::instance()->sceneMaxId;
    for (const char* name : {"LanguageJsonData", "LevelConfigJsonData", "ZhutiJsonData"})
        if (!fs::exists(root / "Config" / (std::string(name) + ".json"))) return false;
    for (int level = 1; level <= levels; ++level)
        if (!fs::exists(root / "Config" / ("LevelJsonData" + std::to_string(level) + ".json"))) return false;
    return true;
}

// Tables of the real shape: 300 levels, 15 themes, 60 texts, 3 to 30 moves a level.
fs::path WriteGeneratedTables() {
    // The folder name is fixed, so a later run overwrites the same files instead of leaving
    // another set behind.
    const fs::path root = fs::temp_directory_path() / "hexlay-bench-tables";
    fs::create_directories(root / "Config");
    // A fixed seed gives the same move counts and directions on every run, so figures from two
    // runs compare like with like.
    std::mt19937 random(7);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "Config" / (name + ".json"), std::ios::binary) << text;
    };
    std::string levels = "[\n";
    // The texture number rounds level / 20 up: levels 1 to 20 give 1, level 21 gives 2 and level
    // 300 gives 15, matching the 15 themes written below.
    for (int l = 1; l <= 300; ++l)
        levels += std::string(l > 1 ? ",\n" : "") + "{\"id\":\"" + std::to_string(l) +
                  "\",\"pifuModelPath\":\"Model/Box\",\"pifuTexturePath\":\"Texture/pifu/" +
                  std::to_string((l + 19) / 20) +
                  "\",\"defaultModelPath\":\"Model/default\",\"defaultTexturPath\":\"Texture/default/1\","
                  "\"fullStarSteps\":12,\"yulanCameraX\":-2.828,\"yulanCameraY\":-0.694,\"yulanCameraSize\":3.625,"
                  "\"cameraBgPath\":\"Texture/bg/1\",\"moveGridCount\":5}";
    write("LevelConfigJsonData", levels + "\n]\n");
    std::string themes = "[\n";
    for (int t = 1; t <= 15; ++t)
        themes += std::string(t > 1 ? ",\n" : "") + "{\"id\":\"" + std::to_string(t) + "\",\"name\":\"Theme " +
                  std::to_string(t) + "\",\"showModelPath\":\"Ui/zhuti/" + std::to_string(t) + "\"}";
    write("ZhutiJsonData", themes + "\n]\n");
    std::string texts = "[\n";
    for (int k = 1; k <= 60; ++k)
        texts += std::string(k > 1 ? ",\n" : "") + "{\"id\":\"" + std::to_string(k) +
                 "\",\"CHINESESIMPLIFIED\":\"开始游戏\",\"ENGLISH\":\"Start the game\",\"GERMAN\":\"Spiel starten\","
                 "\"SPANISH\":\"Empezar el juego\",\"FRENCH\":\"Commencer le jeu\",\"PORTUGUESE\":\"Começar o jogo\","
                 "\"RUSSIAN\":\"Начать игру\"}";
    write("LanguageJsonData", texts + "\n]\n");
    for (int l = 1; l <= 300; ++l) {
        // The remainder runs from 0 to 27, hence 3 to 30 moves.
        const int moves = 3 + static_cast<int>(random() % 28);
        std::string table = "[";
        for (int m = 0; m < moves; ++m)
            table += std::string(m ? "," : "") + "{\"id\":\"" + std::to_string(m) +
                     "\",\"x\":0,\"z\":0,\"dragDirection\":" + std::to_string(random() % 6) + "}";
        write("LevelJsonData" + std::to_string(l), table + "]\n");
    }
    return root;
}

// The choice is made once a process and kept in the static, so both benchmarks read the same
// folder and the tables are generated at most once.
fs::path TablesRoot() {
    static const fs::path root =
        HasAllTables(HEXLAY_SOURCE_RESOURCES) ? fs::path(HEXLAY_SOURCE_RESOURCES) : WriteGeneratedTables();
    return root;
}

// Only Init and the frames up to its continuation are timed; building and destroying each pass's
// engine happens with the timer paused.
void BM_TableStoreStartUp(benchmark::State& state) {
    hx::Log::SetStderrEnabled(false);
    const fs::path root = TablesRoot();
    state.SetLabel(root == fs::path(HEXLAY_SOURCE_RESOURCES) ? "Resources/Config" : "generated tables");
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both singletons outlive the previous pass's engine, so they are disposed of before a new
        // one is built. The first pass may find neither.
        if (JsonManager::HasInstance()) JsonManager::instance()->Dispose();
        if (JsonController::HasInstance()) JsonController::instance()->Dispose();
        {
            // The inner block destroys the engine before the timer resumes, which keeps its
            // teardown out of the figure.
            hx::Engine engine;
            hx::InstallAssets(engine, root);
            RoutineManager::Init(engine.scene().CreateObject("GameMain"));
            bool done = false;
            state.ResumeTiming();
            JsonController::instance()->Init(hx::Action<>::Lambda([&] { done = true; }));
            // The cap of 100 frames turns a load that never reports into an error instead of an
            // endless loop.
            for (frames = 0; !done && frames < 100; ++frames) engine.Step();
            state.PauseTiming();
            // The three tables are the texts, the level configuration and the themes.
            if (!done || JsonManager::instance()->dicJsonData.size() != 3) state.SkipWithError("tables missing");
        }
        state.ResumeTiming();
    }
    // The count is from the last pass, not an average.
    state.counters["frames"] = frames;
    hx::Log::SetStderrEnabled(true);
}
// Wall time is reported, so waiting on file reads counts too, which CPU time would miss.
BENCHMARK(BM_TableStoreStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseAndIndex(benchmark::State& state) {
    const fs::path root = TablesRoot();
    struct File {
        std::string name, text;
        JsonRecordFactory make;
    };
    std::vector<File> files;
    // Reads the whole file as raw bytes; one that cannot be opened leaves an empty text.
    auto read = [&](const std::string& name, JsonRecordFactory make) {
        std::ifstream in(root / "Config" / (name + ".json"), std::ios::binary);
        files.push_back({name, std::string(std::istreambuf_iterator<char>(in), {}), make});
    };
    read("LanguageJsonData", &MakeJsonRecord<LanguageJsonData>);
    read("LevelConfigJsonData", &MakeJsonRecord<LevelConfigJsonData>);
    read("ZhutiJsonData", &MakeJsonRecord<ZhutiJsonData>);
    for (int l = 1; l <= 300; ++l) read("LevelJsonData" + std::to_string(l), &MakeJsonRecord<LevelJsonData>);
    size_t bytes = 0;
    for (const File& f : files) bytes += f.text.size();
    for (auto _ : state) {
        // The tables are made anew and destroyed within each pass, so allocating and freeing the
        // records is part of the cost.
        std::vector<JsonTable> tables(files.size());
        for (size_t i = 0; i < files.size(); ++i)
            if (auto records = ReadJsonRecords(files[i].text, files[i].name, files[i].make))
                for (auto& r : *records) tables[i].Add(r);
        benchmark::DoNotOptimize(tables.data());
    }
    // Bytes of one pass times the passes, from which the library derives the throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseAndIndex)->Unit(benchmark::kMillisecond);

}  // namespace
