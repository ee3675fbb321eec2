/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its two
 * output streams and the files it leaves. A test usually writes a small command script into its
 * temporary folder, starts the executable on it, and parses the JSON objects that the script's
 * dump commands print to standard output. The runs of one test share a save folder, so a later run
 * sees what an earlier one stored, while separate tests share nothing. Refused script commands do
 * not change the exit code, so tests also look for their lines on standard error. Tests that need
 * a window skip themselves or fall back to headless mode when DISPLAY is not set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "run_hexlay.h"

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::SizeIs;

namespace {

// A headless run with its own save folder.
class E2eTest : public ::testing::Test {
protected:
    // Passes the arguments on untouched, so a caller that needs headless mode or the test's own
    // save folder must add those options itself. The folder tmp is also where the child's default
    // data folder is redirected.
    RunResult Run(std::vector<std::string> args) { return RunHexlay(args, tmp); }
    RunResult Headless(std::vector<std::string> args = {}) {
        // The fixed options go in front, so the caller's own arguments keep their order behind
        // them. Repeated calls in one test name the same save folder, which is how saved values
        // carry from run to run.
        args.insert(args.begin(), {"--headless", "--save-dir", saveDir().string()});
        return Run(args);
    }
    // Each call overwrites the same run.script, which is fine because a run has ended before the
    // next one is written.
    RunResult Script(const std::string& text) { return Headless({"--script", tmp.Write("run.script", text).string()}); }
    std::filesystem::path saveDir() const { return tmp / "save"; }

