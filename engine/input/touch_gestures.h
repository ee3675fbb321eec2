// TouchGestures: the one-finger gestures of the play field. It sits below the UI and the virtual joystick
// (priority 0), so it sees only presses no control has taken, and reports touch start, touch held (every
// frame while the finger is down, and once more with the final position if the finger moved in the frame it
// lifted), touch end, and a tap (a short press that stayed put, after its touch end). Positions are pixels,
// origin bottom-left, y up. One finger at a time: a second finger is left to the other handlers.
#pragma once
#include <glm/glm.hpp>

#include "engine/input/callback_list.h"
#include "engine/input/input.h"

namespace hx {

class Engine;

struct Gesture {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // now
    glm::vec2 startPosition{0.0f};  // where the finger went down
    float startTime = 0;            // real time of the press
    glm::vec2 delta() const { return position - startPosition; }
};

class TouchGestures final : public PointerHandler {
public:
    static constexpr int kPriority = 0;

    // The engine's recogniser; made and registered with the engine's input on first use. Null without an engine.
    static TouchGestures* current();
    static TouchGestures& Install(Engine& engine);

    CallbackList<const Gesture&> onTap;
    CallbackList<const Gesture&> onTouchStart;
    CallbackList<const Gesture&> onTouchHeld;
    CallbackList<const Gesture&> onTouchEnd;

    // A tap is released within tapMaxDuration seconds and never strays more than tapMaxDistance pixels.
    float tapMaxDistance = 10.0f;
    float tapMaxDuration = 0.3f;

    bool touching() const { return touching_; }
    const Gesture& gesture() const { return gesture_; }  // the current (or last) touch

    bool OnPointer(const PointerEvent& e) override;
    void OnInputFrame() override;

private:
    bool touching_ = false;
    Gesture gesture_;
    glm::vec2 reported_{0.0f};  // position of the last held report
    float farthest_ = 0;        // largest distance from the start so far
};

}  // namespace hx
