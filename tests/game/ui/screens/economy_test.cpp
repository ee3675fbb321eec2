// Diamonds spent: the hint and its price, the skip offer and the skip dialog; the settings and the other dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text.h"
#include "resources/audio_manager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Tests of what diamonds buy, run with the tutorial flag saved as done so that its script and
// withheld buttons stay out of the way. The store starts empty, so Diamonds() reads 0 until a test
// writes a balance.
class Economy : public Screens {
protected:
    Economy() { save().SaveBool("xinshouYindao", true); }
    int Diamonds() { return save().LoadInt("zuanshi", 0); }
};

TEST_F(Economy, AHintCostsTwentyFromLevelFourOnceALevelAndFollowsTheScript) {
    struct Case {
        const char* name;
        int currentLevel, level, owned;  // the saved progress, the level played
        int left;                        // diamonds after the press
        bool hinted, dialog;             // hint mode on; the not-enough-diamonds dialog
    };
    const Case cases[] = {
        {"free below level 4", 3, 3, 0, 0, true, false},
        {"the level played decides, not the progress", 10, 3, 0, 0, true, false},
        {"paid", 5, 5, 30, 10, true, false},
        {"exactly the price", 5, 5, 20, 0, true, false},
        {"too few", 5, 5, 19, 19, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().SaveInt("currentLevel", c.currentLevel);
        save().SaveInt("zuanshi", c.owned);
        save().SaveIntMap("hintPaid", {});
        Enter(c.level);
        EXPECT_EQ(Shown(ui->gameInfo.hintZuanshiBtn), c.level >= 4);
        Move(0);
        Click(ui->gameInfo.hintBtn.get());
        WaitAssembled();
        EXPECT_EQ(Diamonds(), c.left);
        EXPECT_EQ(data->isHint, c.hinted);
        EXPECT_EQ(Shown(ui->zuanshiBuzuInfo.rootGo), c.dialog);
        EXPECT_EQ(ui->levelSwipes(), 1);  // a hint keeps the swipes
        if (c.dialog) {
            Click(ui->zuanshiBuzuInfo.guanbiGo.get());
            EXPECT_FALSE(Shown(ui->zuanshiBuzuInfo.rootGo));
            continue;
        }
        EXPECT_TRUE(sc->listGo.empty());  // restarted
        EXPECT_TRUE(Shown(ui->gameInfo.stopHintBtn));
        EXPECT_FALSE(Shown(ui->gameInfo.hintBtn));
        EXPECT_FALSE(Shown(ui->gameInfo.undoBtn));
        engine.RunFrames(10);
        EXPECT_TRUE(ui->xinshouYindaoGo->activeSelf());
        // The script's filter holds, then the stop button leaves it.
        const std::vector<int> script = Moves(c.level);
        Move((script[0] + 3) % 6);
        EXPECT_EQ(data->OperationSteps, 0);
        Click(ui->gameInfo.stopHintBtn.get());
        EXPECT_FALSE(data->isHint);
        EXPECT_FALSE(ui->xinshouYindaoGo->activeSelf());
        EXPECT_TRUE(Shown(ui->gameInfo.hintBtn));
    }
}

TEST_F(Economy, ASecondHintOnTheSameLevelIsFreeAndAHintClearanceKeepsOneStar) {
    save().SaveInt("currentLevel", 5);
    save().SaveInt("zuanshi", 25);
    Enter(5);
    ui->OnGameClickBtn(ui->gameInfo.hintBtn.get(), nullptr, {});
    WaitAssembled();
    ui->OnGameClickBtn(ui->gameInfo.stopHintBtn.get(), nullptr, {});
    EXPECT_FALSE(Shown(ui->gameInfo.hintZuanshiBtn));
    ui->OnGameClickBtn(ui->gameInfo.hintBtn.get(), nullptr, {});
    WaitAssembled();
    EXPECT_EQ(Diamonds(), 5);
    engine.RunFrames(10);
    for (int code : Moves(5)) {
        Move(code);
        Seconds(0.8f);
    }
    engine.RunFrames(5);
    ASSERT_TRUE(Shown(ui->jiesuanInfo.rootGo));
    EXPECT_EQ(Stars(5), 1);
}

// A hint paid on a level stays paid: leaving and coming back, or another run of the game, is not charged again.
TEST_F(Economy, APaidHintIsNotChargedAgainOnALaterVisit) {
    save().SaveInt("currentLevel", 6);
    save().SaveInt("zuanshi", 40);
    Enter(5);
    Click(ui->gameInfo.hintZuanshiBtn.get());
    WaitAssembled();
    EXPECT_EQ(Diamonds(), 20);
    Click(ui->gameInfo.shouyeBtn.get());
    Enter(5);
    EXPECT_FALSE(Shown(ui->gameInfo.hintZuanshiBtn));
    Click(ui->gameInfo.hintBtn.get());
    WaitAssembled();
    EXPECT_TRUE(data->isHint);
    EXPECT_EQ(Diamonds(), 20);
    Enter(4);  // another level is priced
    EXPECT_TRUE(Shown(ui->gameInfo.hintZuanshiBtn));
}

// After a hint the attempt earns one star, even when hint mode was stopped before the level was laid.
TEST_F(Economy, AClearanceAfterAStoppedHintEarnsOneStar) {
    Enter(3);
    Click(ui->gameInfo.hintBtn.get());
    WaitAssembled();
    Click(ui->gameInfo.stopHintBtn.get());
    ASSERT_FALSE(data->isHint);
    Solve();
    engine.RunFrames(5);
    ASSERT_TRUE(Shown(ui->jiesuanInfo.rootGo));
    int lit = 0;
    for (const auto& star : ui->jiesuanInfo.xingList) lit += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(Stars(3), 1);
}

// Diamonds never leave 0 … 999,999,999: a stored balance near the type's limit earns up to the cap.
TEST_F(Economy, ABalanceNearTheLimitSaturatesInsteadOfWrapping) {
    for (int stored : {2147483640, 999999995}) {
        SCOPED_TRACE(stored);
        save().SaveInt("zuanshi", stored);
        Enter(3);
        EXPECT_EQ(ui->gameInfo.zuanshiText->text(), std::to_string(std::min(stored, 999999999)));
        Solve();
        engine.RunFrames(5);
        EXPECT_EQ(Diamonds(), 999999999);
        EXPECT_EQ(ui->jiesuanInfo.zuanshiText->text(), "999999999");
    }
}

TEST_F(Economy, TheSkipButtonIsOfferedAfterThirtySecondsOrTwiceTheStepsWithItsTipOnce) {
    Enter(3);
    // 29.5 and then 30.1 seconds bracket the half-minute limit. The tip goes about two seconds
    // later, and its saved flag keeps it from coming back in the second half of the test.
    Seconds(29.5f);
    EXPECT_FALSE(Shown(ui->gameInfo.skipBtn));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(ui->gameInfo.skipBtn));
    EXPECT_TRUE(Shown(ui->gameInfo.skipTishiGo));
    EXPECT_TRUE(save().LoadBool("SkipTips", false));
    Seconds(2.1f);
    EXPECT_FALSE(Shown(ui->gameInfo.skipTishiGo));

    // Entering again withdraws the offer, so the second half can reach it by swipes alone.
    Enter(3);
    const int steps = static_cast<int>(Moves(3).size());
    // An undone swipe still counts, so pairs of move and undo raise the count without filling the
    // field or clearing the level. With a table of 4 steps, 8 swipes leave the button hidden and
    // the ninth brings it up.
    for (int i = 0; i < steps * 2; ++i) {
        Move(0);
        ASSERT_TRUE(ui->Undo());
    }
    EXPECT_FALSE(Shown(ui->gameInfo.skipBtn));
    Move(0);
    EXPECT_TRUE(Shown(ui->gameInfo.skipBtn));
    EXPECT_FALSE(Shown(ui->gameInfo.skipTishiGo));  // the tip was shown once already
}

