// UIEventPointer: the pointer notifications of its object as callbacks (the object, the event data, the bound
// parameter). With a long-press callback, a click needs a release strictly within longPressTimeMargin seconds of
// game time, CheckLongPress fires only strictly after it (its owner calls it, or the scheduler each frame while
// pressed when autoCheckLongPress is set), and leaving counts as releasing. Drags are UIEventDrag's.
#pragma once
#include <any>

#include "engine/core/component_registry.h"
#include "engine/ui/event_handlers.h"
#include "ui/ui_event_listener.h"

// Everything but the click, shared by UIEventPointer and UIEventPointerT<T>.
class UIEventPointerBase : public hx::Component,
                           public hx::IPointerClickHandler,
                           public hx::IPointerDownHandler,
                           public hx::IPointerUpHandler,
                           public hx::IPointerEnterHandler,
                           public hx::IPointerExitHandler,
                           public hx::ISelectHandler,
                           public hx::IUpdateSelectedHandler {
public:
    std::any parameter;
    float longPressTimeMargin = 1.0f;
    hx::Ref<hx::Toggle> toggle;
    UIEventListener::VoidDelegate1 onDown, onEnter, onExit, onUp, onDrag, onEndDrag;
    UIEventListener::VoidDelegate2 onSelect, onUpdateSelect;
    UIEventListener::VoidDelegate3 onToggleValueChanged;
    UIEventListener::VoidDelegate1 onLongPreseeEvent;
    bool autoCheckLongPress = false;

    void OnPointerClick(hx::PointerEventData& eventData) override;
    void OnPointerDown(hx::PointerEventData& eventData) override;
    void OnPointerUp(hx::PointerEventData& eventData) override;
    void OnPointerEnter(hx::PointerEventData& eventData) override;
    void OnPointerExit(hx::PointerEventData& eventData) override;
    void OnSelect(hx::BaseEventData& eventData) override;
    void OnUpdateSelected(hx::BaseEventData& eventData) override;
    void OnToggleValueChanged(bool isOn);
    void CheckLongPress(hx::PointerEventData* eventData);

    float pressTime() const { return markPressTime; }

protected:
    virtual void Click(hx::PointerEventData* eventData) = 0;
    void PointerFields(hx::FieldVisitor& v);
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartPolling(const hx::PointerEventData& eventData);
    void StopPolling();
    void Poll();

    float markPressTime = 0;
    bool polling_ = false;
    hx::PointerEventData held_;  // the press being polled for a long press
};

class UIEventPointer final : public hx::ComponentOf<UIEventPointer, UIEventPointerBase> {
public:
    HX_COMPONENT_TYPE;
    UIEventListener::VoidDelegate1 onClick;
    void Fields(hx::FieldVisitor& v) override { PointerFields(v); }

protected:
    void Click(hx::PointerEventData* eventData) override {
        if (onClick) onClick(gameObject(), eventData, parameter);
    }
};
