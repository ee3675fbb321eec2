#include "app/game_main.h"

#include "app/analytics.h"
#include "app/game_config.h"
#include "app/game_data.h"
#include "app/game_instance.h"
#include "engine/core/log.h"
#include "framework/singleton.h"

HX_REGISTER_COMPONENT(GameMain);

void GameMain::Init() {
    hx::Log::Info("Main.Init");
    gameObject()->MarkSurvivesSceneLoad();
    GameInstance::instance()->Init(this);
    GameInstance::instance()->ScenesRoot()->transform()->SetLocalScale(glm::vec3(0.58f));
    RoutineManager::Init(gameObject());
    GameConfig::Init();
    SdkInit();
}

void GameMain::SdkInit() {
    Analytics& sdk = Analytics::instance();
    sdk.InitSDK(HEXLAY_DEV_KEY);
    sdk.SetAppID(HEXLAY_APP_ID);
    sdk.StartSDK(HEXLAY_DEV_KEY, Analytics::kCallbackReceiver);
}

void GameMain::JosnLoadCallback() {}

void GameMain::loadingCallBack() { GameData::instance()->isLoadAnimationOk = true; }

void GameMain::UpSdkInitCallback(bool bo, const std::string& str) {
    hx::Log::Error("UpSdkInitCallback   " + std::string(bo ? "True" : "False") + "   " + str);
}

void GameMain::Update() {}
