/*
 * Starts the game in two stages around the table loading, then runs the scheduler each frame. Init
 * sets up the parts that come before the tables and ends by starting the load; JosnLoadCallback
 * continues with the language, scene and input managers once the tables are in.
 */
#include "app/game_main.h"

#include "app/analytics.h"
#include "core/game_config.h"
#include "core/game_data.h"
#include "core/game_instance.h"
#include "core/progress.h"
#include "data/json_controller.h"
#include "data/language_manager.h"
#include "engine/core/log.h"
#include "framework/event_center.h"
#include "framework/singleton.h"
#include "framework/tick.h"
#include "puzzle/camera_manager.h"
#include "puzzle/input_manager.h"
#include "puzzle/scene_controller.h"
#include "resources/audio_manager.h"
#include "ui/main_ui.h"

HX_REGISTER_COMPONENT(GameMain);

void GameMain::Init() {
    hx::Log::Info("Main.Init");
    // This object hosts the routines and its Update drives the scheduler, so both would stop if a
    // scene load destroyed it.
    gameObject()->MarkSurvivesSceneLoad();
    GameInstance::instance()->Init(this);
    GameInstance::instance()->ScenesRoot()->transform()->SetLocalScale(glm::vec3(0.58f));
    RoutineManager::Init(gameObject());
    CameraManager::instance()->Init();
    GameConfig::Init();
    // The settings kept from the last run.
    GameData::instance()->zhendongState = Progress::instance()->VibrationOn();
    AudioManager::instance()->SetAudioSwitch(Progress::instance()->SoundOn());
    SdkInit();
    // Comes last, so that the callback finds the roots, camera, settings and analytics already set
    // up.
    JsonController::instance()->Init(hx::Action<>(this, &GameMain::JosnLoadCallback));
}

void GameMain::SdkInit() {
    Analytics& sdk = Analytics::instance();
    sdk.InitSDK(HEXLAY_DEV_KEY);
    sdk.SetAppID(HEXLAY_APP_ID);
    sdk.StartSDK(HEXLAY_DEV_KEY, Analytics::kCallbackReceiver);
}

// Until this runs no gesture reaches the game: the input manager is not subscribed yet.
void GameMain::JosnLoadCallback() {
    LanguageManager::instance()->Init();
    SceneController::instance()->Init();
    InputManager::instance()->Init();
    MainUi::TablesArrived();
}

void GameMain::loadingCallBack() {
    // Set before the broadcast, so that listeners already see the animation as finished.
    GameData::instance()->isLoadAnimationOk = true;
    EventCenter::Broadcast(EGameEvent::MainUI_Show_Loading);
}

void GameMain::UpSdkInitCallback(bool bo, const std::string& str) {
    hx::Log::Error("UpSdkInitCallback   " + std::string(bo ? "True" : "False") + "   " + str);
}

// All three scheduler passes run once per rendered frame, from this one hook.
void GameMain::Update() {
    Tick::Update();
    Tick::LateUpdate();
    Tick::FixedUpdate();
}
