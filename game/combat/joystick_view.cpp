/*
 * Mirrors the virtual joystick onto the canvas in LateUpdate, converting its screen positions to
 * canvas coordinates.
 */
#include "combat/joystick_view.h"

#include "engine/core/engine.h"
#include "puzzle/camera_manager.h"

HX_REGISTER_COMPONENT(JoystickView);

void JoystickView::Fields(hx::FieldVisitor& v) {
    v.Visit("ring", ring);
    v.Visit("knob", knob);
    v.Visit("canvas", canvas);
}

void JoystickView::LateUpdate() {
    const hx::VirtualJoystick* stick = GetComponent<hx::VirtualJoystick>();
    const hx::Engine* engine = hx::Engine::current();
    if (!ring || !canvas || !stick || !engine) return;
    const bool shown = stick->isMoving() && stick->heldByFinger();
    // Compared first so that SetActive runs only when the visibility changes.
    if (ring->gameObject()->activeSelf() != shown) ring->gameObject()->SetActive(shown);
    if (!shown) return;
    const int w = engine->screenWidth(), h = engine->screenHeight();
    const glm::vec2 size = canvas->rect().size;
    const glm::vec2 centre = CameraManager::ScreenToCanvas(stick->center(), w, h, size);
    ring->SetAnchoredPosition(centre);
    // The knob is a child of the ring, so it takes an offset: a ring at (100, 50) and a stick at
    // (130, 50) give (30, 0).
    if (knob) knob->SetAnchoredPosition(CameraManager::ScreenToCanvas(stick->knobPosition(), w, h, size) - centre);
}
