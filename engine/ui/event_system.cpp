/*
 * Turns raw pointer events into handler notifications and keeps the current selection. OnPointer
 * updates the record of the pointer concerned, raycasts its position, and runs the press, drag or
 * release step together with a hover update. These steps pick their targets by walking up from the
 * hit object and send through Send, which stamps the shared dispatch counter. The record carries
 * state between events: Press fills in the press and drag targets, DragStep may take the press
 * away, and Release clears both.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_system.h"

namespace hx {

namespace ui_events {
void ReportHandlerFailure(const char* what) { Log::Error(std::string("UI event handler failed: ") + what); }
}  // namespace ui_events

template <class H, class F>
void EventSystem::Send(GameObject* go, PointerEventData& data, F&& fn) {
    // The counter does not move for a null target, so OnPointer can read an unchanged counter as
    // "nothing was sent".
    if (!go) return;
    data.dispatchId = nextDispatch_++;
    data.selectedObject = selected_;
    ui_events::Execute<H>(go, [&](H& h) { fn(h, data); });
}

// Looks up with find, so asking about an unseen pointer does not create a record for it.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::isPressing(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed;
}

bool EventSystem::OnPointer(const PointerEvent& e) {
    // The first event of an id creates its record. Map nodes do not move, so s and d survive a
    // handler that causes another id to be inserted.
    PointerState& s = pointers_[e.id];
    PointerEventData& d = s.data;
    d.pointerId = e.id;
    // Must run before position is overwritten. A press starts from zero: a touch last seen at (10,
    // 10) and landing at (300, 40) has not moved by (290, 30).
    d.delta = e.kind == PointerEvent::Kind::Down ? glm::vec2(0.0f) : e.position - d.position;
    d.position = e.position;
    // Handlers may destroy objects at once: anything kept across a notification is held by handle.
    const Ref<GameObject> hit(ui_.Raycast(e.position));
    d.pointerCurrentRaycast = hit;

    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (e.id != UiFocus::kPointerId) ui_.focus().OnPointerPress();
            // With no release target the click test cannot match, so the old press gets its up and
            // end-drag but no click.
            if (s.pressed) Release(s, nullptr);  // a press whose release never came
            DeselectIfSelectionChanged(hit.get());
            UpdateHover(s, hit.get());
            // Tested after deselection and hover, so a press on empty space still clears the
            // selection and sends exits.
            if (!hit) return false;
            Press(s, hit);
            return true;
        case PointerEvent::Kind::Move: {
            // If the counter is the same after DragStep, no handler ran and the first raycast
            // still holds; otherwise the scene is raycast again.
            const uint64_t before = nextDispatch_;
            if (s.pressed) DragStep(s);
            // Handlers may have changed what lies under the pointer.
            if (!d.dragging) UpdateHover(s, nextDispatch_ == before ? hit.get() : ui_.Raycast(e.position));
            return false;
        }
        case PointerEvent::Kind::Up: {
            const uint64_t before = nextDispatch_;
            if (s.pressed) Release(s, hit);
            // Release has cleared dragging, so hover catches up here with whatever the pointer
            // crossed during a drag.
            UpdateHover(s, nextDispatch_ == before ? hit.get() : ui_.Raycast(e.position));
            return false;
        }
    }
    return false;
}

void EventSystem::Press(PointerState& s, const Ref<GameObject>& hit) {
    PointerEventData& d = s.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.rawPointerPress = hit;
    s.pressed = true;

    // The press goes to the nearest down handler; without one, the nearest click handler is
    // remembered, so an element that handles only clicks can still be clicked.
    Ref<GameObject> pressed(ui_events::GetEventHandler<IPointerDownHandler>(hit.get()));
    if (pressed)
        Send<IPointerDownHandler>(pressed.get(), d, [](auto& h, auto& data) { h.OnPointerDown(data); });
    else
        pressed = ui_events::GetEventHandler<IPointerClickHandler>(hit.get());
    d.pointerPress = pressed;

    d.pointerDrag = ui_events::GetEventHandler<IDragHandler>(hit.get());
    if (GameObject* drag = d.pointerDrag.get())
        Send<IInitializePotentialDragHandler>(drag, d, [](auto& h, auto& data) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::DragStep(PointerState& s) {
    PointerEventData& d = s.data;
    if (!d.pointerDrag) return;
    // Distance is measured from the press point, not the last move: with a threshold of 10, a
    // press at (100, 100) starts dragging at (106, 108). A handler of the potential drag can clear
    // useDragThreshold to start on the next move; Press sets it again each time.
    if (!d.dragging && (!d.useDragThreshold || glm::length(d.position - d.pressPosition) >= dragThreshold)) {
        Send<IBeginDragHandler>(d.pointerDrag.get(), d, [](auto& h, auto& data) { h.OnBeginDrag(data); });
        // Set after the begin handlers, which therefore still see dragging as false; the same move
        // then goes on to send the first OnDrag.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // The drag takes over from a press on another element: that element is released without a click.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        Send<IPointerUpHandler>(d.pointerPress.get(), d, [](auto& h, auto& data) { h.OnPointerUp(data); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    Send<IDragHandler>(d.pointerDrag.get(), d, [](auto& h, auto& data) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& s, const Ref<GameObject>& hit) {
    PointerEventData& d = s.data;
    // Cleared first, so isPressing is already false inside the up, click and end-drag handlers.
    s.pressed = false;
    if (GameObject* pressed = d.pointerPress.get()) {
        Send<IPointerUpHandler>(pressed, d, [](auto& h, auto& data) { h.OnPointerUp(data); });
        // The up handler may have destroyed the pressed object, hence the second look at
        // pointerPress. Comparing click handlers rather than raw hits lets a press on a button's
        // icon and a release on its label count as one click.
        if (d.eligibleForClick && d.pointerPress &&
            ui_events::GetEventHandler<IPointerClickHandler>(hit.get()) == d.pointerPress.get()) {
            d.clickTime = Time::realtimeSinceStartup();
            ++d.clickCount;
            Send<IPointerClickHandler>(d.pointerPress.get(), d, [](auto& h, auto& data) { h.OnPointerClick(data); });
        }
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging && d.pointerDrag)
        Send<IEndDragHandler>(d.pointerDrag.get(), d, [](auto& h, auto& data) { h.OnEndDrag(data); });
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::UpdateHover(PointerState& s, GameObject* hit) {
    PointerEventData& d = s.data;
    // Same target as before, so the parent walk and the comparisons are skipped.
    if (hit && d.pointerEnter == hit && d.hovered.size() > 0) return;
    std::vector<Ref<GameObject>> chain;  // the new target and its parents
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    const auto inChain = [&](GameObject* go) {
        return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r == go; });
    };

    // Exits, innermost first, for everything no longer under the pointer.
    std::vector<Ref<GameObject>> kept;
    // Moving from child B to child C of A sends an exit to B, keeps A without any notification,
    // then enters C. Objects destroyed meanwhile drop out of the list silently.
    for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it) {
        GameObject* go = it->get();
        if (!go) continue;
        if (inChain(go)) {
            // The list is walked backwards, so inserting at the front preserves its order.
            kept.insert(kept.begin(), *it);
            continue;
        }
        Send<IPointerExitHandler>(go, d, [](auto& h, auto& data) { h.OnPointerExit(data); });
    }
    d.hovered = std::move(kept);
    d.pointerEnter = hit;
    // Enters, innermost first.
    for (const Ref<GameObject>& ref : chain) {
        GameObject* go = ref.get();
        if (!go) continue;
        const bool known =
            std::any_of(d.hovered.begin(), d.hovered.end(), [&](const Ref<GameObject>& r) { return r == go; });
        if (known) continue;
        // Recorded before sending, and whether or not the object has an enter handler, so the
        // handler finds itself in hovered.
        d.hovered.emplace_back(go);
        Send<IPointerEnterHandler>(go, d, [](auto& h, auto& data) { h.OnPointerEnter(data); });
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* hit) {
    // Pressing a child of the selected object resolves to that same object and keeps the
    // selection. Nothing is selected here; that is left to whoever calls SetSelectedGameObject.
    GameObject* handler = ui_events::GetEventHandler<ISelectHandler>(hit);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_ == go) return;
    BaseEventData data;
    if (GameObject* old = selected_.get()) {
        // Emptied before the call, so OnDeselect handlers see no current selection and a nested
        // request to clear it returns at once.
        selected_ = nullptr;
        ui_events::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    }
    selected_ = go;
    data.selectedObject = selected_;
    if (go) ui_events::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::OnInputFrame() {
    ui_.focus().OnInputFrame();
    GameObject* go = selected_.get();
    if (!go) return;
    // An object hidden while selected loses the selection. Execute passes over inactive objects,
    // so no OnDeselect reaches it.
    if (!go->activeInHierarchy()) {
        SetSelectedGameObject(nullptr);
        return;
    }
    BaseEventData data;
    data.selectedObject = selected_;
    ui_events::Execute<IUpdateSelectedHandler>(go, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
}

}  // namespace hx
