// The level author's panel end to end, on a copy of the packaged resources: typing the level number with the
// script's `text`, the guard on the number, recording runs by keys after a fresh start and saving them as the
// move table the game reads for the level (autoplay then plays what was saved), and a save that cannot be
// written.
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
        return RunHexlay(args, tmp, limits);
    }
    static std::string PanelMessage(const json& dump) {
        for (const json& o : dump["objects"])
            if (o["path"] == kPanel + "/tishiText") return o["text"];
        return "";
    }
    TempDir tmp;
};

TEST_F(AuthorPanelTest, TheNumberTypedIsCheckedBeforeAnythingIsSaved) {
    const std::string script =
        "text\n"  // nothing to type: refused
        "wait 3\n"
        "text 99\n"  // no field has focus yet: refused
        "click " +
        kPanel + "/dengjiInputField\ntext 1x\nclick " + kPanel + "/baocunGo\ndump " + kPanel + "/tishiText\nclick " +
        kPanel + "/dengjiInputField\nkey Backspace\nkey Backspace\ntext 0\nclick " + kPanel + "/baocunGo\ndump " +
        kPanel + "/tishiText\n";
    const RunResult r = Run({"--debug-panel", "--level", "12", "--script", tmp.Write("guard.script", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = r.outLines();
    ASSERT_THAT(lines, ::testing::SizeIs(2)) << r.out;
    EXPECT_THAT(r.errLines(), ::testing::Contains(::testing::HasSubstr("script line 1: usage: text STRING")));
    EXPECT_THAT(r.errLines(),
                ::testing::Contains(::testing::HasSubstr("script line 3: text: no input field has focus")));
    EXPECT_THAT(PanelMessage(json::parse(lines[0])), ::testing::HasSubstr("digits only"));
    EXPECT_EQ(PanelMessage(json::parse(lines[1])), "There is no level 0 (levels are 1 to 300): nothing was saved.");
    for (const char* name : {"LevelJsonData1x.txt", "LevelJsonData0.txt", "LevelJsonData0.json"})
        EXPECT_FALSE(std::filesystem::exists(resources() / "Config" / name)) << name;
}

// After a fresh start the recording holds only the player's runs, the save replaces the table the game reads
// for the level (its .json, beside which a .txt would be ignored), and the next run plays what was saved.
TEST_F(AuthorPanelTest, ARecordingSavedUnderALevelNumberIsWhatTheGamePlaysThere) {
    const nlohmann::ordered_json solution =
        nlohmann::ordered_json::parse(ReadAll(resources() / "Config/LevelJsonData12.json"));
    const struct Case {
        size_t moves;        // of the solution, played by keys
        const char* typed;   // the level number as typed
        std::string played;  // what autoplay then reports
    } cases[] = {
        {solution.size(), "12", "level 12 cleared in " + std::to_string(solution.size()) + " moves"},
        // The table makes the level's figure too: two runs saved make a level of two runs.
        {2, "012", "level 12 cleared in 2 moves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string script = "wait 2\n";
        nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
        for (size_t i = 0; i < c.moves; ++i) {
            script += std::string("key ") + "WEDSAQ"[solution[i]["dragDirection"].get<int>()] + "\nwait 1\n";
            recorded.push_back(solution[i]);
        }
        script += "click " + kPanel + "/dengjiInputField\ntext " + c.typed + "\nclick " + kPanel + "/baocunGo\ndump " +
                  kPanel + "/tishiText\n";
        const RunResult r =
            Run({"--debug-panel", "--level", "12", "--script", tmp.Write("author.script", script).string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(PanelMessage(json::parse(r.outLines().at(0))),
                  "Saved Config/LevelJsonData12.json: " + std::to_string(c.moves) + " moves.");
        EXPECT_EQ(ReadAll(resources() / "Config/LevelJsonData12.json"), "\xEF\xBB\xBF" + recorded.dump() + "\n");
        EXPECT_FALSE(std::filesystem::exists(resources() / "Config/LevelJsonData12.txt"));

        const RunResult played = Run({"--autoplay", "12-12"});
        EXPECT_THAT(played.out, ::testing::HasSubstr(c.played));
    }
}

TEST_F(AuthorPanelTest, ASaveThatCannotBeWrittenKeepsTheOldTableWhole) {
    // The level's table only as .txt: the file the game reads for it, and the one a save replaces.
    const std::filesystem::path config = resources() / "Config";
    std::filesystem::rename(config / "LevelJsonData12.json", config / "LevelJsonData12.txt");
    const std::string before = ReadAll(config / "LevelJsonData12.txt");
    const auto files = std::distance(std::filesystem::directory_iterator(config), {});
    const std::string script = "wait 2\nkey W\nwait 1\nclick " + kPanel + "/dengjiInputField\ntext 12\nclick " +
                               kPanel + "/baocunGo\ndump " + kPanel + "/tishiText\n";

    // As on a full disk: no file may grow past 32 bytes (the one move's table takes 47).
    const RunResult r = Run({"--debug-panel", "--level", "12", "--script", tmp.Write("full.script", script).string()},
                            {.fileSize = 32});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string message = PanelMessage(json::parse(r.outLines().at(0)));
    EXPECT_EQ(message,
              "Could not save Config/LevelJsonData12.txt: writing the new file failed: File too large; the old file "
              "is kept");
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
