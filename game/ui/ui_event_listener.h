// UIEventListener: the factory through which screens make a scene object interactive. It finds or adds the
// object's UIEventPointer (clicks, presses, hover, selection, toggles, long press) or UIEventDrag (drags,
// optionally forwarded to a scroll view), sets the parameter that its callbacks receive, and returns it; the
// screen then assigns its handler to a callback field. Repeated calls for one object reuse one component.
#pragma once
#include <any>

#include "engine/core/action.h"
#include "engine/ui/event_data.h"

namespace hx {
class GameObject;
class Toggle;
class ScrollRect;
}  // namespace hx

class UIEventPointer;
class UIEventDrag;
template <class T>
class UIEventPointerT;

class UIEventListener {
public:
    UIEventListener() = delete;

    // (scene object of the control, pointer event data, the parameter chosen when it was bound)
    using VoidDelegate1 = hx::Action<hx::GameObject*, hx::PointerEventData*, const std::any&>;
    // (event data, parameter): selection
    using VoidDelegate2 = hx::Action<hx::BaseEventData*, const std::any&>;
    // (toggle, isOn, parameter): toggle value changed
    using VoidDelegate3 = hx::Action<hx::Toggle*, bool, const std::any&>;
    // (scene object, pointer event data, typed parameter): the typed click
    template <class T>
    using VoidDelegate4 = hx::Action<hx::GameObject*, hx::PointerEventData*, T>;

    // Null for a null object, toggle or scroll view; nothing is added then.
    static UIEventPointer* GetPointer(hx::GameObject* go, std::any p = {});
    static UIEventPointer* GetLongPointer(hx::GameObject* go, std::any p, float longMarginTime);
    // Also subscribes the component to the toggle's value changes (once more with every call).
    static UIEventPointer* GetPointer(hx::Toggle* toggle, std::any p = {});
    static UIEventDrag* GetDrag(hx::GameObject* go, std::any p = {});
    static UIEventDrag* GetDrag(hx::ScrollRect* sr, std::any p = {});
    // Defined in ui_event_pointer_t.h.
    template <class T>
    static UIEventPointerT<T>* GetPointerT(hx::GameObject* go);
    // Stores t as the component's paramT, which its click passes.
    template <class T>
    static UIEventPointerT<T>* GetPointerT(hx::GameObject* go, T t);
};
