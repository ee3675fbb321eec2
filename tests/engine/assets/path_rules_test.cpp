/*
 * Checks which asset paths are accepted before a file is looked for. IsSafePath gives the verdict
 * and the reason, and the refused paths also go through LoadText and Probe, to show that the
 * loaders apply the same rule.
 */
#include <gtest/gtest.h>

#include "asset_test_support.h"
#include "engine/core/log.h"

#include <fstream>

namespace hx::test {
namespace {

using namespace std::string_literals;

TEST(AssetPaths, RefusedPathsGiveNothingAndOneLine) {
    TempFolder res;
    res.Write("Config/a.json", "{}");
    // A file just outside the folder, which a "../" path would otherwise reach.
    const auto outside = res.root().parent_path() / (res.root().filename().string() + "-outside.json");
    { std::ofstream(outside) << "secret"; }
    // The extension is left off because LoadText adds it, so without the rule this path would
    // reach the file written above.
    const std::string escape = "../" + res.root().filename().string() + "-outside";

    // The last path needs the s suffix: a plain literal would end at the NUL and become the valid
    // "Config/a".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {escape, "\"..\""},
        {"Config/../Config/a", "\"..\""},
        {"..", "\"..\""},
        {"Config\\a", "backslash"},
        {"Config//a", "empty segment"},
        {"Config/a/", "empty segment"},
        {"./Config/a", "\".\""},
        {"Config/./a", "\".\""},
        {"Config/a\0b"s, "NUL"},
    };
    Assets assets(res.root());
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_FALSE(Assets::IsSafePath(path, &reason));
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
        LogCapture log;
        EXPECT_EQ(assets.LoadText(path), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.Lines(LogLevel::Error)[0].find("refused"), std::string::npos);
        EXPECT_FALSE(assets.Probe(path));
    }
    // This file lies beside the temporary folder, not in it, so it needs its own removal.
    std::filesystem::remove(outside);
}

TEST(AssetPaths, OrdinaryPathsAreAccepted) {
    // Dots are refused only when they make up a whole segment, so "..a", "a.." and ".hidden" pass.
    for (const char* path : {"Config/LevelJsonData1", "Ui/jiantou/0", "a", "a/b.c/d", "..a", "a..", "x/.hidden"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Assets::IsSafePath(path));
    }
}

}  // namespace
}  // namespace hx::test
