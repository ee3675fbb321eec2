/*
 * Turns a texture path into a whole-texture sprite on waking or copying, unless a sprite is
 * already set.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/assets.h"

namespace hx {

HX_REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : ComponentOf<SpriteRenderer>(other),
      sprite(other.sprite),
      spritePath(other.spritePath),
      color(other.color),
      sortingOrder(other.sortingOrder),
      renderQueue(other.renderQueue) {
    Awake();
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Visit("sprite", spritePath);
    v.Visit("color", color);
    v.Visit("sortingOrder", sortingOrder);
    v.Visit("renderQueue", renderQueue);
}

void SpriteRenderer::Awake() {
    Assets* assets = Assets::current();
    if (sprite || spritePath.empty() || !assets) return;
    // A failed load leaves the sprite null, so a later Awake or a copy tries again.
    if (auto texture = assets->LoadTexture(spritePath)) sprite = Sprite::Whole(std::move(texture));
}

}  // namespace hx
