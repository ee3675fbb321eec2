// The level author's panel end to end, on a copy of the packaged resources: typing the level number with the
// script's `text`, the digits-only guard, recording a level's solution by keys and saving it as a move table
// that the table store then reads (autoplay clears the level from the saved table alone).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "run_hexlay.h"

using nlohmann::json;

namespace {

const std::string kPanel = "UiRoot/TopCanvas/GmUi";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AuthorPanelTest : public ::testing::Test {
protected:
    AuthorPanelTest() {
        std::filesystem::copy(HEXLAY_SOURCE_RESOURCES, resources(), std::filesystem::copy_options::recursive);
    }
    std::filesystem::path resources() const { return tmp / "Resources"; }
    RunResult Run(std::vector<std::string> args, const RunLimits& limits = {}) {
        args.insert(args.begin(),
                    {"--headless", "--save-dir", (tmp / "save").string(), "--resources", resources().string()});
        return RunHexlay(args, limits);
    }
    static std::string PanelMessage(const json& dump) {
        for (const json& o : dump["objects"])
            if (o["path"] == kPanel + "/tishiText") return o["text"];
        return "";
    }
    TempDir tmp;
};

TEST_F(AuthorPanelTest, ARecordedSolutionSavedUnderItsNumberIsPlayedFromTheTable) {
    const nlohmann::ordered_json solution =
        nlohmann::ordered_json::parse(ReadAll(resources() / "Config/LevelJsonData12.json"));
    std::string script =
        "text\n"  // nothing to type: refused
        "wait 3\n"
        "text 99\n"  // no field has focus yet: refused
        "click " +
        kPanel +
        "/dengjiInputField\n"
        "text 1x\n"
        "click " +
        kPanel +
        "/baocunGo\n"
        "dump " +
        kPanel +
        "/tishiText\n"
        "click " +
        kPanel +
        "/dengjiInputField\n"
        "key Backspace\n"
        "text 2\n"
        "key Return\n"
        // A fresh start replays the preview's moves into the recording; the reset starts it empty.
        "click " +
        kPanel +
        "/chongzhiGo\n"
        "wait 2\n";
    for (const auto& move : solution)
        script += std::string("key ") + "WEDSAQ"[move["dragDirection"].get<int>()] + "\nwait 1\n";
    script += "click " + kPanel +
              "/baocunGo\n"
              "dump " +
              kPanel + "/tishiText\n";
    const RunResult r =
        Run({"--debug-panel", "--level", "12", "--script", tmp.Write("author.script", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = r.outLines();
    ASSERT_THAT(lines, ::testing::SizeIs(2)) << r.out;
    EXPECT_THAT(r.errLines(), ::testing::Contains(::testing::HasSubstr("script line 1: usage: text STRING")));
    EXPECT_THAT(r.errLines(),
                ::testing::Contains(::testing::HasSubstr("script line 3: text: no input field has focus")));
    EXPECT_THAT(PanelMessage(json::parse(lines[0])), ::testing::HasSubstr("digits only"));
    EXPECT_FALSE(std::filesystem::exists(resources() / "Config/LevelJsonData1x.txt"));
    EXPECT_THAT(PanelMessage(json::parse(lines[1])), ::testing::HasSubstr("Saved LevelJsonData12.txt"));

    const std::string bytes = ReadAll(resources() / "Config/LevelJsonData12.txt");
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + solution.dump() + "\n");

    // Without the packaged table the saved one is read, and it clears the level.
    std::filesystem::remove(resources() / "Config/LevelJsonData12.json");
    const RunResult played = Run({"--autoplay", "12-12"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_THAT(played.out, ::testing::HasSubstr("level 12 cleared"));
}

TEST_F(AuthorPanelTest, ASaveThatCannotBeWrittenKeepsTheOldTableWhole) {
    // The level's table only as .txt: the file the game reads for it, and the one a save replaces.
    const std::filesystem::path config = resources() / "Config";
    std::filesystem::rename(config / "LevelJsonData12.json", config / "LevelJsonData12.txt");
    const std::string before = ReadAll(config / "LevelJsonData12.txt");
    const auto files = std::distance(std::filesystem::directory_iterator(config), {});
    const std::string script = "wait 2\nkey W\nwait 1\nclick " + kPanel + "/dengjiInputField\ntext 12\nclick " +
                               kPanel + "/baocunGo\ndump " + kPanel + "/tishiText\n";

    // As on a full disk: no file may grow past 64 bytes.
    const RunResult r = Run({"--debug-panel", "--level", "12", "--script", tmp.Write("full.script", script).string()},
                            {.fileSize = 64});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string message = PanelMessage(json::parse(r.outLines().at(0)));
    EXPECT_THAT(message, ::testing::HasSubstr("Could not save"));
    EXPECT_THAT(message, ::testing::HasSubstr("LevelJsonData12.txt"));
    EXPECT_THAT(message, ::testing::HasSubstr("writing the new file failed: File too large; the old file is kept"));
    EXPECT_EQ(ReadAll(config / "LevelJsonData12.txt"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config), {}), files);  // nothing left beside it
}

TEST_F(AuthorPanelTest, WithoutTheFlagThePanelIsHidden) {
    const RunResult r = Run({"--script", tmp.Write("hidden.script", "frames 2\ndump " + kPanel + "\n").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json dump = json::parse(r.outLines().at(0));
    EXPECT_EQ(dump["objects"][0]["active"], false);
}

}  // namespace
