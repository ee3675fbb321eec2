// Toggle: a selectable on/off control. A click flips isOn; every change of the value is reported to
// onValueChanged. The graphic (a check mark) is drawn only while the toggle is on.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hx {

class Toggle final : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    HX_COMPONENT_TYPE;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Reports the change unless `notify` is false; setting the current value reports nothing.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace hx
