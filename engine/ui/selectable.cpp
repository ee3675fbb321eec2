/*
 * Turns pointer and selection notifications into flags and shows the resulting state as a tint on
 * the target graphic. The pointer handlers refresh the tint at once; LateUpdate refreshes it
 * again, which picks up direct changes to public fields such as interactable.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace hx {

void Selectable::SelectableFields(FieldVisitor& v) {
    v.Visit("interactable", interactable);
    v.Visit("targetGraphic", targetGraphic);
    v.Visit("normalColor", normalColor);
    v.Visit("highlightedColor", highlightedColor);
    v.Visit("pressedColor", pressedColor);
    v.Visit("disabledColor", disabledColor);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::OnDisable() {
    // Cleared here so that a control disabled in mid-press does not come back looking pressed.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.get()) g->tint = glm::vec4(1.0f);
}

void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The order sets the priority: disabled wins over pressed, and pressed over hovered.
    if (!interactable)
        g->tint = disabledColor;
    else if (pressed_)
        g->tint = pressedColor;
    else if (hovered_)
        g->tint = highlightedColor;
    else
        g->tint = normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (UiSystem* ui = UiSystem::current()) ui->events().SetSelectedGameObject(gameObject());
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable, so a control that turns non-interactable during a press still
    // lets go.
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateTint();
}

void Selectable::OnSelect(BaseEventData&) { selected_ = true; }
void Selectable::OnDeselect(BaseEventData&) { selected_ = false; }

}  // namespace hx
