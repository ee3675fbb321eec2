// The panel state machine, the start screen and the keys.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/json_manager.h"
#include "data/zhuti_json_data.h"
#include "engine/core/log.h"
#include "engine/ui/automation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/input_manager.h"
#include "screens_fixture.h"
#include "ui/level_ui.h"

namespace screens_test {
namespace {

// Tests compare the whole set of open panels with a string such as "hud+settings", so a panel left
// open by mistake fails as surely as one that did not open.
class Flow : public Screens {
protected:
    // Which of the panels are shown, in a fixed order, for one comparison per transition.
    std::string State() {
        std::string s;
        // Names are joined in the order of the calls below, whichever panel opened first. Moving a
        // call changes the strings the tests expect.
        auto add = [&](const char* name, bool shown) {
            if (shown) s += (s.empty() ? "" : "+") + std::string(name);
        };
        add("start", Shown(ui->kaishiInfo.rootGo));
        // The level select is reached through a pointer that can be null, which then counts as not
        // shown.
        add("levels", ui->levelUi && ui->levelUi->gameObject()->activeSelf());
        add("hud", Shown(ui->gameInfo.rootGo));
        add("result", Shown(ui->jiesuanInfo.rootGo));
        add("settings", Shown(ui->shezhiInfo.rootGo));
        add("skip", Shown(ui->tiaoguoInfo.rootGo));
        add("diamonds", Shown(ui->zuanshiBuzuInfo.rootGo));
        add("noAdverts", Shown(ui->noGuanggao.rootGo));
        return s;
    }
    // Without this flag the tutorial can refuse moves that are not in its script, so set it before
    // entering a level.
    void TutorialDone() { save().SaveBool("xinshouYindao", true); }
    // Returns with the result panel up but its buttons still to come. A test that clicks one of
    // them waits 2.1 seconds first.
    void ClearByOwnMoves() {
        Solve();
        WaitForResult();
    }
};

TEST_F(Flow, EachTransitionOfThePanelTable) {
    TutorialDone();
    save().SaveInt("currentLevel", 3);
    EXPECT_EQ(State(), "start");
    Click(ui->kaishiInfo.levelsBtn.get());
    EXPECT_EQ(State(), "start+levels");
    Key("Escape");  // the level select's back
    EXPECT_EQ(State(), "start");
    Click(ui->kaishiInfo.shezhiBtn.get());
    EXPECT_EQ(State(), "start+settings");
    Click(ui->shezhiInfo.guanbiGo.get());
    EXPECT_EQ(State(), "start");

    // Play takes its level from the save, so the 3 stored at the top of the test is what sceneId
    // must become.
    Click(ui->kaishiInfo.playBtn.get());  // the saved level
    EXPECT_EQ(State(), "hud");
    EXPECT_EQ(data->sceneId, 3);
    WaitAssembled();
    Click(ui->gameInfo.shouyeBtn.get());
    EXPECT_EQ(State(), "start+levels");
    Click(ui->levelUi->fanhuiBtn.get());  // the level select covers the start screen
    EXPECT_EQ(State(), "start");

    // The save still holds 3, because the first visit was left without a clearance.
    Click(ui->kaishiInfo.playBtn.get());
    WaitAssembled();
    ClearByOwnMoves();
    EXPECT_EQ(State(), "result");
    EXPECT_FALSE(data->IsStartGame);
    Seconds(2.1f);  // the buttons come two seconds later
    Click(ui->jiesuanInfo.shouyeGo.get());
    EXPECT_EQ(State(), "start+levels");
}

// Replay must keep sceneId at 3 and continue must raise it to 4. The swipe count has to be back at
// 0 on the new level, although clearing level 3 had just used several.
TEST_F(Flow, ContinueAndReplayStartALevelFromTheResultScreen) {
    TutorialDone();
    Enter(3);
    ClearByOwnMoves();
    Seconds(2.1f);
    Click(ui->jiesuanInfo.replayGo.get());
    EXPECT_EQ(State(), "hud");
    EXPECT_EQ(data->sceneId, 3);
    EXPECT_TRUE(data->IsStartGame);
    WaitAssembled();
    ClearByOwnMoves();
    Seconds(2.1f);
    Click(ui->jiesuanInfo.continueGo.get());
    EXPECT_EQ(State(), "hud");
    EXPECT_EQ(data->sceneId, 4);
    EXPECT_EQ(ui->levelSwipes(), 0);
}

TEST_F(Flow, EscapeClosesADialogThenGoesHomeAndDoesNothingOnTheStartScreen) {
    TutorialDone();
    Key("Escape");
    EXPECT_EQ(State(), "start");
    Enter(3);
    // The dialogs are opened directly, settings first and the advert notice second. Escape then
    // takes away one layer per press, starting with the notice.
    ui->ShowShezhi();
    ui->ShowNoGuanggao();
    EXPECT_EQ(State(), "hud+settings+noAdverts");
    Key("Escape");
    EXPECT_EQ(State(), "hud+settings");
    Key("Escape");
    EXPECT_EQ(State(), "hud");
    Key("Escape");
    EXPECT_EQ(State(), "start+levels");
    Key("Escape");
    EXPECT_EQ(State(), "start");
    Key("Escape");
    EXPECT_EQ(State(), "start");
}

// Home while the clearing run still travels leaves the level: its clearance must not open the result screen
// over the start screen afterwards.
TEST_F(Flow, LeavingWhileTheLastRunTravelsAbandonsTheLevel) {
    TutorialDone();
    const std::pair<const char*, bool> ways[] = {{"Esc", true}, {"home button", false}};
    for (const auto& [way, byKey] : ways) {
        // Stored again for each way of leaving, so that the check for 3 at the end of the pass
        // does not depend on the pass before.
        save().SaveInt("currentLevel", 3);
        Enter(3);
        const std::vector<int> moves = Moves(3);
        // All runs but the last are laid here. The last is sent by a bare key press, so that the
        // test gets control back while the run is still moving.
        for (size_t i = 0; i + 1 < moves.size(); ++i) Move(moves[i]);
        // Move codes 0 to 5 index this table, so code 3 presses "S".
        static const char* kKeys[] = {"W", "E", "D", "S", "A", "Q"};
        Key(kKeys[moves.back()]);
        ASSERT_TRUE(data->isMoveState) << way << ": the last run is on its way";
        if (byKey)
            Key("Escape");
        else
            Click(ui->gameInfo.shouyeBtn.get());
        // Gives the abandoned run time to finish, so that a late result screen or a change in the
        // saved level would be seen by the checks below.
        Seconds(3);
        EXPECT_EQ(State(), "start+levels") << way;
        EXPECT_EQ(save().LoadInt("currentLevel", 0), 3) << way;
        // Closes the level select, so the next pass begins from the start screen alone.
        Key("Escape");
    }
}

// The swipe counter is the witness: it reads 1 after the one accepted move and must stay there
// under the dialog and behind the start screen. Going home does not reset it.
TEST_F(Flow, MoveKeysActOnlyInTheHudWithoutADialog) {
    TutorialDone();
    Enter(3);
    Move(0);
    EXPECT_EQ(ui->levelSwipes(), 1);
    ui->ShowTiaoguo();
    Move(0);
    EXPECT_EQ(ui->levelSwipes(), 1);  // the skip dialog is open
    // The first Escape closes the skip dialog and the second leaves the level.
    Key("Escape");
    Key("Escape");  // home: the level stays behind the start screen
    Move(0);
    EXPECT_EQ(ui->levelSwipes(), 1);
    EXPECT_FALSE(InputManager::instance()->GetHandleInput());
}

// A fixture of its own, because the argument has to reach the base constructor before the test
// body runs.
class FirstFrames : public Screens {
protected:
    FirstFrames() : Screens(0) {}
};

TEST_F(FirstFrames, TheStartScreenShowsInTheFrameTheStartUpTablesArrive) {
    // The start screen is only due once the tables have reported. No frame is stepped between the
    // two checks, so both describe the same moment.
    ASSERT_TRUE(JsonManager::instance()->AllReported());
    EXPECT_TRUE(Shown(ui->kaishiInfo.rootGo));
}

TEST_F(Flow, TheStartScreenShowsTheSavedLevelAndItsThemePicture) {
    // Levels 20 and 21 lie on either side of a theme change: 20 still belongs to theme 1 and 21 is
    // the first of theme 2.
    for (const auto& [level, theme] : {std::pair{20, 1}, std::pair{21, 2}}) {
        save().SaveInt("currentLevel", level);
        // Shown again so that the screen picks up the level just written to the save.
        ui->ShowKaishi();
        engine.RunFrames(3);
        EXPECT_EQ(ui->kaishiInfo.newtLevelText->text(), "level " + std::to_string(level));
        const auto* record = JsonManager::instance()->GetJson<ZhutiJsonData>(theme);
        ASSERT_NE(record, nullptr);
        // The name of the picture's object is compared with the path in the theme's record, which
        // tells which picture is on display.
        EXPECT_EQ(ui->kaishiInfo.yulanImage->gameObject()->name(), record->showModelPath);
    }
}

// The start screen draws no empty (white) picture while its theme's picture loads, and the level select, once
// open, hides every control of the start screen behind an opaque cover of the whole screen.
TEST_F(Flow, TheStartScreenShowsNoEmptyPictureAndTheLevelSelectCoversItWhole) {
    const hx::UiImage* picture = ui->kaishiInfo.yulanImage.get();
    ASSERT_NE(picture, nullptr);
    // Either state is accepted, since the picture may or may not have loaded by now. Only an
    // enabled image without a sprite fails.
    EXPECT_TRUE(!picture->isActiveAndEnabled() || picture->activeSprite()) << "an empty picture is drawn";
    ASSERT_TRUE(RunUntil([picture] { return picture->activeSprite() != nullptr; }));
    EXPECT_TRUE(picture->isActiveAndEnabled());

    Click(ui->kaishiInfo.levelsBtn.get());
    ASSERT_TRUE(Shown(ui->levelUi));
    hx::GameObject* cover = ui->levelUi->gameObject();
    const auto* image = cover->GetComponent<hx::UiImage>();
    ASSERT_NE(image, nullptr);
    // Any alpha below 1 would let the start screen's controls show through.
    EXPECT_EQ(image->color.w, 1.0f);
    glm::vec4 rect;
    ASSERT_TRUE(hx::UiScreenRect(*cover, rect));
    EXPECT_EQ(rect,
              glm::vec4(0, 0, static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())));
    // Drawn after the start screen on the same canvas.
    hx::GameObject* start = ui->kaishiInfo.rootGo.get();
    // Sibling indices can only be compared under one parent, so this must hold before the order is
    // checked. The later sibling is drawn on top.
    ASSERT_EQ(cover->transform()->parent(), start->transform()->parent());
    EXPECT_GT(cover->transform()->GetSiblingIndex(), start->transform()->GetSiblingIndex());
}

TEST_F(Flow, PlayAndLevelsLogTheirLinesAndTheResetLogsItsOwn) {
    TutorialDone();
    // Created before the first click, so that the lines of all three buttons fall within the
    // capture.
    hx::LogCapture log;
    Click(ui->kaishiInfo.levelsBtn.get());
    Key("Escape");
    Click(ui->kaishiInfo.playBtn.get());
    WaitAssembled();
    Click(ui->gameInfo.chongzhiBtn.get());
    for (const char* line : {"level", "play", "重置"}) EXPECT_TRUE(log.HasLine(line)) << line;
}

}  // namespace
}  // namespace screens_test
