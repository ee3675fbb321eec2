/*
 * Builds each layer mask by setting one bit per layer index and keeps it in its field after the
 * first read.
 */
#include "puzzle/game_layer.h"

namespace Qorv::Engine::Layer {
namespace {

constexpr int32_t Bit(GameLayerEnum layer) { return int32_t{1} << LayerIndex(layer); }

// Zero stands for "not computed yet", so a non-zero value already in the field wins over the
// computed one.
int32_t Cached(int32_t& field, int32_t value) {
    if (field == 0) field = value;
    return field;
}

}  // namespace

int32_t GameLayer::LayerMask() { return Cached(layerMask, Bit(GameLayerEnum::Sprite)); }

int32_t GameLayer::AiLayerMask() {
    return Cached(aiLayerMask, Bit(GameLayerEnum::Sprite) | Bit(GameLayerEnum::Collision));
}

int32_t GameLayer::Ground() {
    return Cached(layerGround,
                  Bit(GameLayerEnum::Ignore_Raycast) | Bit(GameLayerEnum::Terrain) | Bit(GameLayerEnum::Ground));
}

}  // namespace Qorv::Engine::Layer
