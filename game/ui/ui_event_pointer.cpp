/*
 * Turns pointer events into callbacks and separates clicks from long presses by one shared time
 * mark. Pressing sets the mark and may start a poll through Tick, which runs until the long press
 * fires or the press ends by release, exit, disabling or destruction.
 */
#include "ui/ui_event_pointer.h"

#include "engine/core/time.h"
#include "engine/ui/toggle.h"
#include "framework/tick.h"

HX_REGISTER_COMPONENT(UIEventPointer);

void UIEventPointerBase::PointerFields(hx::FieldVisitor& v) {
    v.Visit("longPressTimeMargin", longPressTimeMargin);
    v.Visit("toggle", toggle);
    v.Visit("autoCheckLongPress", autoCheckLongPress);
}

void UIEventPointerBase::OnPointerClick(hx::PointerEventData& eventData) {
    const float now = hx::Time::time();
    // With a margin of 1, a release after 0.4 clicks, while one after exactly 1 does not. Without
    // a long-press callback every click passes.
    if (onLongPreseeEvent && !(now - markPressTime < longPressTimeMargin)) return;  // a long press swallows the click
    Click(&eventData);
    markPressTime = now;
}

void UIEventPointerBase::OnPointerDown(hx::PointerEventData& eventData) {
    if (onDown) onDown(gameObject(), &eventData, parameter);
    if (onLongPreseeEvent) {
        markPressTime = hx::Time::time();
        if (autoCheckLongPress) StartPolling(eventData);
    }
}

void UIEventPointerBase::OnPointerUp(hx::PointerEventData& eventData) {
    StopPolling();
    if (onUp) onUp(gameObject(), &eventData, parameter);
}

void UIEventPointerBase::OnPointerEnter(hx::PointerEventData& eventData) {
    if (onEnter) onEnter(gameObject(), &eventData, parameter);
}

void UIEventPointerBase::OnPointerExit(hx::PointerEventData& eventData) {
    StopPolling();
    // Restarts the measurement, so a CheckLongPress call after leaving needs a full margin again
    // before it fires.
    markPressTime = hx::Time::time();
    // Leaving a long-press element counts as releasing it.
    if (onLongPreseeEvent && onUp) onUp(gameObject(), &eventData, parameter);
    if (onExit) onExit(gameObject(), &eventData, parameter);
}

void UIEventPointerBase::OnSelect(hx::BaseEventData& eventData) {
    if (onSelect) onSelect(&eventData, parameter);
}

void UIEventPointerBase::OnUpdateSelected(hx::BaseEventData& eventData) {
    if (onUpdateSelect) onUpdateSelect(&eventData, parameter);
}

void UIEventPointerBase::OnToggleValueChanged(bool isOn) {
    if (onToggleValueChanged) onToggleValueChanged(toggle.get(), isOn, parameter);
}

void UIEventPointerBase::CheckLongPress(hx::PointerEventData* eventData) {
    if (onLongPreseeEvent && hx::Time::time() - markPressTime > longPressTimeMargin)
        onLongPreseeEvent(gameObject(), eventData, parameter);
}

void UIEventPointerBase::StartPolling(const hx::PointerEventData& eventData) {
    // Copied, since Poll needs the data after this event call has ended. A new press during
    // polling replaces the copy without registering a second update.
    held_ = eventData;
    if (polling_) return;
    polling_ = true;
    Tick::AddUpdate(hx::Action<>(this, &UIEventPointerBase::Poll));
}

void UIEventPointerBase::StopPolling() {
    if (!polling_) return;
    polling_ = false;
    // Must name the same object and method as the registration in StartPolling, so that Tick can
    // find the entry to remove.
    Tick::RemoveUpdate(hx::Action<>(this, &UIEventPointerBase::Poll));
}

void UIEventPointerBase::Poll() {
    // Ends the poll when the callback was cleared or the component stopped being active during the
    // press.
    if (!onLongPreseeEvent || !isActiveAndEnabled()) {
        StopPolling();
        return;
    }
    if (hx::Time::time() - markPressTime > longPressTimeMargin) {
        StopPolling();  // one long press per press
        CheckLongPress(&held_);
    }
}

// Tick holds an action bound to this object, so it must be removed before the object goes away.
// The polling_ flag makes repeated stops harmless.
void UIEventPointerBase::OnDisable() { StopPolling(); }
void UIEventPointerBase::OnDestroy() { StopPolling(); }
