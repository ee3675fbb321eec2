/*
 * Boots the game inside the test process and drives it by feeding input events and stepping
 * frames. The constructor resets the game's state, fills the save store, installs the engine's
 * services and loads the main scene, in that order, then looks up the objects the tests read.
 * Entering a level waits for its assembly, and solving one replays its stored moves as key
 * presses. An ASSERT failing in a helper leaves that helper only, so the calling test runs on.
 */
#include "screens_fixture.h"

#include "puzzle_scene.h"

#include "core/game_instance.h"
#include "app/test_state.h"
#include "data/json_controller.h"
#include "data/json_manager.h"
#include "data/language_manager.h"
#include "data/level_json_data.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/tween/tween.h"
#include "engine/ui/automation.h"
#include "engine/ui/ui_system.h"
#include "puzzle/input_manager.h"
#include "puzzle/level_moves.h"
#include "resources/audio_manager.h"

namespace screens_test {
Screens::Screens(int framesAfter, const std::function<void(hx::SaveStore&)>& stored) {
    ResetGameStateForTests();
    engine.SetSaveStore(hx::MakeMemorySaveStore());
    // Written before the scene loads, so that start-up code already finds these values.
    if (stored) stored(*engine.saveStore());
    hx::InstallHeadlessPlatform(engine);
    hx::Assets& assets = hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES);
    hx::InstallAudio(engine, true);
    hx::InstallUi(engine);
    hx::InstallTweens(engine);
    assets.LoadSceneInto(engine.scene(), "Scene/Main");
    const bool ready = RunUntil([] { return JsonManager::HasInstance() && JsonManager::instance()->AllReported(); });
    engine.RunFrames(framesAfter);
    ui = MainUi::current();
    sc = SceneController::instance();
    data = GameData::instance();
    if (!ready || !ui) ADD_FAILURE() << "the game did not start";
}

Screens::~Screens() { ResetGameStateForTests(); }

void Screens::WaitAssembled() {
    hx::Transform* field = GameInstance::instance()->ScenesContainer()->transform();
    ASSERT_TRUE(RunUntil([this] { return sc->isInitOk; }, 120));
    // Second, because a field whose tween has not begun would pass this wait at once.
    ASSERT_TRUE(RunUntil([field] { return !hx::Tweens::IsTweening(field); }, 60));
}

void Screens::Enter(int level) {
    ui->EnterLevel(level);
    WaitAssembled();
}

void Screens::Click(hx::GameObject* go) {
    ASSERT_NE(go, nullptr);
    glm::vec4 rect;
    ASSERT_TRUE(hx::UiScreenRect(*go, rect)) << go->name() << " is not shown";
    const glm::vec2 centre(rect.x + rect.z / 2, rect.y + rect.w / 2);
    hx::Input* input = hx::Input::current();
    input->FeedPointer({hx::PointerEvent::Kind::Down, 0, centre});
    // A frame between press and release, so that the two arrive in separate steps.
    engine.Step();
    input->FeedPointer({hx::PointerEvent::Kind::Up, 0, centre});
    engine.Step();
}

void Screens::Key(const std::string& key) {
    hx::Input* input = hx::Input::current();
    input->FeedKey(key, true);
    engine.Step();
    input->FeedKey(key, false);
    engine.Step();
}

void Screens::Move(int code) {
    // Indexed by direction code, opposites three apart: 0 is W, 3 is S.
    static const char* kKeys[] = {"W", "E", "D", "S", "A", "Q"};
    Key(kKeys[code]);
    RunUntil([this] { return !data->isMoveState; }, 120);
}

std::vector<int> Screens::Moves(int level) const {
    std::vector<int> out;
    for (const LevelJsonData* m : LevelMoves(level)) out.push_back(m->dragDirection);
    return out;
}

void Screens::Solve() {
    // The moves replay from the current position, so earlier swipes must be undone first.
    for (int code : Moves(data->sceneId)) Move(code);
}

}  // namespace screens_test
