// EventSystem: the UI's pointer handler (priority 100 on hx::Input). It claims a press only when it lands on an
// active raycast target, so other presses reach the touch gestures. Down, up and click (release over the same
// element) go to the pressed element, drags (past dragThreshold) to the nearest drag handler, enter and exit to
// what is hovered (not during a drag), update-selected once a frame to the selection.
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
