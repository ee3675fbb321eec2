// What the HUD answers besides laying runs: a refused swipe shakes the head block, the undo button greys out
// with nothing to take back, and the labels speak the player's language.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens_fixture.h"
#include "ui/help_panel.h"

namespace screens_test {
namespace {

class Feedback : public Screens {
protected:
    // How far the head block is turned from rest, in degrees.
    float HeadTurn() {
        const glm::quat q = sc->defaulGo->transform()->localRotation();
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
    }
    // The largest turn over the next `seconds`.
    float MaxTurnFor(float seconds) {
        float most = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine.Step();
            most = std::max(most, HeadTurn());
        }
        return most;
    }
    bool UndoLooksEnabled() { return ui->gameInfo.undoBtn->GetComponent<hx::Button>()->interactable; }
};

TEST_F(Feedback, ARefusedSwipeShakesTheHeadBlockBrieflyAndAnAcceptedOneDoesNot) {
    // The tutorial refuses every direction but its script's.
    const int first = Moves(1)[0];
    Enter(1);
    Key(std::string(1, "WEDSAQ"[(first + 3) % 6]));
    EXPECT_GT(MaxTurnFor(0.2f), 5.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(HeadTurn(), 0.0f, 0.01f);  // back at rest
    EXPECT_EQ(data->OperationSteps, 0);

    // A swipe while a run still moves is refused too; the head shakes once it has landed.
    save().SaveBool("xinshouYindao", true);
    Enter(3);
    Key("W");
    ASSERT_TRUE(data->isMoveState);
    Key("S");
    EXPECT_TRUE(RunUntil([this] { return !data->isMoveState; }, 120));
    EXPECT_GT(MaxTurnFor(0.3f), 5.0f);
    EXPECT_EQ(data->OperationSteps, 1);

    // An accepted swipe leaves it still.
    engine.RunFrames(30);
    Move(3);
    EXPECT_LT(MaxTurnFor(0.5f), 0.01f);
}

TEST_F(Feedback, TheUndoButtonLooksDisabledWhileThereIsNothingToTakeBack) {
    save().SaveBool("xinshouYindao", true);
    Enter(3);
    engine.RunFrames(1);
    EXPECT_FALSE(UndoLooksEnabled());
    Move(1);
    engine.RunFrames(1);
    EXPECT_TRUE(UndoLooksEnabled());
    Key("Backspace");
    engine.RunFrames(1);
    EXPECT_FALSE(UndoLooksEnabled());
    const hx::Text* label = ui->gameInfo.undoBtn->transform()->Find("label")->gameObject()->GetComponent<hx::Text>();
    EXPECT_LT(label->color.w, 0.5f);
}

TEST_F(Feedback, TheHudOpensTheHelpPanelAndMovesWaitWhileItIsShown) {
    save().SaveBool("xinshouYindao", true);
    Enter(3);
    Click(ui->gameInfo.rootGo->transform()->Find("topBar/helpBtn")->gameObject());
    engine.RunFrames(2);
    ASSERT_TRUE(HelpPanel::IsShown());
    Key("W");
    EXPECT_TRUE(sc->listGo.empty());
    Key("Escape");
    engine.RunFrames(2);
    EXPECT_FALSE(HelpPanel::IsShown());
    EXPECT_TRUE(Shown(ui->gameInfo.rootGo));  // Esc closed the panel, not the level
    Move(0);
    EXPECT_FALSE(sc->listGo.empty());
}

TEST_F(Feedback, LevelLabelsSpeakThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* start;  // the start screen's "level n"
        const char* hud;    // "LEVEL n" in the HUD and the result screen
        const char* title;  // the result screen's title
        const char* next;   // the continue button's "level n + 1"
    };
    const Case cases[] = {
        {"en", "level 3", "LEVEL 3", "Level Complete", "level 4"},
        {"ru", "уровень 3", "УРОВЕНЬ 3", "Уровень пройден", "уровень 4"},
        {"zh_CN", "第3关", "第 3 关", "过关！", "第4关"},
        {"de", "Level 3", "LEVEL 3", "Level geschafft", "Level 4"},
    };
    save().SaveBool("xinshouYindao", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine.device().SetLanguageOverride(c.language);
        save().SaveInt("currentLevel", 3);
        ui->ShowKaishi();
        EXPECT_EQ(ui->kaishiInfo.newtLevelText->text(), c.start);
        Enter(3);
        EXPECT_EQ(ui->gameInfo.currentLevelText->text(), c.hud);
        Solve();
        engine.RunFrames(5);
        EXPECT_EQ(ui->jiesuanInfo.currentLevelText->text(), c.hud);
        EXPECT_EQ(ui->jiesuanInfo.tishiText->text(), c.title);
        EXPECT_EQ(ui->jiesuanInfo.levelText->text(), c.next);
    }
}

}  // namespace
}  // namespace screens_test
