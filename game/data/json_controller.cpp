#include "data/json_controller.h"

#include <string>

#include "app/game_data.h"
#include "data/json_manager.h"
#include "data/language_json_data.h"
#include "data/level_config_json_data.h"
#include "data/level_json_data.h"
#include "data/zhuti_json_data.h"
#include "rules/levels.h"

void JsonController::Init(const hx::Action<>& LoadCallback) {
    JsonManager* store = JsonManager::instance();
    store->LoadCallback = LoadCallback;
    store->AddJson<LanguageJsonData>();
    // Read by the main screen and the puzzle before their first use; registering them here makes the
    // start-up continuation wait for them.
    store->AddJson<LevelConfigJsonData>();
    store->AddJson<ZhutiJsonData>();
    for (int level = 1; level <= GameData::instance()->sceneMaxId; ++level)
        store->AddJson<LevelJsonData>(rules::move_table_name(level));
}
