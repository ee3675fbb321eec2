// EventSystem: the UI's pointer handler (priority 100 on hx::Input). A press is claimed only when it lands on
// an active raycast target; the pressed element then gets down, up and click (a click needs the release over
// the same element), and the nearest drag handler gets begin drag, drag and end drag once the pointer has
// moved dragThreshold pixels. Hovering sends enter and exit (not while a drag is in progress); a press selects
// selectable controls, and the selection gets update-selected once a frame. Presses outside the UI are
// left to lower handlers (the touch gestures).
#pragma once
#include <map>

#include "engine/input/input.h"
#include "engine/ui/event_data.h"

namespace hx {

class UiSystem;

class EventSystem final : public PointerHandler {
public:
    static constexpr int kPriority = 100;
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    float dragThreshold = 10.0f;  // pixels

    bool OnPointer(const PointerEvent& e) override;
    void OnInputFrame() override;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // The pointer's record, or null when that pointer has not been seen.
    const PointerEventData* pointerData(int pointerId) const;
    bool isPressing(int pointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    template <class H, class F>
    void Send(GameObject* go, PointerEventData& data, F&& fn);
    void Press(PointerState& s, const Ref<GameObject>& hit);
    void DragStep(PointerState& s);
    void Release(PointerState& s, const Ref<GameObject>& hit);
    void UpdateHover(PointerState& s, GameObject* hit);
    void DeselectIfSelectionChanged(GameObject* hit);

    UiSystem& ui_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    uint64_t nextDispatch_ = 1;
};

}  // namespace hx
