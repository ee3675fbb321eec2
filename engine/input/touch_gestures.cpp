/*
 * Turns one finger's press, moves and release into touch start, held, end and tap callbacks.
 * OnPointer follows the finger that started the touch and stores its position, and OnInputFrame
 * reports it once a frame. Both record what was last reported, so the release can tell whether a
 * final held report is due.
 */
#include "engine/input/touch_gestures.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace hx {

TouchGestures* TouchGestures::current() {
    Engine* engine = Engine::current();
    return engine ? &Install(*engine) : nullptr;
}

TouchGestures& TouchGestures::Install(Engine& engine) {
    if (TouchGestures* existing = engine.Service<TouchGestures>()) return *existing;
    TouchGestures* gestures = engine.SetService(std::make_shared<TouchGestures>());
    // Registration happens only when the service is made, so Input must already be installed by
    // then.
    if (Input* input = engine.Service<Input>()) input->AddPointerHandler(gestures, kPriority);
    return *gestures;
}

bool TouchGestures::OnPointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (touching_) return false;
            touching_ = true;
            gesture_ = Gesture{e.id, e.position, e.position, Time::realtimeSinceStartup()};
            reported_ = e.position;
            farthest_ = 0;
            onTouchStart.Invoke(gesture_);
            return true;
        case PointerEvent::Kind::Move:
            if (!touching_ || e.id != gesture_.pointerId) return false;
            gesture_.position = e.position;
            // The largest distance is kept, not the last: a finger that strays 40 pixels and
            // returns to its start is no tap.
            farthest_ = std::max(farthest_, glm::length(gesture_.delta()));
            return true;
        case PointerEvent::Kind::Up: {
            if (!touching_ || e.id != gesture_.pointerId) return false;
            gesture_.position = e.position;
            farthest_ = std::max(farthest_, glm::length(gesture_.delta()));
            // The last movement counts as a held update, so a swipe made within one frame is still measured.
            if (gesture_.position != reported_) {
                reported_ = gesture_.position;
                onTouchHeld.Invoke(gesture_);
            }
            touching_ = false;
            // Callbacks already see touching() as false, and the copy keeps both reports on this
            // touch even if one of them changes gesture_.
            const Gesture ended = gesture_;
            onTouchEnd.Invoke(ended);
            if (farthest_ <= tapMaxDistance && Time::realtimeSinceStartup() - ended.startTime <= tapMaxDuration)
                onTap.Invoke(ended);
            return true;
        }
    }
    return false;
}

void TouchGestures::OnInputFrame() {
    if (!touching_) return;
    reported_ = gesture_.position;
    onTouchHeld.Invoke(gesture_);
}

}  // namespace hx
