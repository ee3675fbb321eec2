// Autoplay and a level entered from the command line on the whole game: the main scene, the start-up tables and the
// packaged levels, with swipes entering through the engine's input.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "app/test_state.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_manager.h"
#include "data/level_json_data.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "framework/event_center.h"
#include "app/autoplay.h"
#include "puzzle/input_manager.h"
#include "puzzle/level_moves.h"
#include "puzzle_scene.h"
#include "resources/audio_manager.h"
#include "ui/main_ui.h"

namespace {

// Plays the real game without a window and drives it in two ways. Some tests hand a range of
// levels to RunAutoplay and compare its report line by line; the others ask MainUi for a level,
// step the engine until the scene controller is ready, and then send the swipes themselves. The
// game singletons outlive a test, so they are reset before the engine is set up and again
// afterwards.
class GameRun : public ::testing::Test {
public:
    // The services go in before the scene, whose components may ask for them as soon as they are
    // created.
    GameRun() {
        ResetGameStateForTests();
        hx::InstallHeadlessPlatform(engine);
        hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
        // The cast is unchecked and relies on the true argument giving the recording backend.
        audio = static_cast<hx::RecordingAudio*>(&hx::InstallAudio(engine, true));
        hx::InstallUi(engine);
        hx::InstallTweens(engine);
        assets.LoadSceneInto(engine.scene(), "Scene/Main");
        // Loaded only when the main scene did not bring the camera along, so its objects are not
        // there twice.
        if (!engine.scene().Find("yulanCamera")) assets.LoadSceneInto(engine.scene(), "Scene/Puzzle");
    }
    // Members are destroyed after this body, so the reset runs while the engine still exists.
    ~GameRun() override { ResetGameStateForTests(); }

    hx::Engine engine;
    hx::RecordingAudio* audio = nullptr;

    // Appends the report to the caller's lines and returns the exit code: 0 when all levels
    // cleared, 1 when one did not.
    int Autoplay(int first, int last, std::vector<std::string>& lines) {
        std::stringstream out;
        const int rc = RunAutoplay(engine, first, last, out);
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        return rc;
    }
};

std::string Cleared(int level) {
    const auto moves = LevelMoves(level);
    return "level " + std::to_string(level) + " cleared in " + std::to_string(moves.size()) + " moves";
}

TEST_F(GameRun, AutoplayClearsLevelsThroughTheInputPath) {
    std::vector<std::string> lines;
    EXPECT_EQ(Autoplay(1, 4, lines), 0);
    ASSERT_EQ(lines.size(), 5u);
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(lines[level - 1], Cleared(level));
    EXPECT_EQ(lines[4], "autoplay: 4 of 4 levels cleared");
    EXPECT_FALSE(GameData::instance()->isMoveState);
}

TEST_F(GameRun, AutoplayReportsALevelThatFails) {
    std::vector<std::string> lines;
    // A level that does not load still gets its line and the summary follows, which makes three
    // lines for two levels.
    EXPECT_EQ(Autoplay(300, 301, lines), 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Cleared(300));
    EXPECT_EQ(lines[1], "level 301 did not load");
    EXPECT_EQ(lines[2], "autoplay: 1 of 2 levels cleared");
}

TEST_F(GameRun, ALevelEnteredBeforeTheTablesStartsOnceTheyAreInAndEndsOnTheResultScreen) {
    MainUi::EnterLevelWhenReady(2);
    SceneController* sc = SceneController::instance();
    GameData* data = GameData::instance();
    // The cap of 600 steps turns a start-up that never finishes into a failure instead of a hang.
    for (int i = 0; i < 600 && !sc->isInitOk; ++i) engine.Step();
    ASSERT_TRUE(sc->isInitOk);
    EXPECT_EQ(data->sceneId, 2);
    EXPECT_TRUE(data->IsStartGame);
    MainUi* ui = MainUi::current();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->gameInfo.rootGo->activeSelf());
    // Clear it by its own moves: the result screen stays until a button is pressed.
    EXPECT_TRUE(sc->dragDirectionlist.empty());  // the preview's replay is not the player's
    for (const LevelJsonData* move : LevelMoves(2)) {
        SceneController::instance()->InputDragDirection(move->dragDirection);
        // Waits for the slide to end before the next swipe, for at most 120 frames.
        for (int i = 0; i < 120 && data->isMoveState; ++i) engine.Step();
    }
    EXPECT_FALSE(sc->defaulGo->activeSelf());  // cleared
    // These extra frames would show the game moving on by itself; the level must still be 2.
    engine.RunFrames(120);
    EXPECT_EQ(data->sceneId, 2);
    EXPECT_FALSE(data->IsStartGame);
    EXPECT_TRUE(ui->jiesuanInfo.rootGo->activeSelf());
    EXPECT_FALSE(ui->gameInfo.rootGo->activeSelf());
}

TEST_F(GameRun, EverySwipePlaysTheSlideSound) {
    MainUi::EnterLevelWhenReady(3);
    SceneController* sc = SceneController::instance();
    for (int i = 0; i < 600 && !sc->isInitOk; ++i) engine.Step();
    ASSERT_TRUE(sc->isInitOk);
    AudioManager::instance()->SetAudioSwitch(true);
    // Drops whatever start-up played, so the one Play counted below belongs to the swipe.
    audio->Clear();
    SceneController::instance()->InputDragDirection(1);
    engine.RunFrames(5);
    ASSERT_EQ(audio->Count(hx::RecordingAudio::Call::Play), 1u);
    EXPECT_NE(audio->entries().front().clip.find("slide"), std::string::npos) << audio->entries().front().clip;
}

}  // namespace
