// The level author's panel: the file it writes (name, bytes, overwrite, an empty recording), the
// digits-only guard, a write that fails, and the reset that reloads keeping the preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_settings.h"
#include "app/game_data.h"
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
    GmUiTest() : saved_(AppSettings::current()) {
        std::filesystem::create_directories(folder_.root() / "Config");
        AppSettings::current().resourcesFolder = folder_.root();
        AppSettings::current().debugPanel = true;
        Find(kPanel)->SetActive(true);  // wakes with the flag set
        Frames(1);
    }
    ~GmUiTest() override { AppSettings::current() = saved_; }
    GmUi* panel() { return Find(kPanel)->GetComponent<GmUi>(); }
    void SaveAs(const std::string& number, std::vector<int32_t> moves) {
        SceneController::instance()->dragDirectionlist = std::move(moves);
        panel()->dengjiInputField->SetText(number);
        Click(kPanel + "/baocunGo");
    }
    std::string Message() { return panel()->tishiText->text(); }
    std::string Read(const std::string& name) {
        std::ifstream in(folder_.root() / "Config" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t FilesWritten() {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_.root() / "Config"),
                                                 std::filesystem::directory_iterator()));
    }

    AppSettings saved_;
    hx::test::TempFolder folder_{"hexlay-gm-ui"};
};

TEST_F(GmUiTest, SaveWritesTheRecordingAsAMoveTable) {
    SaveAs("12", {2, 0, 5, 3});
    EXPECT_EQ(Read("LevelJsonData12.txt"),
              "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":2},"
              "{\"id\":\"1\",\"x\":0,\"z\":0,\"dragDirection\":0},"
              "{\"id\":\"2\",\"x\":0,\"z\":0,\"dragDirection\":5},"
              "{\"id\":\"3\",\"x\":0,\"z\":0,\"dragDirection\":3}]\n");
    EXPECT_EQ(Message(), "Saved LevelJsonData12.txt: 4 moves.");
    EXPECT_TRUE(log.Contains("\"dragDirection\":3}]"));  // the table also goes to the log

    // Saving again under the same number replaces the file; an empty recording is an empty table.
    SaveAs("12", {});
    EXPECT_EQ(Read("LevelJsonData12.txt"), "\xEF\xBB\xBF[]\n");
    EXPECT_EQ(FilesWritten(), 1u);
}

TEST_F(GmUiTest, OnlyDecimalDigitsNameAFile) {
    for (const char* text : {"", "12a", "-3", "1 2", "../7", "3.5", "\xEF\xBC\x91\xEF\xBC\x92"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        SaveAs(text, {1});
        EXPECT_EQ(FilesWritten(), 0u);
        EXPECT_EQ(Message(), "Type a level number (digits only): nothing was saved.");
    }
    SaveAs("007", {1});
    EXPECT_EQ(Read("LevelJsonData007.txt"), "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":1}]\n");
}

TEST_F(GmUiTest, AFailedWriteSaysWhyAndKeepsTheRecording) {
    std::filesystem::remove_all(folder_.root() / "Config");
    SaveAs("4", {1, 2});
    EXPECT_EQ(Message(),
              "Could not save LevelJsonData4.txt: creating a new file beside it failed: No such file or directory; "
              "no file was made");
    EXPECT_TRUE(log.Contains("could not write"));
    EXPECT_EQ(SceneController::instance()->dragDirectionlist, (std::vector<int32_t>{1, 2}));

    // Once the folder is back the same recording saves.
    std::filesystem::create_directories(folder_.root() / "Config");
    Click(kPanel + "/baocunGo");
    EXPECT_EQ(Read("LevelJsonData4.txt"),
              "\xEF\xBB\xBF[{\"id\":\"0\",\"x\":0,\"z\":0,\"dragDirection\":1},"
              "{\"id\":\"1\",\"x\":0,\"z\":0,\"dragDirection\":2}]\n");
}

TEST_F(GmUiTest, ResetReloadsTheLevelKeepingThePreview) {
    Click(kPanel + "/chongzhiGo");  // nothing is being played yet
    EXPECT_EQ(Message(), "No level is being played.");
    GameData::instance()->sceneId = 7;
    SceneController::instance()->isResetYulan = true;
    SceneController::instance()->dragDirectionlist = {1, 1};
    Click(kPanel + "/chongzhiGo");
    EXPECT_EQ(GameData::instance()->sceneId, 7);
    EXPECT_FALSE(SceneController::instance()->isResetYulan);
    EXPECT_TRUE(SceneController::instance()->dragDirectionlist.empty());
    EXPECT_EQ(Message(), "Level 7 reloaded: record again.");
}

}  // namespace
