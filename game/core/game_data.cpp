/*
 * Resets the state of an attempt and decides when drags are held to the scripted path.
 */
#include "core/game_data.h"

#include "core/progress.h"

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
    // The saved tutorial flag is read only on level 1.
    if (sceneId != 1) return false;
    return !Progress::instance()->TutorialDone();
}
