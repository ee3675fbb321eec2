// EGameEvent: the events of the game-wide event bus, and their names for messages and the table dump.
#pragma once
#include <cstdint>
#include <string>

enum class EGameEvent : int32_t {
    GameEvent_None = 0,
    GameClearance = 1,  // no argument: the laid figure matches the target
    GameDeath = 2,
    MainUi_Hide_SceneLoading = 3,
    Sprite_HeroMove = 4,
    Sprite_HeroDie = 5,
    Input_IsCanHandleInput = 6,  // bool: input allowed
    SceneLoadComplete = 7,
    InputOnDrag = 8,              // int: 1 drag start, 2 in progress, 3 end
    InputDragDirection = 9,       // int: the drag-direction code
    InputJoystickDirection = 10,  // int (0 start, 1 move, 2 end), glm::vec2 axis
    MainUI_Show_Loading = 11,     // no argument
    MainUI_Init = 12,
    StoreReserved13 = 13,  // kept free for a store service
    StoreReserved14 = 14,
    SDK_REPORT_SCORE = 15,
    SDK_GET_ACHV = 16,
};

// "InputDragDirection"; a value outside the enumeration gives its number.
std::string EGameEventName(EGameEvent e);
