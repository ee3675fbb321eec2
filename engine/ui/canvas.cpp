#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace hx {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

glm::vec2 ScreenPixels(glm::vec2 fallback) {
    Engine* e = Engine::current();
    if (!e) return fallback;
    return {static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
}
}  // namespace

HX_REGISTER_COMPONENT(Canvas);

Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other), sortingOrder(other.sortingOrder), referenceResolution(other.referenceResolution) {}

Canvas::~Canvas() { Unlist(); }

void Canvas::Fields(FieldVisitor& v) {
    v.Visit("sortingOrder", sortingOrder);
    v.Visit("referenceResolution", referenceResolution);
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const { return ScaleFor(ScreenPixels(referenceResolution), referenceResolution); }

glm::vec2 Canvas::size() const { return ScreenPixels(referenceResolution) / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() { Unlist(); }

void Canvas::Unlist() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace hx
