// SpriteRenderer: a sprite in the world, drawn with the transparent queue; plain data the renderer reads.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/resources.h"

namespace hx {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    void Fields(FieldVisitor& v) override;
    void Awake() override;  // resolves spritePath (a texture, shown whole); so does a copy
    std::shared_ptr<Sprite> sprite;
    std::string spritePath;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
    int renderQueue = 3000;  // sprites draw with the transparent queue

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);
};

}  // namespace hx
