// Selectable: the base of controls (Button, Toggle, Slider, InputField). It tints its target graphic for the
// normal, highlighted, pressed and disabled states, and a press selects it in the event system. A control
// that is not interactable takes presses (they do not fall through) but does nothing with them.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace hx {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }
    bool isSelected() const { return selected_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void SelectableFields(FieldVisitor& v);
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void UpdateTint();

private:
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
};

}  // namespace hx
