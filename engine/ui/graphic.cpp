/*
 * Turns a rectangle in an element's local units into one screen-space quad on the draw list, and
 * names the fields that graphics share.
 */
#include "engine/ui/graphic.h"

namespace hx {

void UiDrawContext::AddQuad(glm::vec2 localMin, glm::vec2 localMax, std::shared_ptr<Texture> texture, glm::vec2 uvMin,
                            glm::vec2 uvMax, glm::vec4 color) const {
    // Empty or inverted rectangles add nothing, so callers may pass zero-width pieces unchecked.
    if (!list || color.w <= 0.0f || localMax.x <= localMin.x || localMax.y <= localMin.y) return;
    DrawQuad q;
    q.texture = std::move(texture);
    q.corners[0] = ToScreen(localMin);
    q.corners[1] = ToScreen({localMax.x, localMin.y});
    q.corners[2] = ToScreen(localMax);
    q.corners[3] = ToScreen({localMin.x, localMax.y});
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = color;
    q.clip = clip;
    list->quads.push_back(std::move(q));
}

void Graphic::GraphicFields(FieldVisitor& v) {
    v.Visit("color", color);
    v.Visit("raycastTarget", raycastTarget);
}

}  // namespace hx