// The offer belongs to the level played: going home, or to the result screen, cancels it, and the one-time
// tip is not spent unseen.
TEST_F(Economy, TheSkipOfferDoesNotOutliveTheLevel) {
    Enter(3);
    Click(ui->gameInfo.shouyeBtn.get());
    Seconds(31);
    EXPECT_FALSE(save().LoadBool("SkipTips", false));
    EXPECT_FALSE(ui->gameInfo.skipBtn->activeSelf());

    Enter(3);
    Solve();
    Seconds(31);
    EXPECT_FALSE(save().LoadBool("SkipTips", false));
    EXPECT_FALSE(ui->gameInfo.skipTishiGo->activeSelf());
}

// A skip dialog opened while the winning run still travels closes with the clearance and sells nothing.
TEST_F(Economy, ASkipDialogLeftOpenDuringTheWinningRunCannotBuyTheClearedLevel) {
    save().SaveInt("zuanshi", 100);
    Enter(3);
    const std::vector<int> moves = Moves(3);
    for (size_t i = 0; i + 1 < moves.size(); ++i) Move(moves[i]);
    ui->ShowGameSkip();
    static const char* kKeys[] = {"W", "E", "D", "S", "A", "Q"};
    Key(kKeys[moves.back()]);  // the last run sets off
    ASSERT_TRUE(data->isMoveState);
    Click(ui->gameInfo.skipBtn.get());
    ASSERT_TRUE(Shown(ui->tiaoguoInfo.rootGo));
    ASSERT_TRUE(RunUntil([this] { return Shown(ui->jiesuanInfo.rootGo); }));
    EXPECT_FALSE(Shown(ui->tiaoguoInfo.rootGo));
    EXPECT_EQ(Diamonds(), 110);
    ui->OnTiaoguoClickBtn(ui->tiaoguoInfo.skipGo.get(), nullptr, {});
    EXPECT_EQ(Diamonds(), 110);
    EXPECT_EQ(Stars(3), 3);
}

