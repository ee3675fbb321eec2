// The level author's panel: the file it writes (name, bytes, overwrite, an empty recording, the file the game
// reads for the level), the level number's guard, a write that fails, and the reset that reloads keeping the
// preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app_settings.h"
#include "core/game_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "puzzle/scene_controller.h"
#include "screen_scene.h"
#include "temp_folder.h"
#include "ui/gm_ui.h"

namespace {

const std::string kPanel = "UiRoot/TopCanvas/GmUi";

class GmUiTest : public ui_test::ScreenScene {
protected:
    // The settings are copied before anything is changed, then the resources folder is pointed at
    // a temporary one so that saves land there. The debug flag must be set before the panel is
    // activated, because the panel reads it on waking; the frame after that lets it start.
    GmUiTest() : saved_(AppSettings::current()) {
        std::filesystem::create_directories(folder_.root() / "Config");
        AppSettings::current().resourcesFolder = folder_.root();
        AppSettings::current().debugPanel = true;
        Find(kPanel)->SetActive(true);  // wakes with the flag set
        Frames(1);
    }
    ~GmUiTest() override { AppSettings::current() = saved_; }
    GmUi* panel() { return Find(kPanel)->GetComponent<GmUi>(); }
    // Goes the way a user does: the recording is placed in the controller, the number typed into
    // the field and the save button clicked. The panel takes both values at the click, so they
    // have to be set first.
    void SaveAs(const std::string& number, std::vector<int32_t> moves) {
        SceneController::instance()->dragDirectionlist = std::move(moves);
        panel()->dengjiInputField->SetText(number);
        Click(kPanel + "/baocunGo");
    }
    std::string Message() { return panel()->tishiText->text(); }
    // Opened in binary so that the byte order mark and the line end are compared byte for byte. A
    // file that does not exist reads as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(folder_.root() / "Config" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts every entry in the folder whatever its name, so a leftover temporary file would be
    // noticed too. The folder must exist, as the iterator throws without it.
    size_t FilesWritten() {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_.root() / "Config"),
                                                 std::filesystem::directory_iterator()));
    }

    AppSettings saved_;
    hx::test::TempFolder folder_{"hexlay-gm-ui"};
};

TEST_F(GmUiTest, SaveWritesTheRecordingAsAMoveTable) {
    SaveAs("12", {2, 0, 5, 3});
    // The file starts with the UTF-8 byte order mark and ends with one line feed. Each move
    // becomes one row: its position in the recording is the id, written as a string, x and z are
    // 0, and the move itself is dragDirection. So the third move, 5, is the row with id 2.
    EXPECT_EQ(Read("LevelJsonData12.json"),
              "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":2},"
              "{\"id\":\"1\",\"x\":0,\"z\":0,\"dragDirection\":0},"
              "{\"id\":\"2\",\"x\":0,\"z\":0,\"dragDirection\":5},"
              "{\"id\":\"3\",\"x\":0,\"z\":0,\"dragDirection\":3}]\n");
    EXPECT_EQ(Message(), "Saved Config/LevelJsonData12.json: 4 moves.");
    EXPECT_TRUE(log.Contains("\"dragDirection\":3}]"));  // the table also goes to the log

    // Saving again under the same number replaces the file; an empty recording is an empty table.
    SaveAs("12", {});
    EXPECT_EQ(Read("LevelJsonData12.json"), "\xEF\xBB\xBF[]\n");
    // Still one file after two saves: the second replaced the first and left nothing beside it.
    EXPECT_EQ(FilesWritten(), 1u);
}

TEST_F(GmUiTest, OnlyTheNumberOfALevelNamesAFile) {
    // A sign, a space, a dot or a letter is enough to refuse the text, and "../7" would otherwise
    // name a path outside Config. The last entry is 12 in full-width digits, so only the ASCII
    // digits count.
    for (const char* text : {"", "12a", "-3", "1 2", "../7", "3.5", "\xEF\xBC\x91\xEF\xBC\x92"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        SaveAs(text, {1});
        EXPECT_EQ(FilesWritten(), 0u);
        EXPECT_EQ(Message(), "Type a level number (digits only): nothing was saved.");
    }
    // These pass the digit check but fall outside 1 to 300. The message repeats the text as typed,
    // so "000" is not shortened to 0.
    for (const char* text : {"0", "000", "301", "999999"}) {
        SCOPED_TRACE(text);
        SaveAs(text, {1});
        EXPECT_EQ(FilesWritten(), 0u);
        EXPECT_EQ(Message(), std::string("There is no level ") + text + " (levels are 1 to 300): nothing was saved.");
    }
    // Leading zeros are dropped: "007" is level 7, and the first and last levels are numbers too.
    for (const auto& [text, name] : {std::pair{"007", "LevelJsonData7.json"}, std::pair{"1", "LevelJsonData1.json"},
                                     std::pair{"0300", "LevelJsonData300.json"}}) {
        SCOPED_TRACE(text);
        SaveAs(text, {1});
        EXPECT_EQ(Read(name), "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":1}]\n");
        EXPECT_EQ(Message(), std::string("Saved Config/") + name + ": 1 moves.");
    }
    // One file each for levels 7, 1 and 300; none carries the leading zeros in its name.
    EXPECT_EQ(FilesWritten(), 3u);
}

