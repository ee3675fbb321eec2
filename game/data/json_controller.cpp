#include "data/json_controller.h"

#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/level_config_json_data.h"
#include "data/zhuti_json_data.h"

void JsonController::Init(const hx::Action<>& LoadCallback) {
    JsonManager* store = JsonManager::instance();
    store->LoadCallback = LoadCallback;
    store->AddJson<LanguageJsonData>();
    // Read by the main screen and the puzzle before their first use; registering them here makes the
    // start-up continuation wait for them.
    store->AddJson<LevelConfigJsonData>();
    store->AddJson<ZhutiJsonData>();
    // A level's move table is read when that level first needs it (LevelMoves), not here.
}
