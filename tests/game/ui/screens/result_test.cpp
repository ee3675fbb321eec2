// The clearance and the result screen: progress, diamonds, the tutorial flag, the stars, the flying diamonds.
#include <gtest/gtest.h>

#include "data/language_manager.h"
#include "engine/ui/slider.h"
#include "ui/level_ui.h"
#include "engine/ui/text.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class Result : public Screens {
protected:
    Result() { save().SaveBool("xinshouYindao", true); }
    // Plays the current level's own table, so earlier extra swipes must have been undone first. A
    // failed assertion here ends only this helper, and the calling test goes on.
    void Clear() {
        Solve();
        engine.RunFrames(5);
        ASSERT_TRUE(Shown(ui->jiesuanInfo.rootGo));
    }
    // Counts the stars lit on the result screen, which reflect this clearance; Stars reads the
    // best count saved.
    int LitResultStars() {
        int lit = 0;
        for (const auto& star : ui->jiesuanInfo.xingList) lit += star->activeSelf() ? 1 : 0;
        return lit;
    }
};

TEST_F(Result, ClearingALevelRaisesTheSavedLevelAddsTenDiamondsAndFillsTheScreen) {
    struct Case {
        int level, savedBefore, savedAfter;
        float progress;
    };
    // Progress is the position within a theme of twenty: 7 / 20 is 0.35 and 3 / 20 is 0.15. It is
    // full for level 3 once the saved level, 25, is in a later theme, and for level 20, which
    // completes its own. The saved level rises only when the level cleared is the saved one.
    const Case cases[] = {{7, 7, 8, 0.35f}, {3, 10, 10, 0.15f}, {3, 25, 25, 1.0f}, {20, 20, 21, 1.0f}};
    // Runs on across the cases, since replays pay too: 10, 20, 30, 40.
    int diamonds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        save().SaveInt("currentLevel", c.savedBefore);
        Enter(c.level);
        Clear();
        diamonds += 10;
        EXPECT_EQ(save().LoadInt("currentLevel", 0), c.savedAfter);
        EXPECT_EQ(save().LoadInt("zuanshi", 0), diamonds);
        EXPECT_FLOAT_EQ(ui->jiesuanInfo.jinduSlider->value(), c.progress);
        EXPECT_EQ(ui->jiesuanInfo.currentLevelText->text(), "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(ui->jiesuanInfo.levelText->text(), "level " + std::to_string(c.level + 1));
        EXPECT_EQ(ui->jiesuanInfo.tishiText->text(), "Level Complete");
        EXPECT_EQ(ui->jiesuanInfo.zuanshiText->text(), std::to_string(diamonds));
        EXPECT_FALSE(Shown(ui->jiesuanInfo.go2));
        EXPECT_FALSE(ui->jiesuanInfo.shuangbeiGo->activeSelf());
        Seconds(2.1f);
        EXPECT_TRUE(Shown(ui->jiesuanInfo.go2));
        EXPECT_TRUE(Shown(ui->jiesuanInfo.continueGo));
    }
}

TEST_F(Result, TheLastLevelHasNoContinueAndTheTutorialFlagFollowsLevelTwo) {
    save().SaveBool("xinshouYindao", false);
    // Sets the level number and calls the clearance directly, so no level has to be loaded or
    // played.
    data->sceneId = 1;
    ui->GameClearance();
    EXPECT_FALSE(save().LoadBool("xinshouYindao", false));
    data->sceneId = 2;
    ui->GameClearance();
    EXPECT_TRUE(save().LoadBool("xinshouYindao", false));
    data->sceneId = 300;
    ui->GameClearance();
    // Reads the button's own flag, so the check does not depend on whether its parents are shown
    // yet.
    EXPECT_FALSE(ui->jiesuanInfo.continueGo->activeSelf());
    EXPECT_EQ(save().LoadInt("currentLevel", 0), 301);
}

TEST_F(Result, StarsFollowTheSwipesAndOnlyABetterCountIsSaved) {
    const int full = static_cast<int>(Moves(3).size());
    Enter(3);
    // Two extra swipes, taken back: they still count, so the third star is lost.
    Move(0);
    ASSERT_TRUE(ui->Undo());
    Move(3);
    ASSERT_TRUE(ui->Undo());
    EXPECT_EQ(ui->gameInfo.xingList[2].xingText->text(), std::to_string(full - 2));
    Clear();
    // Past its count a slot shows 0, unlit.
    EXPECT_EQ(ui->gameInfo.xingList[2].xingText->text(), "0");
    EXPECT_NE(ui->gameInfo.xingList[2].xingImage->color, ui->gameInfo.xingList[0].xingImage->color);
    EXPECT_EQ(LitResultStars(), 2);
    EXPECT_EQ(Stars(3), 2);

    Enter(3);
    Clear();
    EXPECT_EQ(LitResultStars(), 3);
    EXPECT_EQ(Stars(3), 3);

    Enter(3);
    for (int i = 0; i < full * 2 + 1; ++i) {
        Move(0);
        ASSERT_TRUE(ui->Undo());
    }
    Clear();
    EXPECT_EQ(LitResultStars(), 1);  // the first star is never lost
    EXPECT_EQ(Stars(3), 3);          // and the better count stays
}

TEST_F(Result, EveryResultScreenSendsSevenDiamondsToTheCounter) {
    Enter(3);
    Clear();
    // Diamonds in flight are the children of this root and leave it on arrival, so its child count
    // tells how many are still under way.
    hx::Transform* root = ui->jiesuanInfo.feiXingxingRootGo->transform();
    EXPECT_EQ(root->children().size(), 7u);
    Seconds(0.2f);
    EXPECT_LT(root->children().front()->localScale().x, 1.0f);  // growing
    Seconds(2.0f);
    engine.RunFrames(2);
    EXPECT_EQ(root->children().size(), 0u);  // all arrived
}

// Past the last level the start screen says that every level is cleared, and play opens the level select
// on its last page: no screen opens a level that does not exist.
TEST_F(Result, AfterTheLastLevelTheStartScreenSaysSoAndPlayOpensTheLastPage) {
    data->sceneId = 300;
    ui->GameClearance();
    ASSERT_EQ(save().LoadInt("currentLevel", 0), 301);
    ui->OnJiesuanClickBtn(ui->jiesuanInfo.shouyeGo.get(), nullptr, {});
    ui->Back();  // leaves the level select for the start screen
    engine.RunFrames(2);
    ASSERT_TRUE(Shown(ui->kaishiInfo.rootGo));
    EXPECT_EQ(ui->kaishiInfo.newtLevelText->text(), LanguageManager::instance()->GetLanguage(500));
    EXPECT_NE(ui->kaishiInfo.newtLevelText->text(), "level 301");
    Click(ui->kaishiInfo.playBtn.get());
    engine.RunFrames(2);
    EXPECT_EQ(data->sceneId, 300);
    EXPECT_FALSE(Shown(ui->gameInfo.rootGo));
    ASSERT_TRUE(ui->levelUi->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ui->levelUi->uiRoot->transform()->localPosition().x, -LevelUi::kPageWidth * 14);
    ui->EnterLevel(301);
    EXPECT_EQ(data->sceneId, 300);
}

}  // namespace
}  // namespace screens_test
