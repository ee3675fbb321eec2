// GameData: the state of the level in play, in memory only (nothing of it is saved). Fields start at
// their creation values and go back to them only when the application restarts.
#pragma once
#include <cstdint>

#include "framework/singleton.h"

class GameData final : public Singleton<GameData> {
public:
    bool IsStartGame = false;        // a level is being played (moves accepted)
    bool isMoveState = false;        // a move animation runs; drags are ignored meanwhile
    int32_t moveCount = 5;           // blocks laid per move, from the level (5 when it gives none)
    int32_t sceneId = 0;             // the level being played
    int32_t sceneMaxId = 300;        // the last level
    int32_t HintCount = 0;           // hint counter of the current attempt
    bool isHint = false;             // hint mode: drags are compared with the tutorial path
    bool zhendongState = true;       // vibration on
    int32_t xinshouYindaoBushu = 0;  // index of the next tutorial step
    int32_t OperationSteps = 0;      // drags accepted since the field was last emptied (the attempt's count)
    bool isHelp = false;             // the diamond hint has been paid for on this level
    bool isLoadAnimationOk = false;  // the loading animation has finished
    bool isLoadSceneOk = false;      // the scene has finished loading (nothing sets it)

    bool isInit() const { return isLoadAnimationOk && isLoadSceneOk; }
    // Whether only the scripted path's next move is accepted: in hint mode, and on level 1 until the
    // tutorial has been finished once (Progress::TutorialDone).
    bool IsScriptedFilterOn() const;

    // A new attempt at the current level; a restart of the same level (isChongzhi) keeps isHelp.
    void Init(bool isChongzhi);

private:
    friend class Singleton<GameData>;
    GameData() = default;
};