    // Every line of standard output as JSON.
    static std::vector<json> Dumps(const RunResult& r) {
        // json::parse throws on a line that is not JSON, so stray text on standard output fails
        // the test instead of being skipped. Empty output gives an empty vector, so tests check
        // the size before they index.
        std::vector<json> dumps;
        for (const std::string& line : r.outLines()) dumps.push_back(json::parse(line));
        return dumps;
    }
    // Counts lines that contain the text anywhere; a line that holds it twice still counts once.
    // Tests use it where the rest of the message may vary, and compare against 1u so that a
    // repeated report fails too.
    static size_t CountLinesWith(const std::vector<std::string>& lines, const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // GoogleTest builds a new fixture object for each test, so each test starts with an empty
    // folder and no save, and the folder is removed when the test ends.
    TempDir tmp;
};

TEST_F(E2eTest, HeadlessTenFramesStartsUpAndExits) {
    const RunResult r = Headless({"--frames", "10"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Contains compares whole lines here, so the log line must be exactly this text with no
    // prefix.
    EXPECT_THAT(r.errLines(), ::testing::Contains("Main.Init"));
    EXPECT_TRUE(std::filesystem::exists(saveDir() / "save.db"));
    // Nothing was dumped, so standard output must stay empty; Dumps depends on log lines going to
    // standard error only.
    EXPECT_EQ(r.out, "");
}

TEST_F(E2eTest, HelpAndVersion) {
    const RunResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: hexlay"));
    for (const char* option :
         {"--headless", "--size", "--resources", "--save-dir", "--lang", "--level", "--autoplay", "--scene",
          "--debug-panel", "--script", "--frames", "--screenshot", "--help", "--version"})
        EXPECT_THAT(help.out, HasSubstr(option));

    const RunResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // An exact comparison, newline included, so an extra line of output would fail it.
    EXPECT_EQ(version.out, std::string("hexlay ") + HEXLAY_VERSION + "\n");
}

TEST_F(E2eTest, ABadCommandLineIsOneLineOnStderrAndExitCodeTwo) {
    // Each entry is a complete command line, started through Run so that no other option is added.
    // Some values sit just past a limit: level 301 is one above the sceneMaxId of 300 that a dump
    // reports, and 7-3 is a range that runs backwards. Where an entry also carries --headless and
    // --frames 1, a run that wrongly accepted the bad value would open no window and stop after
    // one frame.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size", "12"},
        {"--size", "0x100"},
        {"--frames", "x"},
        {"--frames", "-1"},
        {"--level", "0"},
        {"--level", "301"},
        {"--level", "999", "--headless", "--frames", "1"},
        {"--autoplay", "7-3"},
        {"--autoplay", "299-999999", "--headless"},
        {"--scene", "moon"},
        {"--script", (tmp / "missing.script").string()},
        {"--resources", (tmp / "missing").string()},
        {"--resources", "", "--headless", "--frames", "1"},
        {"--save-dir", "", "--headless", "--frames", "1"},
    };
    for (const auto& args : cases) {
        // The checks below are the same for each entry, so this names the option and value that
        // failed.
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_THAT(r.errLines(), SizeIs(1)) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(saveDir()));
    // RunHexlay points the child's XDG_DATA_HOME at this folder, so a default save folder would
    // have been created here.
    EXPECT_FALSE(std::filesystem::exists(tmp / "xdg-data")) << "no run fell back to the default save folder";
}

// A run that cannot be what was asked for ends with exit code 1 and one line that says why.
TEST_F(E2eTest, AFolderWithoutTheGameOrAnUnloadableSceneEndsTheRunWithExitCodeOne) {
    const std::filesystem::path empty = tmp / "empty";
    std::filesystem::create_directories(empty);
    const RunResult none = Headless({"--resources", empty.string(), "--frames", "1"});
    EXPECT_EQ(none.exitCode, 1);
    // Comparing the whole vector fixes both the wording and the count: one extra line before or
    // after would fail.
    EXPECT_EQ(none.errLines(),
              std::vector<std::string>{"hexlay: " + empty.string() +
                                       " holds no game (missing: Scene/Main Config/LanguageJsonData "
                                       "Config/LevelConfigJsonData Config/ZhutiJsonData; see --resources)"});

    // A copy of the game whose arena is not JSON: the loader's line, then the run's.
    const std::filesystem::path copy = tmp / "Resources";
    std::filesystem::copy(HEXLAY_SOURCE_RESOURCES, copy, std::filesystem::copy_options::recursive);
    // The text stops inside an open array, so the parser meets the end of input. The temporary
    // stream closes at the end of this statement, so the file is complete on disk before the run
    // starts.
    std::ofstream(copy / "Scene/Arena.prefab.json", std::ios::trunc) << "{\"objects\": [";
    const RunResult arena = Headless({"--resources", copy.string(), "--scene", "arena", "--frames", "1"});
    EXPECT_EQ(arena.exitCode, 1);
    EXPECT_EQ(CountLinesWith(arena.errLines(), "error: Scene/Arena: malformed JSON: "), 1u) << arena.err;
    // The loader reports the cause first and the run's own verdict comes last, so the final line
    // is the one that names what was asked for.
    EXPECT_EQ(arena.errLines().back(), "hexlay: the scene arena (Scene/Arena) did not load");
    EXPECT_EQ(CountLinesWith(arena.errLines(), "hexlay: "), 1u);

    // Unlike the arena's text this is valid JSON, but an array where the arena's file begins with
    // an object, so it takes a failure other than a syntax error. The arena in this copy is still
    // broken, which does not matter to a run that does not ask for it.
    std::ofstream(copy / "Scene/Main.prefab.json", std::ios::trunc) << "[]";
    const RunResult main = Headless({"--resources", copy.string(), "--frames", "1"});
    EXPECT_EQ(main.exitCode, 1);
    EXPECT_EQ(main.errLines().back(), "hexlay: the main scene (Scene/Main) did not load");
}

TEST_F(E2eTest, ScriptSavesDumpsAndGoesOnAfterBadCommands) {
    const RunResult r = Script(
        "# warm up\n"
        "frames 2\n"
        "save zuanshi int 70\n"
        "save xinshouYindao bool true\n"
        "save note string two words\n"
        "save xingxing map {\"1\": 3, \"2\": 1}\n"
        "dump\n"
        "fly away\n"               // unknown command
        "save zuanshi int lots\n"  // bad value: the stored value stays
        "timescale 0\n"            // refused by the scheduler
        "frames 3   # trailing comment\n"
        "dump\n");
    // Refused commands are reported and passed over, and the run still ends with 0.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dumps = Dumps(r);
    ASSERT_THAT(dumps, SizeIs(2)) << r.out;

    const json& first = dumps[0];
    for (const char* key : {"frame", "time", "realTime", "GameData", "save", "camera", "log"})
        EXPECT_TRUE(first.contains(key)) << key;
    // Only the frames command has moved the counter: saving and dumping take no frames. The second
    // dump therefore shows 2 + 3 = 5.
    EXPECT_EQ(first["frame"], 2);
    EXPECT_EQ(first["save"]["zuanshi"], 70);
    EXPECT_EQ(first["save"]["xinshouYindao"], true);
    // A string value runs to the end of its line, so the space inside it is kept.
    EXPECT_EQ(first["save"]["note"], "two words");
    EXPECT_EQ(first["save"]["xingxing"], json({{"1", 3}, {"2", 1}}));
    EXPECT_EQ(first["save"]["KVS"], "KVS");
    EXPECT_EQ(first["GameData"]["moveCount"], 5);
    EXPECT_EQ(first["GameData"]["sceneMaxId"], 300);
    // Fixes the number of fields in GameData, so adding or removing one in the dump means changing
    // this number as well.
    EXPECT_THAT(first["GameData"], SizeIs(13));
    EXPECT_THAT(first["log"].get<std::vector<std::string>>(), ::testing::Contains("Main.Init"));
    EXPECT_TRUE(first["camera"].contains("orthographicSize"));
    EXPECT_TRUE(first["camera"].contains("localPosition"));

    const json& second = dumps[1];
    EXPECT_EQ(second["frame"], 5);
    EXPECT_EQ(second["save"]["zuanshi"], 70);
    // A dump hands over the log lines gathered so far and starts a new list. The start-up line was
    // in the first dump and must not return, while the three errors raised between the dumps must
    // be here.
    const auto log = second["log"].get<std::vector<std::string>>();
    EXPECT_EQ(CountLinesWith(log, "Main.Init"), 0u) << "only the lines since the last dump";
    EXPECT_EQ(CountLinesWith(log, "script line 8: "), 1u);
    EXPECT_EQ(CountLinesWith(log, "script line 9: "), 1u);
    EXPECT_EQ(CountLinesWith(log, "script line 10: "), 1u);
    // The text after the line number is the scheduler's own message, saying that the value cannot
    // be set to 0.
    EXPECT_THAT(log, ::testing::Contains("error: script line 10: 不能设置为0"));
    // The same errors also reach standard error, once each.
    EXPECT_EQ(CountLinesWith(r.errLines(), "script line"), 3u);
}

TEST_F(E2eTest, WaitRunsGameTimeOnTheExactClockAndQuitEndsTheScript) {
    // The script has three dumps but quit stands before the last, so only two are printed.
    const RunResult r = Script(
        "wait 1\n"
        "dump\n"
        "timescale 2\n"
        "wait 1\n"
        "dump\n"
        "quit\n"
        "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dumps = Dumps(r);
    ASSERT_THAT(dumps, SizeIs(2));
    // One second at normal speed is 60 steps of 1/60 s, in game time and real time alike.
    EXPECT_EQ(dumps[0]["frame"], 60);
    // The tolerance allows for rounding in the summed steps but is far below one step of about
    // 0.0167 s, so a single frame too many or too few fails.
    EXPECT_NEAR(dumps[0]["time"].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(dumps[0]["realTime"].get<double>(), 1.0, 1e-4);
    // At time scale 2 each step adds 2/60 s of game time, so waiting one game second takes 30
    // frames: 60 + 30 = 90. Game time reaches 2.0 while real time grows by only 0.5 to 1.5, which
    // shows that wait counts game time.
    EXPECT_EQ(dumps[1]["frame"], 90);
    EXPECT_NEAR(dumps[1]["time"].get<double>(), 2.0, 1e-4);
    EXPECT_NEAR(dumps[1]["realTime"].get<double>(), 1.5, 1e-4);
}

TEST_F(E2eTest, DumpOfAPathListsTheObjectAndEverythingUnderIt) {
    const RunResult r = Script(
        "frames 1\n"
        "dump ScenesRoot\n"
        "dump NoSuchRoot/Child\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dumps = Dumps(r);
    // A path that matches no object prints no JSON at all, only the error checked at the end, so
    // two path dumps give one line.
    ASSERT_THAT(dumps, SizeIs(1));
    const json& objects = dumps[0]["objects"];
    // The list holds the named object first and then what lies under it, so index 0 is the root
    // itself and four objects follow.
    ASSERT_THAT(objects, SizeIs(5));
    EXPECT_EQ(objects[0]["path"], "ScenesRoot");
    // These are compared as exact doubles, so the dump has to print 0.58 as such; a float widened
    // to double, about 0.57999998, would not match.
    EXPECT_EQ(objects[0]["localScale"], json({0.58, 0.58, 0.58}));
    EXPECT_EQ(objects[1]["path"], "ScenesRoot/CharacterGo");
    EXPECT_EQ(objects[4]["path"], "ScenesRoot/AudioContainer");
    for (const json& o : objects) {
        for (const char* key : {"active", "activeInHierarchy", "localPosition", "localEulerAngles", "localScale"})
            EXPECT_TRUE(o.contains(key)) << o["path"] << " " << key;
    }
    EXPECT_EQ(CountLinesWith(r.errLines(), "script line 3: dump: no object at 'NoSuchRoot/Child'"), 1u);
}

TEST_F(E2eTest, InputCommandsRunTheirFramesAndCheckTheirArguments) {
    const RunResult r = Script(
        "swipe 0 200\n"
        "key W\n"
        "touch down 10 20\n"
        "touch move 30 40\n"
        "touch up\n"
        "click UiRoot/TopCanvas\n"
        "dump\n"
        "swipe 5\n"
        "touch sideways 1 2\n"
        "key\n"
        "screenshot shot.png\n"
        "click UiRoot/UiCamera\n"  // not on a canvas
        "click UiRoot/NoSuchPanel\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dumps = Dumps(r);
    ASSERT_THAT(dumps, SizeIs(1));
    // The terms follow the script's order: 8 frames for the swipe, 2 for the key, 1 for each of
    // the three touch commands and 2 for the click, 15 in all. A change to how long a command
    // lasts must be carried over here.
    EXPECT_EQ(dumps[0]["frame"], 8 + 2 + 3 + 2);
    for (int line = 8; line <= 13; ++line)
        EXPECT_EQ(CountLinesWith(r.errLines(), "script line " + std::to_string(line) + ": "), 1u) << line;
    EXPECT_FALSE(std::filesystem::exists(tmp / "shot.png"));
}

TEST_F(E2eTest, TheSaveStoreSurvivesASecondRun) {
    // This run must end well before the second starts, since what it stored is all the second has
    // to go on.
    ASSERT_EQ(Script("save zuanshi int 42\nsave xingxing map {\"7\": 2}\n").exitCode, 0);
    // This script sets nothing, so the values in its dump can only come from the save folder both
    // runs share.
    const RunResult second = Script("dump\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<json> dumps = Dumps(second);
    ASSERT_THAT(dumps, SizeIs(1));
    EXPECT_EQ(dumps[0]["save"]["zuanshi"], 42);
    EXPECT_EQ(dumps[0]["save"]["xingxing"], json({{"7", 2}}));
}

TEST_F(E2eTest, ALevelStartedDirectlyLaysARunForASwipe) {
    const RunResult r = Headless({"--level", "5", "--script",
                                  tmp.Write("level.script",
                                            "wait 4\n"
                                            "dump ScenesRoot/ScenesContainer\n"
                                            "swipe 0 200\n"
                                            "wait 2\n"
                                            "dump ScenesRoot/ScenesContainer\n")
                                      .string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dumps = Dumps(r);
    ASSERT_THAT(dumps, SizeIs(2));
    EXPECT_EQ(dumps[0]["GameData"]["sceneId"], 5);
    EXPECT_EQ(dumps[0]["GameData"]["IsStartGame"], true);
    // The length of a run is read from the game instead of being written here. Each block laid
    // adds one entry to the listing, so with a moveCount of 5 a list of 20 would grow to 25.
    const int blocksPerRun = dumps[0]["GameData"]["moveCount"];
    EXPECT_EQ(dumps[1]["objects"].size(), dumps[0]["objects"].size() + blocksPerRun);
    // The two seconds after the swipe are enough for the run to finish moving; a dump taken during
    // the animation could still show true.
    EXPECT_EQ(dumps[1]["GameData"]["isMoveState"], false);
}

TEST_F(E2eTest, AutoplayPlaysARangeFromTheMoveTables) {
    const RunResult r = Headless({"--autoplay", "1-3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Autoplay prints plain text, not JSON, so the lines are read directly and not through Dumps.
    // Three levels give three lines and the summary makes the fourth.
    const std::vector<std::string> lines = r.outLines();
    ASSERT_THAT(lines, SizeIs(4)) << r.out;
    EXPECT_THAT(lines[0], HasSubstr("level 1 cleared"));
    EXPECT_EQ(lines[3], "autoplay: 3 of 3 levels cleared");
}

TEST_F(E2eTest, ALevelStartedFromTheCommandLineEndsOnTheResultScreenAndTheNextRunOpensOnTheStartScreen) {
    // Level 1's table is down-left (A), then up-left (Q); the keys take the swipe's path.
    const RunResult cleared = Headless({"--level", "1", "--script",
                                        tmp.Write("clear.script",
                                                  "wait 1\ndump UiRoot/BottomCanvas/xinshouYindaoGo\nkey A\nwait 0.5\n"
                                                  "key Q\nwait 0.6\ndump UiRoot/BottomCanvas/xinshouYindaoGo\nwait 1\n"
                                                  "dump UiRoot/MediumCanvas/jiesuanInfo\n")
                                            .string()});
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err;
    std::vector<json> dumps = Dumps(cleared);
    ASSERT_THAT(dumps, SizeIs(3));
    // The tutorial's guide arrow shows the first step, and is gone once the script is through.
    EXPECT_EQ(dumps[0]["objects"][0]["active"], true);
    EXPECT_EQ(dumps[0]["objects"][0]["sprite"], "4");  // Ui/jiantou/4: down-left, the first step
    // The second dump comes 0.6 s after the last of the level's two keys, when there is no further
    // step to point at.
    EXPECT_EQ(dumps[1]["objects"][0]["active"], false);
    // Cleared: progress saved, the result screen stays, input stops.
    EXPECT_EQ(dumps[2]["GameData"]["sceneId"], 1);
    EXPECT_EQ(dumps[2]["GameData"]["IsStartGame"], false);
    // The saved level is the next one to play, so clearing level 1 stores 2; the label checked in
    // the second run is drawn from it.
    EXPECT_EQ(dumps[2]["save"]["currentLevel"], 2);
    EXPECT_EQ(dumps[2]["save"]["zuanshi"], 10);
    EXPECT_EQ(dumps[2]["objects"][0]["active"], true);
    EXPECT_LT(dumps[2]["camera"]["orthographicSize"].get<double>(), 9.5);  // zoomed in on the small figure

    // This run gets no --level, so it opens on the start screen with only the shared save to tell
    // it how far the player came.
    const RunResult next = Script("wait 1\ndump UiRoot/MediumCanvas/kaishiInfo/newtLevelText\n");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    dumps = Dumps(next);
    ASSERT_THAT(dumps, SizeIs(1));
    EXPECT_EQ(dumps[0]["objects"][0]["text"], "level 2");
    EXPECT_EQ(dumps[0]["GameData"]["IsStartGame"], false);
}

// Levels 1 and 2 from a fresh save as a player plays them: play, the tutorial's swipes, continue, level 2 by
// swipes, home. In a window when there is a display, so the presses take the window's event path.
TEST_F(E2eTest, APlayerClearsLevelsOneAndTwoFromAFreshSave) {
    // The waits give each screen or run time to settle before the next press. Swipe offsets have y
    // pointing up, and 150 by 87 lies about 30 degrees off the horizontal, the slanted direction
    // of a hexagonal grid. Level 1 takes two swipes and level 2 takes three.
    const std::string script =
        "wait 1\n"
        "click UiRoot/MediumCanvas/kaishiInfo/playBtn\n"
        "wait 1\n"
        "swipe -150 -87\n"  // down-left
        "wait 1\n"
        "swipe -150 87\n"  // up-left
        "wait 1\n"
        "dump\n"
        "wait 2\n"
        "click UiRoot/MediumCanvas/jiesuanInfo/go2/continueGo\n"
        "wait 1\n"
        "swipe 0 -170\n"  // down
        "wait 1\n"
        "swipe 0 -170\n"
        "wait 1\n"
        "swipe 150 87\n"  // up-right
        "wait 1\n"
        "dump UiRoot/MediumCanvas/jiesuanInfo/go1/xingList\n"
        "wait 2\n"
        "click UiRoot/MediumCanvas/jiesuanInfo/go2/shouyeGo\n"
        "dump UiRoot/MediumCanvas/kaishiInfo/newtLevelText\n";
    std::vector<std::string> args = {"--save-dir", saveDir().string(), "--script",
                                     tmp.Write("play.script", script).string()};
    // Run is used because Headless would force headless mode even with a display. The save folder
    // is therefore passed by hand above.
    if (!std::getenv("DISPLAY")) args.insert(args.begin(), "--headless");
    const RunResult r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A click on a path that does not exist would leave the exit code at 0, so this check is what
    // shows that every command was carried out.
    EXPECT_EQ(CountLinesWith(r.errLines(), "script line"), 0u) << r.err;
    const std::vector<json> dumps = Dumps(r);
    ASSERT_THAT(dumps, SizeIs(3));
    EXPECT_EQ(dumps[0]["GameData"]["sceneId"], 1);
    EXPECT_EQ(dumps[0]["save"]["currentLevel"], 2);
    // The default covers a save that has no such key yet: absent and false both mean the tutorial
    // is not finished after level 1. After level 2 the key must be there and true.
    EXPECT_FALSE(dumps[0]["save"].value("xinshouYindao", false));
    EXPECT_EQ(dumps[1]["GameData"]["sceneId"], 2);
    EXPECT_EQ(dumps[1]["save"]["currentLevel"], 3);
    EXPECT_EQ(dumps[1]["save"]["xinshouYindao"], true);
    // Each cleared level pays 10, as the single-level test also finds, so two levels give 20.
    EXPECT_EQ(dumps[1]["save"]["zuanshi"], 20);
    EXPECT_EQ(dumps[1]["save"]["xingxing"], json({{"1", 3}, {"2", 3}}));
    // Index 0 is xingList itself, so the stars start at 1.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(dumps[1]["objects"][i]["active"], true) << i;  // three result stars
    EXPECT_EQ(dumps[2]["objects"][0]["text"], "level 3");
}

// Width and height of a PNG file, or (0, 0) when it is not one.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes of a PNG are its 8-byte signature, the length and type of the IHDR chunk,
    // then width at offset 16 and height at offset 20. The bytes are unsigned so that values above
    // 127 are not sign-extended when they are combined.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one shorter than 24 bytes leaves the stream failed, so it gives (0, 0)
    // like a file with the wrong signature, and the size comparison fails with a readable message.
    if (!in || h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores its numbers with the highest byte first: a width of 360 is the bytes 0, 0, 1,
    // 104, and 1 * 256 + 104 = 360.
    auto be32 = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be32(16), be32(20)};
}

TEST_F(E2eTest, WindowedRunsTakeScreenshots) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh runs this under Xvfb)";
    const std::string script = tmp.Write("shot.script", "frames 3\nscreenshot " + (tmp / "a.png").string() + "\n");
    // Covers both ways to ask for a picture: the script command writes a.png during the run, and
    // the option writes b.png. Both must have the size of the window asked for.
    const RunResult r = Run({"--save-dir", saveDir().string(), "--size", "360x640", "--script", script, "--screenshot",
                             (tmp / "b.png").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(CountLinesWith(r.errLines(), "script line"), 0u) << r.err;
    EXPECT_EQ(PngSize(tmp / "a.png"), std::make_pair(360, 640));
    EXPECT_EQ(PngSize(tmp / "b.png"), std::make_pair(360, 640));
}

}  // namespace

namespace {

// A level waiting for a swipe presents nothing while it rests; once a swipe lays a run, every frame of the
// animation is presented.
TEST_F(E2eTest, AStillScreenPresentsNoFramesAndAMovingOnePresentsEveryFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh runs this under Xvfb)";
    // The level settles well within 4 s, even on a loaded machine; then a second of rest presents nothing.
    const std::string script = tmp.Write("rest.script", "wait 4\ndump\nwait 1\ndump\nswipe 0 300\nframes 12\ndump\n");
    const RunResult r =
        Run({"--save-dir", saveDir().string(), "--level", "3", "--size", "225x400", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dumps = Dumps(r);
    ASSERT_THAT(dumps, SizeIs(3));
    // The growth of a counter since the dump before, so i must be at least 1.
    const auto delta = [&](size_t i, const char* key) {
        return dumps[i][key].get<int64_t>() - dumps[i - 1][key].get<int64_t>();
    };
    EXPECT_GE(dumps[1]["time"].get<double>() - dumps[0]["time"].get<double>(), 1.0);
    EXPECT_GT(delta(1, "frame"), 0) << "the resting loop still steps now and then";
    EXPECT_EQ(delta(1, "presentedFrames"), 0);
    // The frames command alone accounts for 12; whatever steps the swipe takes come on top, so
    // this is a lower bound.
    EXPECT_GE(delta(2, "frame"), 12);
    EXPECT_EQ(delta(2, "presentedFrames"), delta(2, "frame"));
}

}  // namespace

namespace {

// The control the dump says the focus is on; "" when none is shown.
std::string FocusOf(const json& dump) {
    // The dump writes null when no focus is shown, and get<std::string> would throw on it.
    return dump["focus"].is_null() ? std::string() : dump["focus"].get<std::string>();
}

// Every screen without a mouse: the arrow keys and Tab move a focus the dump reports, Return, Space and a
// controller's A press, Esc and B go back; in the HUD the focus stands aside and the D-pad lays runs.
TEST_F(E2eTest, TheKeysAndAControllerWalkEveryScreen) {
    // The key counts depend on where the focus starts. From the Play button two Tabs reach help
    // and three reach the settings, so the script only works if closing a panel puts the focus
    // back on Play.
    const RunResult r = Script(
        "wait 1\n"
        "key Down\ndump\n"                                         // the start screen's main button
        "key Down\nkey Return\nwait 0.5\ndump\n"                   // Levels: the level select, its current cell
        "key Escape\nwait 0.5\ndump\n"                             // back on the start screen
        "key Tab\nkey Tab\ndump\n"                                 // Tab wraps to the top row: help
        "key Return\nwait 0.5\ndump\n"                             // the help panel, its close button
        "key Space\nwait 0.5\ndump\n"                              // closed
        "key Tab\nkey Tab\nkey Tab\nkey Return\nwait 0.3\ndump\n"  // the settings
        "key Return\nwait 0.3\ndump\n"                             // one switch pressed
        "key PadB\nwait 0.3\ndump\n"                               // closed by the controller's B
        "key PadA\nwait 2\ndump\n");                               // Play
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> d = Dumps(r);
    ASSERT_THAT(d, SizeIs(10));
    const auto focus = [&](size_t i) { return FocusOf(d[i]); };
    EXPECT_EQ(focus(0), "UiRoot/MediumCanvas/kaishiInfo/playBtn");
    // With a fresh save the current level is 1, so the focus lands on that cell when the level
    // select opens.
    EXPECT_THAT(focus(1), HasSubstr("levelUi/scrollView/uiRoot/0/iconModelRoot/1"));
    EXPECT_EQ(focus(2), "UiRoot/MediumCanvas/kaishiInfo/playBtn");
    EXPECT_EQ(focus(3), "UiRoot/MediumCanvas/kaishiInfo/helpBtn");
    EXPECT_THAT(focus(4), HasSubstr("HelpPanel/closeBtn"));
    // The help panel was opened from helpBtn, yet closing it returns the focus to Play, not to the
    // button that opened it. The three Tabs that follow count from here.
    EXPECT_EQ(focus(5), "UiRoot/MediumCanvas/kaishiInfo/playBtn");
    EXPECT_THAT(focus(6), HasSubstr("TopCanvas/shezhiInfo/"));
    // Compares the dumps on either side of one Return, so it holds whichever state the switch
    // started in.
    EXPECT_NE(d[7]["GameData"]["zhendongState"], d[6]["GameData"]["zhendongState"]) << "the focused switch was pressed";
    EXPECT_EQ(focus(8), "UiRoot/MediumCanvas/kaishiInfo/playBtn");
    EXPECT_EQ(d[9]["GameData"]["sceneId"], 1);
    EXPECT_TRUE(d[9]["GameData"]["IsStartGame"].get<bool>());
    EXPECT_EQ(focus(9), "") << "in the HUD the ring waits for Tab";
}

TEST_F(E2eTest, TheDPadLaysRunsAndTheResultScreenTakesTheKeys) {
    std::ifstream table(std::string(HEXLAY_SOURCE_RESOURCES) + "/Config/LevelJsonData3.json");
    std::string solve;
    // Turns the level's move table into key presses. The direction is an index from 0 to 5 into
    // the six keys, which go clockwise from W for up, so 4 gives "key A", down-left. Each key is
    // followed by a second for the run to finish.
    for (const json& move : json::parse(table))
        solve += std::string("key ") + "WEDSAQ"[move["dragDirection"].get<int>()] + "\nwait 1\n";
    const RunResult r = Headless({"--level", "3", "--script",
                                  tmp.Write("pad.script",
                                            "save xinshouYindao bool true\nwait 2\n"
                                            "key PadUp\nwait 1\ndump\n"  // a run up
                                            "key Backspace\nwait 0.5\n" +
                                                solve +
                                                "wait 2\nkey Down\ndump\n"  // the result screen
                                                "key Return\nwait 1.5\ndump\n")
                                      .string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> d = Dumps(r);
    ASSERT_THAT(d, SizeIs(3));
    // The dump is taken before Backspace and the solving keys, so the one step counted is the run
    // laid by PadUp.
    EXPECT_EQ(d[0]["GameData"]["OperationSteps"], 1);
    EXPECT_TRUE(d[0]["focus"].is_null());
    // The first Down on the result screen shows the focus on the continue button, so the Return
    // after it leads from level 3 to level 4.
    EXPECT_THAT(d[1]["focus"].get<std::string>(), HasSubstr("jiesuanInfo/go2/continueGo"));
    EXPECT_EQ(d[2]["GameData"]["sceneId"], 4);
}

}  // namespace

namespace {

// In the HUD Tab and Return reach its buttons (the other keys lay runs); the dialogs they open take the keys.
TEST_F(E2eTest, TabAndReturnReachTheHudsButtonsAndEveryDialog) {
    // Setting xinshouYindao first gives the save the flag that a player otherwise has only after
    // the tutorial levels. The long wait is needed because the skip button is not offered at once,
    // and two Tabs then reach it.
    const RunResult r = Headless({"--level", "3", "--script",
                                  tmp.Write("dialogs.script",
                                            "save xinshouYindao bool true\nwait 2\n"
                                            "wait 31\nkey Tab\nkey Tab\ndump\n"  // the skip button, offered
                                            "key Return\nwait 0.3\ndump\n"       // the skip dialog
                                            "key Return\nwait 0.3\ndump\n"       // too few diamonds
                                            "key Return\nwait 0.3\ndump\n"       // no adverts here
                                            "key Return\nwait 0.3\ndump\n"       // closed
                                            "key Escape\nkey Escape\nwait 0.3\nkey W\nwait 1\ndump\n")
                                      .string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> d = Dumps(r);
    ASSERT_THAT(d, SizeIs(6));
    const auto focus = [&](size_t i) { return FocusOf(d[i]); };
    EXPECT_EQ(focus(0), "UiRoot/MediumCanvas/gameInfo/skipBtn");
    EXPECT_EQ(focus(1), "UiRoot/TopCanvas/tiaoguoInfo/skipGo");
    EXPECT_EQ(focus(2), "UiRoot/TopCanvas/zuanshiBuzuInfo/guanggaolGo");
    EXPECT_EQ(focus(3), "UiRoot/TopCanvas/noGuanggao/guanbiGo");
    // The dialogs are stacked: closing the advert notice brings back the one beneath with its
    // focus as before. That leaves two open, which is why the script presses Escape twice before
    // W.
    EXPECT_EQ(focus(4), "UiRoot/TopCanvas/zuanshiBuzuInfo/guanggaolGo");
    EXPECT_EQ(d[4]["GameData"]["OperationSteps"], 0) << "no runs while a dialog is open";
    // The same key handling is live again once the dialogs are gone, and W lays the only run of
    // the whole script.
    EXPECT_EQ(d[5]["GameData"]["OperationSteps"], 1);
    EXPECT_EQ(focus(5), "") << "the ring waits for Tab again";
}

}  // namespace
