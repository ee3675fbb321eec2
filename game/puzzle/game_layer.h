// GameLayer: the layer masks the game tests against, each cached on first read.
#pragma once
#include <cstdint>

#include "core/game_enums.h"
#include "framework/singleton.h"

namespace Qorv::Engine::Layer {

class GameLayer final : public Singleton<GameLayer> {
public:
    int32_t layerMask = 0;
    int32_t aiLayerMask = 0;
    int32_t layerGround = 0;

    int32_t LayerMask();    // Sprite: 256
    int32_t AiLayerMask();  // Sprite and Collision: 33024
    int32_t Ground();       // Ignore_Raycast, Terrain and Ground: 12292

private:
    friend class Singleton<GameLayer>;
    GameLayer() = default;
};

}  // namespace Qorv::Engine::Layer
