// Diamonds spent: the hint and its price, the skip offer and the skip dialog; the settings and the other dialogs.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "resources/audio_manager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class Economy : public Screens {
protected:
    Economy() { save().SaveBool("xinshouYindao", true); }
    int Diamonds() { return save().LoadInt("zuanshi", 0); }
};

TEST_F(Economy, AHintCostsTwentyFromLevelFourOnceALevelAndFollowsTheScript) {
    struct Case {
        const char* name;
        int currentLevel, owned;
        int left;             // diamonds after the press
        bool hinted, dialog;  // hint mode on; the not-enough-diamonds dialog
    };
    const Case cases[] = {
        {"free below level 4", 3, 0, 0, true, false},
        {"paid", 5, 30, 10, true, false},
        {"too few", 5, 19, 19, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().SaveInt("currentLevel", c.currentLevel);
        save().SaveInt("zuanshi", c.owned);
        Enter(3);
        EXPECT_EQ(Shown(ui->gameInfo.hintZuanshiBtn), c.currentLevel >= 4);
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
        const std::vector<int> script = Moves(3);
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
    Enter(3);
    ui->OnGameClickBtn(ui->gameInfo.hintBtn.get(), nullptr, {});
    WaitAssembled();
    ui->OnGameClickBtn(ui->gameInfo.stopHintBtn.get(), nullptr, {});
    EXPECT_FALSE(Shown(ui->gameInfo.hintZuanshiBtn));
    ui->OnGameClickBtn(ui->gameInfo.hintBtn.get(), nullptr, {});
    WaitAssembled();
    EXPECT_EQ(Diamonds(), 5);
    engine.RunFrames(10);
    for (int code : Moves(3)) {
        Move(code);
        Seconds(0.8f);
    }
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Stars(3), 1);
}

TEST_F(Economy, TheSkipButtonIsOfferedAfterThirtySecondsOrTwiceTheStepsWithItsTipOnce) {
    Enter(3);
    Seconds(29.5f);
    EXPECT_FALSE(Shown(ui->gameInfo.skipBtn));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(ui->gameInfo.skipBtn));
    EXPECT_TRUE(Shown(ui->gameInfo.skipTishiGo));
    EXPECT_TRUE(save().LoadBool("SkipTips", false));
    Seconds(2.1f);
    EXPECT_FALSE(Shown(ui->gameInfo.skipTishiGo));

    Enter(3);
    const int steps = static_cast<int>(Moves(3).size());
    for (int i = 0; i < steps * 2; ++i) {
        Move(0);
        ASSERT_TRUE(ui->Undo());
    }
    EXPECT_FALSE(Shown(ui->gameInfo.skipBtn));
    Move(0);
    EXPECT_TRUE(Shown(ui->gameInfo.skipBtn));
    EXPECT_FALSE(Shown(ui->gameInfo.skipTishiGo));  // the tip was shown once already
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

    save().SaveInt("zuanshi", 60);
    Click(ui->tiaoguoInfo.skipGo.get());
    EXPECT_FALSE(Shown(ui->tiaoguoInfo.rootGo));
    EXPECT_TRUE(Shown(ui->jiesuanInfo.rootGo));
    EXPECT_EQ(Diamonds(), 20);  // 60 − 50 + 10
    EXPECT_EQ(save().LoadInt("currentLevel", 0), 4);
    EXPECT_EQ(Stars(3), 0);
    for (const auto& star : ui->jiesuanInfo.xingList) EXPECT_FALSE(star->activeSelf());
}

TEST_F(Economy, SettingsShowTheButtonThatSwitchesToTheOtherState) {
    Click(ui->kaishiInfo.shezhiBtn.get());
    const MainUiShezhiInfo& s = ui->shezhiInfo;
    // At launch: vibration on, sound off.
    EXPECT_TRUE(Shown(s.dongzhenGuanlGo));
    EXPECT_FALSE(Shown(s.dongzhenKailGo));
    EXPECT_TRUE(Shown(s.shengyinKaiGo));
    EXPECT_FALSE(Shown(s.shengyinGuanGo));
    struct Step {
        hx::GameObject* press;
        bool vibration, sound;
    };
    const Step steps[] = {{s.dongzhenGuanlGo.get(), false, false},
                          {s.shengyinKaiGo.get(), false, true},
                          {s.shengyinGuanGo.get(), false, false},
                          {s.dongzhenKailGo.get(), true, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press->name());
        Click(step.press);
        EXPECT_EQ(data->zhendongState, step.vibration);
        EXPECT_EQ(AudioManager::instance()->isSwitch, step.sound);
        EXPECT_EQ(Shown(s.dongzhenGuanlGo), step.vibration);
        EXPECT_EQ(Shown(s.dongzhenKailGo), !step.vibration);
        EXPECT_EQ(Shown(s.shengyinGuanGo), step.sound);
        EXPECT_EQ(Shown(s.shengyinKaiGo), !step.sound);
    }
    Click(s.guanbiGo.get());
    EXPECT_FALSE(Shown(s.rootGo));
    EXPECT_TRUE(Shown(ui->kaishiInfo.rootGo));
}

}  // namespace
}  // namespace screens_test
