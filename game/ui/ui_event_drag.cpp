/*
 * Passes each drag phase to the scroll view and then to the matching callback. The handlers keep
 * no state and test both targets every time, so either may be absent, and both receive the same
 * event data object.
 */
#include "ui/ui_event_drag.h"

HX_REGISTER_COMPONENT(UIEventDrag);

void UIEventDrag::OnBeginDrag(hx::PointerEventData& eventData) {
    if (hx::ScrollRect* view = sr.get()) view->OnBeginDrag(eventData);
    if (onBeginDrag) onBeginDrag(gameObject(), &eventData, parameter);
}

void UIEventDrag::OnDrag(hx::PointerEventData& eventData) {
    if (hx::ScrollRect* view = sr.get()) view->OnDrag(eventData);
    if (onDrag) onDrag(gameObject(), &eventData, parameter);
}

void UIEventDrag::OnEndDrag(hx::PointerEventData& eventData) {
    if (hx::ScrollRect* view = sr.get()) view->OnEndDrag(eventData);
    if (onEndDrag) onEndDrag(gameObject(), &eventData, parameter);
}
