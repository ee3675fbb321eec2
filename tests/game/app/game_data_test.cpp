/*
 * Pins the values a new GameData holds, which of them Init puts back for another attempt, and when
 * isInit turns true. The tests share one singleton, which the AppTest fixture resets before and
 * after each of them, so a value written here does not reach the next test.
 */
#include "app_fixture.h"

namespace {

TEST_F(AppTest, GameDataStartsFromItsCreationValues) {
    const GameData& d = *GameData::instance();
    EXPECT_FALSE(d.IsStartGame);
    EXPECT_FALSE(d.isMoveState);
    EXPECT_EQ(d.moveCount, 5);
    EXPECT_EQ(d.sceneId, 0);
    EXPECT_EQ(d.sceneMaxId, 300);
    EXPECT_EQ(d.HintCount, 0);
    EXPECT_FALSE(d.isHint);
    EXPECT_TRUE(d.zhendongState);
    EXPECT_EQ(d.xinshouYindaoBushu, 0);
    EXPECT_EQ(d.OperationSteps, 0);
    EXPECT_FALSE(d.isHelp);
    EXPECT_FALSE(d.isLoadAnimationOk);
    EXPECT_FALSE(d.isLoadSceneOk);
    EXPECT_FALSE(d.isInit());
}

TEST_F(AppTest, GameDataInitResetsTheAttemptAndKeepsIsHelpOnlyOnARestart) {
    for (bool isChongzhi : {true, false}) {
        SCOPED_TRACE(isChongzhi ? "restart" : "fresh start");
        GameData& d = *GameData::instance();
        d.HintCount = 3;
        d.isHint = true;
        d.IsStartGame = false;
        d.isMoveState = true;
        d.xinshouYindaoBushu = 2;
        d.OperationSteps = 7;
        d.isHelp = true;
        // These differ from the creation values 0 and 5, so an Init that reset them would fail the
        // checks below.
        d.sceneId = 12;
        d.moveCount = 4;
        d.Init(isChongzhi);
        EXPECT_EQ(d.HintCount, 0);
        EXPECT_FALSE(d.isHint);
        EXPECT_TRUE(d.IsStartGame);
        EXPECT_FALSE(d.isMoveState);
        EXPECT_EQ(d.xinshouYindaoBushu, 0);
        EXPECT_EQ(d.OperationSteps, 0);
        // It was true before the call: Init(true) leaves it so, Init(false) clears it.
        EXPECT_EQ(d.isHelp, isChongzhi);
        EXPECT_EQ(d.sceneId, 12) << "the level itself is not part of an attempt";
        EXPECT_EQ(d.moveCount, 4);
    }
}

TEST_F(AppTest, GameDataIsInitNeedsBothFlags) {
    GameData& d = *GameData::instance();
    d.isLoadAnimationOk = true;
    EXPECT_FALSE(d.isInit());
    d.isLoadSceneOk = true;
    EXPECT_TRUE(d.isInit());
}

}  // namespace
