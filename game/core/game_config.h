// GameConfig: the game's constants (resource folders and paths, the frame rate, diamond prices) and Init,
// which applies the device settings and writes the warm-up key to the save store at start-up.
#pragma once
#include <glm/glm.hpp>

class GameConfig {
public:
    static constexpr const char* configPath = "Config/";  // table files
    static constexpr const char* uiPath = "Config/Ui/";   // UI panel templates
    static constexpr const char* anniuDianjiAudio = "Audio/button";
    static constexpr const char* tongguanAudio = "Audio/pass";
    static constexpr const char* slideAudio = "Audio/slide";
    static constexpr int frameRate = 60;
    static constexpr const char* ScenePath = "Scene/";
    static constexpr const char* DefaultPath = "Model/default";
    static constexpr const char* ModelPath = "Model/Box";
    static constexpr const char* LoukongModelPath = "Model/BOX_CeShi";
    static constexpr const char* EffectPath = "Effect/";

    // Diamonds: a hint from level 4 on, a skip, and the reward for each cleared level.
    static constexpr int hintCost = 20;
    static constexpr int skipCost = 50;
    static constexpr int clearanceReward = 10;
    static constexpr int hintCostFromLevel = 4;  // hints below this level are free

    // Character animation settings.
    static constexpr int BODY_NO_WEAPON = 0;
    static constexpr int LAND_STAND = 3;
    static constexpr int LAND_MOVE = 4;
    static inline const glm::vec2 NO_WEAPON_ANIM{0.0f, 1.0f};
    static inline float USE_WEAPON_ANIM_LERP_TIME = 0.0f;
    static inline const glm::vec2 LAND_MOVE_ANIM{0.0f, 1.0f};

    // Screen never sleeps, 60 fps, runs in the background, portrait only; then "KVS" is saved under "KVS".
    // Needs a running hx::Engine.
    static void Init();
};
