#include "core/game_data.h"

#include "core/edata.h"
#include "engine/core/engine.h"
#include "engine/platform/save_store.h"

void GameData::Init(bool isChongzhi) {
    HintCount = 0;
    isHint = false;
    IsStartGame = true;
    isMoveState = false;
    xinshouYindaoBushu = 0;
    OperationSteps = 0;
    if (!isChongzhi) isHelp = false;
}

bool GameData::IsScriptedFilterOn() const {
    if (isHint) return true;
    if (sceneId != 1) return false;
    hx::Engine* engine = hx::Engine::current();
    hx::SaveStore* save = engine ? engine->saveStore() : nullptr;
    return !(save && save->LoadBool(EDATA::xinshouYindao, false));
}
