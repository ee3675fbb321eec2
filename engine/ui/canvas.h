// Canvas: the root of a UI tree drawn over the scene. It covers the screen; one scale factor maps its units to
// pixels, chosen so that the reference resolution (750 × 1334) fits the screen: the width is matched on
// screens narrower than the reference's aspect, the height on wider ones. Canvases draw in sorting order.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace hx {

class Canvas final : public ComponentOf<Canvas> {
public:
    HX_COMPONENT_TYPE;
    HX_LISTED_WHEN_ENABLED;
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;

    Canvas() = default;
    Canvas(const Canvas& other);
    void Fields(FieldVisitor& v) override;

    int sortingOrder = 0;
    glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};

    // Screen pixels per canvas unit, for the engine's screen.
    float scaleFactor() const;
    // The canvas rectangle (the whole screen) in canvas units.
    glm::vec2 size() const;
    static float ScaleFor(glm::vec2 screenPixels, glm::vec2 reference);

    // True when no parent carries a canvas; nested canvases draw as part of their root canvas.
    bool isRootCanvas() const;
};

}  // namespace hx
