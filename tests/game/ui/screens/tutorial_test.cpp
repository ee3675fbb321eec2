// The tutorial of levels 1 and 2: the guide arrow, the scripted filter, the tips, no skip.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/ui/automation.h"
#include "engine/ui/text.h"
#include "puzzle/camera_manager.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

class Tutorial : public Screens {
protected:
    hx::GameObject* arrow() { return ui->xinshouYindaoGo.get(); }
    glm::vec2 ArrowAt() { return glm::vec2(arrow()->transform()->localPosition()); }
    glm::vec2 HeadOnCanvas() {
        return CameraManager::instance()->WorldToScreenPoint(sc->defaulGo->transform()->position());
    }
    static glm::vec2 Along(int code) {
        const float a = static_cast<float>(code) * 3.14159265f / 3.0f;
        return {std::sin(a), std::cos(a)};
    }
};

TEST_F(Tutorial, LevelOneShowsTheArrowForEachScriptedStepAndAcceptsOnlyThatSwipe) {
    const std::vector<int> script = Moves(1);
    ASSERT_GE(script.size(), 1u);
    ui->EnterLevel(1);
    EXPECT_FALSE(arrow()->activeSelf());  // 0.1 s after the HUD, once its image is in
    WaitAssembled();
    engine.RunFrames(6);
    ASSERT_TRUE(arrow()->activeSelf());
    EXPECT_FALSE(Shown(ui->gameInfo.chongzhiBtn));
    EXPECT_FALSE(Shown(ui->gameInfo.hintBtn));
    EXPECT_FALSE(Shown(ui->gameInfo.undoBtn));
    // 50 units from the head block along the first step, sliding up to 20 more that way.
    const glm::vec2 start = HeadOnCanvas() + 50.0f * Along(script[0]);
    engine.RunFrames(1);
    const glm::vec2 offset = ArrowAt() - start;
    EXPECT_NEAR(glm::dot(offset, Along(script[0])), glm::length(offset), 0.01f);
    EXPECT_LE(glm::length(offset), 20.01f);

    // Another direction is refused: no step, no run.
    const int wrong = (script[0] + 3) % 6;
    const size_t laid = sc->listGo.size();
    Move(wrong);
    EXPECT_EQ(sc->listGo.size(), laid);
    EXPECT_EQ(data->OperationSteps, 0);
    EXPECT_EQ(data->xinshouYindaoBushu, 0);

    for (size_t i = 0; i < script.size(); ++i) {
        Key(std::string(1, "WEDSAQ"[script[i]]));
        EXPECT_FALSE(arrow()->activeSelf()) << i;  // hidden at once
        EXPECT_EQ(data->xinshouYindaoBushu, static_cast<int>(i + 1));
        RunUntil([this] { return !data->isMoveState; }, 120);
        if (i + 1 < script.size()) {
            Seconds(0.75f);
            EXPECT_TRUE(arrow()->activeSelf()) << i;
            EXPECT_NEAR(glm::length(ArrowAt() - (HeadOnCanvas() + 50.0f * Along(script[i + 1]))), 0, 20.01f);
        }
    }
    Seconds(1.0f);
    EXPECT_FALSE(arrow()->activeSelf());  // the script is through
    EXPECT_TRUE(Shown(ui->jiesuanInfo.rootGo));
    EXPECT_EQ(save().LoadBool("xinshouYindao", false), false);  // only level 2's clearance ends the tutorial
}

// On a desktop the arrow alone does not say which key to press: level 1's tip and key map do.
TEST_F(Tutorial, LevelOneShowsItsTipAndTheKeyMapWithTheArrowsKeyLit) {
    const std::vector<int> script = Moves(1);
    Enter(1);
    engine.RunFrames(6);
    ASSERT_TRUE(arrow()->activeSelf());
    EXPECT_TRUE(Shown(ui->gameInfo.hintBgGo));
    EXPECT_EQ(ui->gameInfo.hintTishiText->text(), "Swipe the way the arrow points to lay a row of blocks.");
    hx::GameObject* keys = ui->keyMapGo.get();
    ASSERT_TRUE(keys && keys->activeInHierarchy());
    EXPECT_EQ(keys->transform()->Find("orDragText")->gameObject()->GetComponent<hx::Text>()->text(),
              "or drag with the mouse");
    for (int code = 0; code < 6; ++code) {
        const std::string key = std::string("keys/key") + "WEDSAQ"[code];
        EXPECT_EQ(keys->transform()->Find(key + "/label")->gameObject()->GetComponent<hx::Text>()->text(),
                  std::string(1, "WEDSAQ"[code]));
        EXPECT_EQ(keys->transform()->Find(key + "/lit")->gameObject()->activeSelf(), code == script[0]) << key;
    }
    // Beside the arrow, not over it or the head block.
    glm::vec4 map, pointer;
    ASSERT_TRUE(hx::UiScreenRect(*keys, map));
    ASSERT_TRUE(hx::UiScreenRect(*arrow(), pointer));
    EXPECT_TRUE(map.x >= pointer.x + pointer.z || map.x + map.z <= pointer.x);
    Key(std::string(1, "WEDSAQ"[script[0]]));
    EXPECT_FALSE(keys->activeSelf());  // it goes with the arrow
    if (script.size() > 1) {
        Seconds(0.8f);
        EXPECT_TRUE(keys->transform()
                        ->Find(std::string("keys/key") + "WEDSAQ"[script[1]] + "/lit")
                        ->gameObject()
                        ->activeSelf());
    }
}

