#include "combat/joystick_view.h"

#include "engine/core/engine.h"
#include "puzzle/camera_manager.h"

HX_REGISTER_COMPONENT(JoystickView);

void JoystickView::Fields(hx::FieldVisitor& v) {
    v.Visit("ring", ring);
    v.Visit("knob", knob);
    v.Visit("canvas", canvas);
    v.Visit("travel", travel);
}

void JoystickView::LateUpdate() {
    hx::VirtualJoystick* stick = GetComponent<hx::VirtualJoystick>();
    const hx::Engine* engine = hx::Engine::current();
    if (!ring || !canvas || !stick || !engine) return;
    const int w = engine->screenWidth(), h = engine->screenHeight();
    const glm::vec2 size = canvas->rect().size;
    // The finger's full travel is the knob's, in pixels at this canvas scale: the knob stays under the
    // finger and inside the ring at every window size.
    if (size.x > 0) stick->radius = travel * static_cast<float>(w) / size.x;
    const bool shown = stick->isMoving() && stick->heldByFinger();
    if (ring->gameObject()->activeSelf() != shown) ring->gameObject()->SetActive(shown);
    if (!shown) return;
    ring->SetAnchoredPosition(CameraManager::ScreenToCanvas(stick->center(), w, h, size));
    if (knob) knob->SetAnchoredPosition(stick->axis() * travel);
}
