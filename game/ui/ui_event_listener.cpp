/*
 * Attaches pointer and drag components to scene objects on request. The toggle and scroll view
 * overloads go through the object overloads first, then record the control on the component they
 * get back.
 */
#include "ui/ui_event_listener.h"

#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "ui/ui_event_drag.h"
#include "ui/ui_event_pointer.h"

namespace {
template <class C>
C* FindOrAdd(hx::GameObject& go) {
    C* c = go.GetComponent<C>();
    return c ? c : go.AddComponent<C>();
}
}  // namespace

UIEventPointer* UIEventListener::GetPointer(hx::GameObject* go, std::any p) {
    if (!go) return nullptr;
    UIEventPointer* c = FindOrAdd<UIEventPointer>(*go);
    // Overwritten on every call, so binding an object again without a parameter clears the earlier
    // one.
    c->parameter = std::move(p);
    return c;
}

UIEventPointer* UIEventListener::GetLongPointer(hx::GameObject* go, std::any p, float longMarginTime) {
    UIEventPointer* c = GetPointer(go, std::move(p));
    // The margin matters only while onLongPreseeEvent is set on the component.
    if (c) c->longPressTimeMargin = longMarginTime;
    return c;
}

UIEventPointer* UIEventListener::GetPointer(hx::Toggle* toggle, std::any p) {
    if (!toggle) return nullptr;
    UIEventPointer* c = GetPointer(toggle->gameObject(), std::move(p));
    // Stored because OnToggleValueChanged hands this toggle to the screen's callback.
    c->toggle = toggle;
    toggle->onValueChanged.AddListener(
        hx::Action<bool>(static_cast<UIEventPointerBase*>(c), &UIEventPointerBase::OnToggleValueChanged));
    return c;
}

UIEventDrag* UIEventListener::GetDrag(hx::GameObject* go, std::any p) {
    if (!go) return nullptr;
    UIEventDrag* c = FindOrAdd<UIEventDrag>(*go);
    c->parameter = std::move(p);
    return c;
}

UIEventDrag* UIEventListener::GetDrag(hx::ScrollRect* sr, std::any p) {
    if (!sr) return nullptr;
    UIEventDrag* c = GetDrag(sr->gameObject(), std::move(p));
    // Stays on the component: a later call of the object overload does not clear it, and drags
    // keep going to this view.
    c->sr = sr;
    return c;
}