TEST_F(Economy, SkippingCostsFiftyAndPassesTheLevelWithoutStars) {
    save().SaveInt("currentLevel", 3);
    save().SaveInt("zuanshi", 40);
    Enter(3);
    ui->ShowGameSkip();
    Click(ui->gameInfo.skipBtn.get());
    ASSERT_TRUE(Shown(ui->tiaoguoInfo.rootGo));
    Click(ui->tiaoguoInfo.cancelGo.get());
    EXPECT_FALSE(Shown(ui->tiaoguoInfo.rootGo));

    Click(ui->gameInfo.skipBtn.get());
    Click(ui->tiaoguoInfo.skipGo.get());  // 40 is too few
    EXPECT_TRUE(Shown(ui->zuanshiBuzuInfo.rootGo));
    Click(ui->zuanshiBuzuInfo.guanggaolGo.get());
    EXPECT_TRUE(Shown(ui->noGuanggao.rootGo));
    Click(ui->noGuanggao.guanbiGo.get());
    Click(ui->zuanshiBuzuInfo.guanbiGo.get());
    EXPECT_EQ(Diamonds(), 40);

    save().SaveInt("zuanshi", 50);  // exactly the price
    Click(ui->tiaoguoInfo.skipGo.get());
    EXPECT_FALSE(Shown(ui->tiaoguoInfo.rootGo));
    EXPECT_TRUE(Shown(ui->jiesuanInfo.rootGo));
    EXPECT_EQ(Diamonds(), 10);  // 50 − 50 + 10
    EXPECT_EQ(save().LoadInt("currentLevel", 0), 4);
    EXPECT_EQ(Stars(3), 0);
    for (const auto& star : ui->jiesuanInfo.xingList) EXPECT_FALSE(star->activeSelf());
}

TEST_F(Economy, SettingsShowTheButtonThatSwitchesToTheOtherState) {
    Click(ui->kaishiInfo.shezhiBtn.get());
    const MainUiShezhiInfo& s = ui->shezhiInfo;
    // At the first start: vibration and sound on.
    EXPECT_TRUE(Shown(s.dongzhenGuanlGo));
    EXPECT_FALSE(Shown(s.dongzhenKailGo));
    EXPECT_TRUE(Shown(s.shengyinGuanGo));
    EXPECT_FALSE(Shown(s.shengyinKaiGo));
    struct Step {
        hx::GameObject* press;
        bool vibration, sound;
    };
    const Step steps[] = {{s.dongzhenGuanlGo.get(), false, true},
                          {s.shengyinGuanGo.get(), false, false},
                          {s.shengyinKaiGo.get(), false, true},
                          {s.dongzhenKailGo.get(), true, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press->name());
        Click(step.press);
        EXPECT_EQ(data->zhendongState, step.vibration);
        EXPECT_EQ(AudioManager::instance()->isSwitch, step.sound);
        EXPECT_EQ(Shown(s.dongzhenGuanlGo), step.vibration);
        EXPECT_EQ(Shown(s.dongzhenKailGo), !step.vibration);
        EXPECT_EQ(Shown(s.shengyinGuanGo), step.sound);
        EXPECT_EQ(Shown(s.shengyinKaiGo), !step.sound);
        EXPECT_EQ(save().LoadBool("zhendong", true), step.vibration);  // kept for the next start
        EXPECT_EQ(save().LoadBool("shengyin", true), step.sound);
    }
    Click(s.guanbiGo.get());
    EXPECT_FALSE(Shown(s.rootGo));
    EXPECT_TRUE(Shown(ui->kaishiInfo.rootGo));
}

// The settings of an earlier run are restored at the start.
class EconomyAfterARun : public Screens {
protected:
    EconomyAfterARun()
        : Screens([](hx::SaveStore& store) {
              store.SaveBool("zhendong", false);
              store.SaveBool("shengyin", false);
          }) {}
};

TEST_F(EconomyAfterARun, TheSettingsOfTheLastRunAreRestored) {
    EXPECT_FALSE(data->zhendongState);
    EXPECT_FALSE(AudioManager::instance()->isSwitch);
    Click(ui->kaishiInfo.shezhiBtn.get());
    EXPECT_TRUE(Shown(ui->shezhiInfo.dongzhenKailGo));
    EXPECT_TRUE(Shown(ui->shezhiInfo.shengyinKaiGo));
}

}  // namespace
}  // namespace screens_test
