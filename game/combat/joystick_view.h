// JoystickView: shows the on-screen stick while a finger holds it: `ring` (a centred child of `canvas`) at the
// press, and `knob` (a child of the ring) where the stick points, at most `travel` canvas units from the
// ring's centre; the stick's radius follows, so the knob stays under the finger. Hidden otherwise, and while
// keys or a controller drive the stick.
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
    float travel = 100;  // canvas units

protected:
    void LateUpdate() override;
};
