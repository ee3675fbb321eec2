/*
 * Loads a texture through the current asset loader and wraps it in a sprite, giving up with null
 * at a missing loader or texture.
 */
#include "engine/ui/sprite_source.h"

#include <string>

#include "engine/assets/assets.h"

namespace hx {

std::shared_ptr<Sprite> LoadUiSprite(std::string_view path) {
    Assets* assets = Assets::current();
    if (!assets) return nullptr;
    std::shared_ptr<Texture> texture = assets->LoadTexture(path);
    if (!texture) return nullptr;
    auto sprite = Sprite::Whole(std::move(texture));
    sprite->name = std::string(path);
    return sprite;
}

}  // namespace hx
