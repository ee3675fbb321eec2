// JoystickView: shows the on-screen stick while a finger holds it: `ring` (a centred child of `canvas`) at the
// press, and `knob` (a child of the ring) where the stick points. Hidden otherwise, and while keys or a
// controller drive the stick.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/input/virtual_joystick.h"
#include "engine/ui/rect_transform.h"

class JoystickView final : public hx::ComponentOf<JoystickView> {
public:
    HX_COMPONENT_TYPE;
    void Fields(hx::FieldVisitor& v) override;

    hx::Ref<hx::RectTransform> ring;
    hx::Ref<hx::RectTransform> knob;
    hx::Ref<hx::RectTransform> canvas;

protected:
    void LateUpdate() override;
};
