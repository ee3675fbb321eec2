/*
 * Translates event values into the names used in the event bus's exception messages and table
 * dump.
 */
#include "framework/game_event.h"

std::string EGameEventName(EGameEvent e) {
    // There is no default case, so a compiler with switch warnings enabled can point out an
    // enumerator that was added without a name here.
    switch (e) {
        case EGameEvent::GameEvent_None: return "GameEvent_None";
        case EGameEvent::GameClearance: return "GameClearance";
        case EGameEvent::GameDeath: return "GameDeath";
        case EGameEvent::MainUi_Hide_SceneLoading: return "MainUi_Hide_SceneLoading";
        case EGameEvent::Sprite_HeroMove: return "Sprite_HeroMove";
        case EGameEvent::Sprite_HeroDie: return "Sprite_HeroDie";
        case EGameEvent::Input_IsCanHandleInput: return "Input_IsCanHandleInput";
        case EGameEvent::SceneLoadComplete: return "SceneLoadComplete";
        case EGameEvent::InputOnDrag: return "InputOnDrag";
        case EGameEvent::InputDragDirection: return "InputDragDirection";
        case EGameEvent::InputJoystickDirection: return "InputJoystickDirection";
        case EGameEvent::MainUI_Show_Loading: return "MainUI_Show_Loading";
        case EGameEvent::MainUI_Init: return "MainUI_Init";
        case EGameEvent::StoreReserved13: return "StoreReserved13";
        case EGameEvent::StoreReserved14: return "StoreReserved14";
        case EGameEvent::SDK_REPORT_SCORE: return "SDK_REPORT_SCORE";
        case EGameEvent::SDK_GET_ACHV: return "SDK_GET_ACHV";
    }
    // Reached only when no case matched, for example a value of 99 cast to EGameEvent, which gives
    // "99". Messages about such an event therefore still identify it.
    return std::to_string(static_cast<int32_t>(e));
}
