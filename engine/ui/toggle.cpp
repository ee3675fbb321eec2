/*
 * Keeps the graphic in step with the value: loading, waking and SetIsOn each refresh it, and
 * clicks go through SetIsOn.
 */
#include "engine/ui/toggle.h"

namespace hx {

HX_REGISTER_COMPONENT(Toggle);

void Toggle::Fields(FieldVisitor& v) {
    SelectableFields(v);
    v.Visit("isOn", isOn_);
    v.Visit("graphic", graphic);
    ShowGraphic();
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    // Before the event, so listeners find the graphic already updated.
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace hx
