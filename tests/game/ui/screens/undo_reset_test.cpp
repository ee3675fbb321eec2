// Undo and reset in the HUD, and the puzzle's guards around loading and reloading.
#include <gtest/gtest.h>

#include "core/game_instance.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class UndoReset : public Screens {
protected:
    // The saved flag starts true, so no tutorial steers the moves; the tests that want the level 1
    // tutorial set it to false before they enter.
    UndoReset() { save().SaveBool("xinshouYindao", true); }
    glm::vec3 Head() { return sc->defaulGo->transform()->localPosition(); }
};

TEST_F(UndoReset, UndoTakesBackTheLastRunAndKeepsTheSwipe) {
    Enter(3);
    const glm::vec3 start = Head();
    // Taken on entry, so the later checks count only what this test adds: log + 1 after the first
    // undo, log again after the second.
    const size_t log = sc->dragDirectionlist.size();
    Move(1);
    const glm::vec3 afterFirst = Head();
    const size_t blocks = sc->listGo.size();
    Move(2);
    // Each run lays the same number of blocks, so two runs double the count, and the undo below
    // must remove exactly one run's share.
    ASSERT_EQ(sc->listGo.size(), blocks * 2);
    Key("Backspace");
    engine.RunFrames(2);
    EXPECT_EQ(sc->listGo.size(), blocks);
    EXPECT_NEAR(glm::distance(Head(), afterFirst), 0, 1e-3f);
    EXPECT_EQ(sc->dragDirectionlist.size(), log + 1);
    Click(ui->gameInfo.undoBtn.get());
    EXPECT_TRUE(sc->listGo.empty());
    EXPECT_NEAR(glm::distance(Head(), start), 0, 1e-3f);
    EXPECT_EQ(sc->dragDirectionlist.size(), log);
    EXPECT_FALSE(ui->Undo());  // nothing left to take back
    EXPECT_EQ(ui->levelSwipes(), 2);
    EXPECT_EQ(data->OperationSteps, 2);
}

TEST_F(UndoReset, UndoIsRefusedWhileAMoveRunsAfterTheClearanceAndWhereTheScriptRules) {
    Enter(3);
    // Key rather than Move, because the next checks need the move still running and its lock held.
    Key("W");
    EXPECT_TRUE(data->isMoveState);
    EXPECT_FALSE(ui->Undo());
    RunUntil([this] { return !data->isMoveState; }, 120);
    EXPECT_TRUE(ui->Undo());

    Solve();
    engine.RunFrames(5);
    EXPECT_FALSE(ui->Undo());  // cleared: the result screen is up
    ui->GameClearance();

    save().SaveBool("xinshouYindao", false);
    Enter(1);
    Move(Moves(1)[0]);
    EXPECT_FALSE(ui->Undo());  // the level-1 tutorial
    EXPECT_FALSE(Shown(ui->gameInfo.undoBtn));
}

TEST_F(UndoReset, ResetReloadsTheLevelKeepsItsPreviewAndItsSwipes) {
    Enter(3);
    const size_t preview = sc->yulanList.size();
    Move(0);
    Move(1);
    Click(ui->gameInfo.chongzhiBtn.get());
    WaitAssembled();
    EXPECT_TRUE(sc->listGo.empty());
    EXPECT_EQ(sc->yulanList.size(), preview);
    EXPECT_EQ(ui->levelSwipes(), 2);
    EXPECT_EQ(data->OperationSteps, 0);
    EXPECT_FLOAT_EQ(GameInstance::instance()->ScenesContainer()->transform()->localScale().x, 1.0f);
}

TEST_F(UndoReset, ASwipeWhileTheLevelLoadsIsRefused) {
    save().SaveBool("xinshouYindao", false);
    ui->EnterLevel(1);
    // If the level were ready by now, the swipe below would be a legal one and the test would
    // prove nothing.
    ASSERT_FALSE(sc->isInitOk);
    // The string turns a move code into its key: code 0 picks W, 1 picks E, 5 picks Q.
    Key(std::string(1, "WEDSAQ"[Moves(1)[0]]));  // the right step, too early
    EXPECT_EQ(data->xinshouYindaoBushu, 0);
    EXPECT_EQ(data->OperationSteps, 0);
    WaitAssembled();
    Solve();  // the level can still be cleared
    engine.RunFrames(5);
    EXPECT_TRUE(Shown(ui->jiesuanInfo.rootGo));
}

TEST_F(UndoReset, AReloadDuringAMoveReleasesTheMoveLock) {
    Enter(3);
    Key("W");
    ASSERT_TRUE(data->isMoveState);
    Click(ui->gameInfo.chongzhiBtn.get());
    WaitAssembled();
    EXPECT_FALSE(data->isMoveState);
    Move(0);
    // One run's blocks and no more: nothing laid by the interrupted move may survive the reload.
    EXPECT_EQ(sc->listGo.size(), static_cast<size_t>(data->moveCount));
}

TEST_F(UndoReset, ALevelWithoutARecordStillOutdatesTheLoadBeforeIt) {
    sc->LoadScene(3, true);
    // No frame runs between the two calls, so this one replaces level 3 before its load is
    // through; the 60 frames then leave time for late answers to show up.
    sc->LoadScene(9999, true);  // no such level: the table store writes its line
    engine.RunFrames(60);
    EXPECT_FALSE(sc->isInitOk);
    EXPECT_FALSE(sc->defaulGo);  // level 3's answers were dropped
    EXPECT_EQ(data->sceneId, 9999);
}

}  // namespace
}  // namespace screens_test
