/*
 * Resets the attempt's counters and flags; isHelp survives when isChongzhi is true.
 */
#include "app/game_data.h"

void GameData::Init(bool isChongzhi) {
    HintCount = 0;
    isHint = false;
    IsStartGame = true;
    isMoveState = false;
    xinshouYindaoBushu = 0;
    OperationSteps = 0;
    if (!isChongzhi) isHelp = false;
}
