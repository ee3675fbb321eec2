/*
 * Derives the pixels per canvas unit from the screen and the reference resolution, and the canvas
 * size from that.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace hx {
namespace {
// Without an engine the fallback stands in for the screen; callers pass the reference, which makes
// the scale 1.
glm::vec2 ScreenPixels(glm::vec2 fallback) {
    Engine* e = Engine::current();
    if (!e) return fallback;
    return {static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
}
}  // namespace

HX_REGISTER_COMPONENT(Canvas);

Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other), sortingOrder(other.sortingOrder), referenceResolution(other.referenceResolution) {}

void Canvas::Fields(FieldVisitor& v) {
    v.Visit("sortingOrder", sortingOrder);
    v.Visit("referenceResolution", referenceResolution);
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // The smaller ratio makes the whole reference fit: 1500 × 2001 against 750 × 1334 gives min(2,
    // 1.5) = 1.5, and a canvas of 1000 × 1334 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const { return ScaleFor(ScreenPixels(referenceResolution), referenceResolution); }

glm::vec2 Canvas::size() const { return ScreenPixels(referenceResolution) / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the object's own canvas does not count.
    for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace hx
