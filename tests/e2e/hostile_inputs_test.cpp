// Inputs made to hurt the game, through the executable: files that never end or are not files, JSON nested
// far past any real file, and an arena whose navigation surface would crash or exhaust the mesh builder.
// Each costs one line and never the process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "run_hexlay.h"

using ::testing::SizeIs;

namespace {

class HostileInputs : public ::testing::Test {
protected:
    RunResult Headless(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--save-dir", (tmp / "save").string()});
        return RunHexlay(args, tmp);
    }
    // The error lines of a run, without the start-up's own.
    static std::vector<std::string> Errors(const RunResult& r) {
        std::vector<std::string> out;
        for (const std::string& line : r.errLines())
            if (line.rfind("error: ", 0) == 0 && line != "error: 配置加载完成，执行回调") out.push_back(line);
        return out;
    }
    // A copy of the game's resources to spoil.
    std::filesystem::path Resources() {
        const std::filesystem::path copy = tmp / "Resources";
        if (!std::filesystem::exists(copy))
            std::filesystem::copy(HEXLAY_SOURCE_RESOURCES, copy, std::filesystem::copy_options::recursive);
        return copy;
    }
    static std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
    TempDir tmp;
};

TEST_F(HostileInputs, AScriptThatIsNotAFileOrIsHugeIsRefusedWithOneLine) {
    const std::filesystem::path fifo = tmp / "pipe.script", sparse = tmp / "huge.script";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {"/dev/zero", "not a regular file (a character device)"},
        {fifo, "not a regular file (a FIFO)"},
        {sparse, "larger than 16 MB (3221225472 bytes)"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file.string());
        const RunResult r = Headless({"--script", file.string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errLines(), std::vector<std::string>{"error: script: " + file.string() + ": " + why});
    }
}

TEST_F(HostileInputs, JsonNestedAHundredThousandDeepIsRefusedWithOneLineByEveryReader) {
    const std::string tooDeep = "arrays and objects nested deeper than 256 levels";
    // A script line's stored map.
    const RunResult script = Headless(
        {"--script", tmp.Write("deep.script", "save xingxing map {\"1\": " + Nested(100'000) + "}\n").string()});
    EXPECT_EQ(script.exitCode, 0) << script.err.substr(0, 2000);
    EXPECT_EQ(Errors(script),
              std::vector<std::string>{"error: script line 1: save: a map is a JSON object such as {\"1\": 3}"});

    // A table: the game starts without it.
    const std::filesystem::path res = Resources();
    std::ofstream(res / "Config/ZhutiJsonData.json", std::ios::trunc) << Nested(100'000);
    const RunResult table = Headless({"--resources", res.string(), "--frames", "2"});
    EXPECT_EQ(table.exitCode, 0);
    const std::vector<std::string> errors = Errors(table);  // then the lines of a missing table, as ever
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(
        errors.front(),
        "error: json解析失败 ZhutiJsonData   [json.exception.parse_error.101] parse error at line 1, column 257: " +
            tooDeep);

    // The arena's scene file: the run asked for it, so it ends.
    std::ofstream(res / "Scene/Arena.prefab.json", std::ios::trunc)
        << "{\"objects\": [{\"name\": \"Arena\", \"children\": " << Nested(100'000) << "}]}";
    const RunResult arena = Headless({"--resources", res.string(), "--scene", "arena", "--frames", "2"});
    EXPECT_EQ(arena.exitCode, 1);
    EXPECT_EQ(Errors(arena), std::vector<std::string>{"error: Scene/Arena: malformed JSON: parse error at line 1, "
                                                      "column 297: " +
                                                      tooDeep});
}

// Cell size 0 crashed inside the mesh builder; 0.02 took 2.5 GB and 12 s. Either is one line naming the
// surface, and the arena runs on without navigation.
TEST_F(HostileInputs, AHostileNavigationSurfaceLeavesTheArenaWithoutNavigation) {
    const std::filesystem::path res = Resources();
    const std::filesystem::path arena = res / "Scene/Arena.prefab.json";
    std::string text;
    {
        std::ifstream in(arena);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::regex cellSize(R"("cellSize": [0-9.]+)");
    ASSERT_TRUE(std::regex_search(text, cellSize));
    for (const char* value : {"0", "0.02", "-3"}) {
        SCOPED_TRACE(value);
        std::ofstream(arena, std::ios::trunc)
            << std::regex_replace(text, cellSize, std::string("\"cellSize\": ") + value);
        const RunResult r = Headless({"--resources", res.string(), "--scene", "arena", "--frames", "30"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(Errors(r),
                  std::vector<std::string>{"error: navigation mesh of Arena: cellSize " + std::string(value) +
                                           " is outside 0.05 to 10; the scene has no navigation"});
    }
}

}  // namespace
