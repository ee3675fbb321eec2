// VirtualJoystick: an on-screen stick. A press inside its screen area (the lower half by default) is taken
// from the touch gestures (priority 50, below the UI); the stick's centre is where the finger went down, and
// its axis is the finger's offset divided by the radius, at most 1 long. It reports move start, move (the axis,
// on every movement of the finger) and move end; disabling it while held ends the move. With `keys` set, held
// W A S D or arrow keys and a controller's left stick (Input's "Horizontal" and "Vertical") move the same
// stick while no finger holds it: W is stick up, D stick right.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component_registry.h"
#include "engine/input/callback_list.h"
#include "engine/input/input.h"

namespace hx {

class VirtualJoystick final : public ComponentOf<VirtualJoystick>, public PointerHandler {
public:
    HX_COMPONENT_TYPE;
    static constexpr int kPriority = 50;

    VirtualJoystick() = default;
    VirtualJoystick(const VirtualJoystick& other);
    ~VirtualJoystick() override;
    void Fields(FieldVisitor& v) override;

    glm::vec4 area{0.0f, 0.0f, 1.0f, 0.5f};  // normalised screen rectangle (x, y, width, height), from bottom-left
    float radius = 150.0f;                   // pixels of finger travel for a full deflection
    int priority = kPriority;
    bool keys = false;

    CallbackList<> onMoveStart;
    CallbackList<glm::vec2> onMove;
    CallbackList<> onMoveEnd;

    bool isMoving() const { return held_; }
    bool heldByFinger() const { return held_ && !byKeys_; }
    glm::vec2 axis() const { return axis_; }
    glm::vec2 center() const { return center_; }                         // pixels
    glm::vec2 knobPosition() const { return center_ + axis_ * radius; }  // pixels
    bool Contains(glm::vec2 pixel) const;                                // inside the area on the engine's screen

    bool OnPointer(const PointerEvent& e) override;
    void OnInputFrame() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Release();

    Input* input_ = nullptr;
    bool held_ = false;
    bool byKeys_ = false;  // held by the keys or the controller, not a finger
    int pointer_ = 0;
    glm::vec2 center_{0.0f};
    glm::vec2 axis_{0.0f};
};

}  // namespace hx
