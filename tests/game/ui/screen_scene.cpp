/*
 * Boots the game's UI scene for a test and drives it through simulated input. The constructor
 * resets the shared singletons, installs the engine services, loads the scene, sets up the game's
 * roots and then steps frames until the data tables have reported. The input helpers feed an event
 * and step the engine after each one, so that every press, move and release gets a frame of its
 * own. The sound helpers read what the recording audio backend has collected.
 */
#include "screen_scene.h"

#include "core/game_data.h"
#include "core/game_instance.h"
#include "app/test_state.h"
#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/language_manager.h"
#include "data/level_config_json_data.h"
#include "data/zhuti_json_data.h"
#include "engine/assets/assets.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/automation.h"
#include "engine/ui/ui_system.h"
#include "framework/event_center.h"
#include "framework/tick.h"
#include "puzzle/scene_controller.h"
#include "resources/audio_manager.h"
#include "resources/res_load.h"
#include "resources/scene_object_pool.h"
#include "game_test_support.h"
#include "ui/ui_panel_manager.h"

namespace ui_test {

ScreenScene::ScreenScene(bool windowed) : engine(hx::EngineConfig{.headless = !windowed}) {
    ResetGameStateForTests();
    if (windowed) window = hx::OpenWindow(engine);
    engine.SetSaveStore(hx::MakeMemorySaveStore());
    hx::InstallAssets(engine, HEXLAY_SOURCE_RESOURCES).LoadSceneInto(engine.scene(), "Scene/Ui");
    hx::InstallAudio(engine, true);
    hx::InstallUi(engine);
    hx::InstallTweens(engine);
    hx::GameObject* root = engine.scene().CreateObject("Main");
    RoutineManager::Init(root);
    root->AddComponent<game_test::TickDriver>();
    GameInstance::instance()->Init(nullptr);
    AudioManager::instance()->SetAudioSwitch(true);

    JsonManager* tables = JsonManager::instance();
    tables->AddJson<ZhutiJsonData>();
    tables->AddJson<LanguageJsonData>();
    tables->AddJson<LevelConfigJsonData>();
    // Does nothing, because the constructor polls AllReported instead of waiting to be called.
    tables->LoadCallback = hx::Action<>::Lambda([] {});
    EXPECT_TRUE(RunUntil([tables] { return tables->AllReported(); }));
    engine.Step();  // the screens settle on the start screen once the tables are in
}

// The body runs before the members are destroyed, so the singletons are reset while the engine
// still exists.
ScreenScene::~ScreenScene() { ResetGameStateForTests(); }

hx::Input& ScreenScene::input() { return *engine.Service<hx::Input>(); }

hx::GameObject* ScreenScene::Find(const std::string& path) { return engine.scene().FindPath(path); }

// The rectangle holds its corner and then its size: (100, 200, 50, 30) gives (125, 215). For a
// path that isn't found the failure is not fatal and the result is (0, 0), where Click would then
// press.
glm::vec2 ScreenScene::CentreOf(const std::string& path) {
    const hx::GameObject* go = Find(path);
    glm::vec4 rect{0.0f};
    EXPECT_TRUE(go && hx::UiScreenRect(*go, rect)) << path << " is not shown on a canvas";
    return {rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f};
}

void ScreenScene::ClickAt(glm::vec2 p) {
    input().FeedPointer({hx::PointerEvent::Kind::Down, 0, p});
    engine.Step();
    input().FeedPointer({hx::PointerEvent::Kind::Up, 0, p});
    engine.Step();
}

void ScreenScene::Click(const std::string& path) { ClickAt(CentreOf(path)); }

// With by = (60, 0) and 6 steps the pointer moves to +10, +20 and so on up to +60, then releases
// there. With steps at 0 there is no move, just a press and a release at the end point.
void ScreenScene::Drag(glm::vec2 from, glm::vec2 by, int steps) {
    input().FeedPointer({hx::PointerEvent::Kind::Down, 0, from});
    engine.Step();
    for (int i = 1; i <= steps; ++i) {
        input().FeedPointer({hx::PointerEvent::Kind::Move, 0, from + by * (static_cast<float>(i) / steps)});
        engine.Step();
    }
    input().FeedPointer({hx::PointerEvent::Kind::Up, 0, from + by});
    engine.Step();
}

void ScreenScene::PressKey(const std::string& key) {
    input().FeedKey(key, true);
    engine.Step();
    input().FeedKey(key, false);
    engine.Step();
}

// Also returns 0 when the current backend isn't the recording one.
size_t ScreenScene::Plays(const std::string& clip) {
    Frames(5);
    auto* rec = dynamic_cast<hx::RecordingAudio*>(hx::AudioBackend::current());
    return rec ? rec->Count(hx::RecordingAudio::Call::Play, clip) : 0;
}

// The frames come first so that sounds still waiting for their clips are recorded and wiped too,
// rather than counted later.
void ScreenScene::ClearAudio() {
    Frames(5);
    if (auto* rec = dynamic_cast<hx::RecordingAudio*>(hx::AudioBackend::current())) rec->Clear();
}

}  // namespace ui_test