// The file that is already there decides the extension: a lone .txt is overwritten as .txt, and in
// the other cases the .json is written. A new .json beside a lone .txt would leave two tables for
// one level.
TEST_F(GmUiTest, SaveWritesTheTableTheGameReadsForTheLevel) {
    const struct Case {
        const char* name;
        std::vector<std::string> existing;
        std::string written;
    } cases[] = {
        {"no table yet", {}, "LevelJsonData5.json"},
        {"a .txt alone", {"LevelJsonData5.txt"}, "LevelJsonData5.txt"},
        {"a .json alone", {"LevelJsonData5.json"}, "LevelJsonData5.json"},
        {"both: the .json wins", {"LevelJsonData5.json", "LevelJsonData5.txt"}, "LevelJsonData5.json"},
    };
    // Differs from what the save writes, in the direction and in having no x and z, so an
    // untouched file can be told from a rewritten one.
    const std::string old = "[{\"id\":\"0\",\"dragDirection\":4}]";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, or the file written by the case before would
        // count as existing.
        std::filesystem::remove_all(folder_.root() / "Config");
        std::filesystem::create_directories(folder_.root() / "Config");
        for (const std::string& name : c.existing) folder_.Write("Config/" + name, old);
        SaveAs("5", {2});
        EXPECT_EQ(Message(), "Saved Config/" + c.written + ": 1 moves.");
        EXPECT_EQ(Read(c.written), "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":2}]\n");
        for (const std::string& name : c.existing) {
            if (name != c.written) {
                // With both present, the .txt that was not chosen keeps its old bytes.
                EXPECT_EQ(Read(name), old);
            }
        }
        // Saving adds a file only when there was none: no existing file gives max(0, 1) = 1, and
        // two stay two.
        EXPECT_EQ(FilesWritten(), std::max<size_t>(c.existing.size(), 1));
    }
}

TEST_F(GmUiTest, AFailedWriteSaysWhyAndKeepsTheRecording) {
    // Without the folder no file can be created in it, which makes the write fail. The message
    // then carries the system's own text for the error.
    std::filesystem::remove_all(folder_.root() / "Config");
    SaveAs("4", {1, 2});
    EXPECT_EQ(Message(),
              "Could not save Config/LevelJsonData4.json: creating a new file beside it failed: No such file or "
              "directory; no file was made");
    EXPECT_TRUE(log.Contains("could not write"));
    // The recording must outlive a failed save, as it exists nowhere else.
    EXPECT_EQ(SceneController::instance()->dragDirectionlist, (std::vector<int32_t>{1, 2}));

    // Once the folder is back the same recording saves.
    std::filesystem::create_directories(folder_.root() / "Config");
    // Only the button is clicked, not SaveAs, so the number and the moves are the ones left by the
    // failed attempt.
    Click(kPanel + "/baocunGo");
    EXPECT_EQ(Read("LevelJsonData4.json"),
              "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":1},"
              "{\"id\":\"1\",\"x\":0,\"z\":0,\"dragDirection\":2}]\n");
}

TEST_F(GmUiTest, ResetReloadsTheLevelKeepingThePreview) {
    Click(kPanel + "/chongzhiGo");  // nothing is being played yet
    EXPECT_EQ(Message(), "No level is being played.");
    GameData::instance()->sceneId = 7;
    // Flag and recording are given values that the reset has to change: the flag must drop to
    // false, and the two moves must go so that the next recording starts empty. The level number
    // has to survive.
    SceneController::instance()->isResetYulan = true;
    SceneController::instance()->dragDirectionlist = {1, 1};
    Click(kPanel + "/chongzhiGo");
    EXPECT_EQ(GameData::instance()->sceneId, 7);
    EXPECT_FALSE(SceneController::instance()->isResetYulan);
    EXPECT_TRUE(SceneController::instance()->dragDirectionlist.empty());
    EXPECT_EQ(Message(), "Level 7 reloaded: record again.");
}

}  // namespace
