// The shell's constant sets: actor states, animation parameter and event names, the scene's layer indices
// and the actor kinds.
#pragma once
#include <cstdint>

struct StateEnum {
    static constexpr int32_t NONE = 0;
    static constexpr int32_t IDLE = 1;
    static constexpr int32_t STAND = 2;
    static constexpr int32_t SPECIAL = 3;
    static constexpr int32_t MOVE_TO_DIR = 4;
    static constexpr int32_t MOVE_TO_RUN_PATH = 5;
    static constexpr int32_t MOVE_TO_POS = 6;
    static constexpr int32_t HURT = 7;
    static constexpr int32_t USE_GENERAL_SKILL = 8;
    static constexpr int32_t USE_DASH_SKILL = 9;
    static constexpr int32_t DIE = 10;
    static constexpr int32_t FOLLOW_PATH = 11;
    static constexpr int32_t FOLLOW_THE_GHOST = 30;
    static constexpr int32_t ACT = 31;
    static constexpr int32_t USE_ITEM_OR_GATHER = 32;
    static constexpr int32_t GATHER = 33;
    static constexpr int32_t ROLL = 34;
    static constexpr int32_t JUMP = 35;
    static constexpr int32_t CatapultJump = 36;
    static constexpr int32_t Glide = 37;
    static constexpr int32_t FLY = 38;
};

struct AnimEnum {
    static constexpr const char* BASE = "Base";
    static constexpr const char* BlendTreeX = "BlendTreeX";
    static constexpr const char* BlendTreeY = "BlendTreeY";
};

struct EventEnum {
    static constexpr const char* EVENT_FSM_STATE_COMPLETE = "EVENT_FSM_STATE_COMPLETE";
};

// Each value is the index of a render and physics layer (hx::GameObject::SetLayer takes it as an int).
enum class GameLayerEnum : int32_t {
    Default = 0,
    TransParentFX = 1,
    Ignore_Raycast = 2,
    Warter = 4,
    UI = 5,
    Sprite = 8,
    Terrain = 12,
    Ground = 13,
    Collision = 15,
    Box = 16,
    Hero = 28,
};

constexpr int32_t LayerIndex(GameLayerEnum layer) { return static_cast<int32_t>(layer); }

enum class SpriteType : int32_t {
    role = 0,
    Hero = 1,
    self = 2,
    enemy = 3,
};
