/*
 * Computes mesh bounds and builds sprites from textures, with fallbacks for empty or null input.
 */
#include "engine/render/resources.h"

#include <algorithm>

namespace hx {

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    boundsMin = boundsMax = positions.front();
    for (const glm::vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero or negative scales fall back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture) {
    // The size is read before the move below empties the pointer; a null texture gives an empty
    // rectangle.
    const glm::vec4 rect = texture ? glm::vec4(0, 0, texture->width, texture->height) : glm::vec4(0.0f);
    return Create(std::move(texture), rect);
}

}  // namespace hx
