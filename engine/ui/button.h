// Button: a selectable control whose click (press and release on it) invokes onClick.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hx {

class Button final : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    HX_COMPONENT_TYPE;
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override { SelectableFields(v); }
};

}  // namespace hx
