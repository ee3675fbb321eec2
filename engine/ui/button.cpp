/*
 * Passes a pointer click on to onClick while the button is interactable.
 */
#include "engine/ui/button.h"

namespace hx {

HX_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace hx