TEST_F(Tutorial, LevelTwoShowsTheHintTipAndTheStopHintTipFromTheSixthSwipe) {
    Enter(2);
    EXPECT_TRUE(Shown(ui->gameInfo.hintBgGo));
    EXPECT_TRUE(Shown(ui->gameInfo.hintTishiText));
    EXPECT_EQ(ui->gameInfo.hintTishiText->text(),
              "Build the figure shown in the preview. Each swipe lays a row of blocks.");
    EXPECT_FALSE(arrow()->activeSelf());
    EXPECT_FALSE(ui->keyMapGo->activeSelf());
    // Swipes that do not clear it: up and down again.
    for (int i = 0; i < 5; ++i) Move(i % 2 == 0 ? 0 : 3);
    EXPECT_FALSE(Shown(ui->gameInfo.stopTintTishiText));
    Move(0);
    EXPECT_TRUE(Shown(ui->gameInfo.stopTintTishiText));
    // No skip during the tutorial, by swipes or by time.
    for (int i = 0; i < 12; ++i) Move(i % 2 == 0 ? 3 : 0);
    Seconds(31);
    EXPECT_FALSE(Shown(ui->gameInfo.skipBtn));

    ui->EnterLevel(2);
    WaitAssembled();
    Solve();
    engine.RunFrames(5);
    EXPECT_TRUE(save().LoadBool("xinshouYindao", false));
    Seconds(2.1f);
    Click(ui->jiesuanInfo.continueGo.get());
    WaitAssembled();
    EXPECT_FALSE(Shown(ui->gameInfo.hintBgGo));
    EXPECT_TRUE(Shown(ui->gameInfo.undoBtn));
}

TEST_F(Tutorial, AnArrowDueWhileTheLevelLoadsComesOnceItIsAssembled) {
    ui->EnterLevel(1);
    ASSERT_FALSE(sc->isInitOk);
    ui->DelayShowXinshouYindaoGo();  // due before the level is in, as in a window whose loads take longer
    EXPECT_FALSE(arrow()->activeSelf());
    WaitAssembled();
    engine.RunFrames(2);
    EXPECT_TRUE(arrow()->activeSelf());
}

// The arrow sits on the bottom canvas, under the start screen: leaving the level must take it (and its
// endless slide) away, whether it was on screen or still due.
TEST_F(Tutorial, LeavingTheLevelTakesTheArrowAway) {
    struct Case {
        const char* what;
        int framesBeforeHome;
    };
    for (const Case& c : {Case{"the arrow on screen", 90}, Case{"the arrow still due", 0}}) {
        Enter(1);
        engine.RunFrames(c.framesBeforeHome);
        Key("Escape");
        engine.RunFrames(120);
        EXPECT_FALSE(arrow()->activeSelf()) << c.what;
        EXPECT_FALSE(hx::Tweens::IsTweening(arrow()->transform())) << c.what;
        Key("Escape");
    }
}

TEST_F(Tutorial, ATutorialDoneLeavesLevelOneFree) {
    save().SaveBool("xinshouYindao", true);
    Enter(1);
    engine.RunFrames(10);
    EXPECT_FALSE(arrow()->activeSelf());
    EXPECT_TRUE(Shown(ui->gameInfo.chongzhiBtn));
    Move((Moves(1)[0] + 3) % 6);  // any direction is taken
    EXPECT_EQ(data->OperationSteps, 1);
}

}  // namespace
}  // namespace screens_test
