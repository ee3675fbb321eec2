// Graphic: the base of UI components that draw (Image, Text). The UI system calls Emit for each visible
// graphic with the element's placement; raycastTarget graphics are what pointer presses can land on.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace hx {

class FontLibrary;

// Where an element is drawn: local units (relative to the pivot) map to screen pixels through an affine map.
struct UiDrawContext {
    DrawList* list = nullptr;
    FontLibrary* fonts = nullptr;
    UiRect rect;
    glm::vec2 origin{0.0f}, axisX{1.0f, 0.0f}, axisY{0.0f, 1.0f};
    glm::vec4 clip{0.0f};      // screen pixels; width 0 = no clipping
    float canvasScale = 1.0f;  // pixels per canvas unit
    float realTime = 0;        // for blinking carets

    glm::vec2 ToScreen(glm::vec2 local) const { return origin + local.x * axisX + local.y * axisY; }
    void AddQuad(glm::vec2 localMin, glm::vec2 localMax, std::shared_ptr<Texture> texture, glm::vec2 uvMin,
                 glm::vec2 uvMax, glm::vec4 color) const;
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // A multiplier on color set by selectable controls (pressed, highlighted, disabled); not saved.
    glm::vec4 tint{1.0f};

    glm::vec4 drawColor() const { return color * tint; }
    virtual void Emit(UiDrawContext& ctx) = 0;

protected:
    void GraphicFields(FieldVisitor& v);
};

}  // namespace hx
