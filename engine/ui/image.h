// UiImage, "Image" in scene files: a sprite (or the override sprite, when set) stretched over the element's
// rectangle and tinted by color; a plain coloured rectangle without a sprite. Sliced images keep the sprite's
// borders unscaled (nine-slice); filled images show fillAmount of the picture from the left. In scene files
// "sprite" is a texture path and "imageType" the type.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/ui/graphic.h"

namespace hx {

class UiImage final : public ComponentOf<UiImage, Graphic> {
public:
    HX_COMPONENT_TYPE;
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    std::string spritePath;  // resolved into `sprite` when the component wakes
    Type type = Type::Simple;
    float fillAmount = 1.0f;

    // The sprite shown: the override when set.
    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the sprite's pixels (100 pixels per unit count as one canvas unit each).
    void SetNativeSize();
    void Fields(FieldVisitor& v) override;
    void Emit(UiDrawContext& ctx) override;

protected:
    void Awake() override;
};

}  // namespace hx
