// UIEventDrag: reports the drags of its scene object as callbacks (the object, the event data, the bound
// parameter). When bound to a scroll view (sr), each notification is first handed to the scroll view, so the
// view moves its content while the callbacks still hear of the drag.
#pragma once
#include <any>

#include "engine/core/component_registry.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_rect.h"
#include "ui/ui_event_listener.h"

class UIEventDrag final : public hx::ComponentOf<UIEventDrag>,
                          public hx::IBeginDragHandler,
                          public hx::IDragHandler,
                          public hx::IEndDragHandler {
public:
    HX_COMPONENT_TYPE;
    std::any parameter;
    UIEventListener::VoidDelegate1 onBeginDrag, onDrag, onEndDrag;
    UIEventListener::VoidDelegate3 onToggleValueChanged;  // never called: drags have no toggle
    hx::Ref<hx::ScrollRect> sr;

    void OnBeginDrag(hx::PointerEventData& eventData) override;
    void OnDrag(hx::PointerEventData& eventData) override;
    void OnEndDrag(hx::PointerEventData& eventData) override;
    void Fields(hx::FieldVisitor& v) override { v.Visit("sr", sr); }
};
