/*
 * One stick state, driven either by a finger through OnPointer or by keys and controller through
 * OnInputFrame. held_ says the stick is in use and byKeys_ says by which source; whichever comes
 * first keeps it until it lets go. Both end in Release, so listeners get a move end for each move
 * start.
 */
#include "engine/input/virtual_joystick.h"

#include "engine/core/engine.h"

namespace hx {

HX_REGISTER_COMPONENT(VirtualJoystick);

// Only the settings are copied: the copy starts unheld, without listeners, and registers itself
// when enabled.
VirtualJoystick::VirtualJoystick(const VirtualJoystick& other)
    : ComponentOf<VirtualJoystick>(other),
      PointerHandler(),
      area(other.area),
      radius(other.radius),
      priority(other.priority),
      keys(other.keys) {}

VirtualJoystick::~VirtualJoystick() {
    // input_ is compared before it is used, since the Input it points to may be gone along with
    // its engine.
    if (input_ && Input::current() == input_) input_->RemovePointerHandler(this);
}

void VirtualJoystick::Fields(FieldVisitor& v) {
    v.Visit("area", area);
    v.Visit("radius", radius);
    v.Visit("priority", priority);
    v.Visit("keys", keys);
}

bool VirtualJoystick::Contains(glm::vec2 pixel) const {
    const Engine* engine = Engine::current();
    if (!engine) return false;
    const float w = static_cast<float>(engine->screenWidth()), h = static_cast<float>(engine->screenHeight());
    // The default area on a 1920 by 1080 screen spans x 0 to 1920 and y 0 to 540, edges included.
    const glm::vec2 min{area.x * w, area.y * h}, max{(area.x + area.z) * w, (area.y + area.w) * h};
    return pixel.x >= min.x && pixel.x <= max.x && pixel.y >= min.y && pixel.y <= max.y;
}

bool VirtualJoystick::OnPointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (held_ || !Contains(e.position)) return false;
            held_ = true;
            pointer_ = e.id;
            center_ = e.position;
            axis_ = glm::vec2(0.0f);
            onMoveStart.Invoke();
            return true;
        case PointerEvent::Kind::Move: {
            if (!held_ || e.id != pointer_) return false;
            glm::vec2 offset = radius > 0 ? (e.position - center_) / radius : glm::vec2(0.0f);
            // With radius 150, a finger 300 pixels to the right gives (2, 0), cut to (1, 0).
            if (const float len = glm::length(offset); len > 1.0f) offset /= len;
            axis_ = offset;
            onMove.Invoke(axis_);
            return true;
        }
        case PointerEvent::Kind::Up:
            if (!held_ || e.id != pointer_) return false;
            Release();
            return true;
    }
    return false;
}

void VirtualJoystick::OnInputFrame() {
    if (!keys || !input_ || (held_ && !byKeys_)) return;
    glm::vec2 axis(input_->GetAxis("Horizontal"), input_->GetAxis("Vertical"));
    // W and D together give (1, 1), scaled to about (0.71, 0.71), so diagonals are no faster.
    if (const float len = glm::length(axis); len > 1.0f) axis /= len;
    if (axis == glm::vec2(0.0f)) {
        if (byKeys_) Release();
        return;
    }
    if (!byKeys_) {
        byKeys_ = held_ = true;
        // Zeroed so that the first non-zero axis below counts as a change and is reported.
        axis_ = glm::vec2(0.0f);
        onMoveStart.Invoke();
    }
    if (axis != axis_) {
        axis_ = axis;
        onMove.Invoke(axis_);
    }
}

void VirtualJoystick::Release() {
    held_ = false;
    byKeys_ = false;
    axis_ = glm::vec2(0.0f);
    onMoveEnd.Invoke();
}

void VirtualJoystick::OnEnable() {
    input_ = Input::current();
    if (input_) input_->AddPointerHandler(this, priority);
}

void VirtualJoystick::OnDisable() {
    if (input_) input_->RemovePointerHandler(this);
    input_ = nullptr;
    if (held_) Release();
}

}  // namespace hx
