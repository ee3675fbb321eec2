// InputManager: turns the touch gestures into swipes and the virtual joystick into joystick events on the
// event bus. A touch fires at most one drag-direction code (0 … 5, the 60° sector of the swipe clockwise from
// screen-up): during the drag once it is longer than 70 pixels, else at release if longer than 10. In the
// scripted mode (the tutorial of level 1, and hint mode) only the code of the current scripted step passes.
// The keys W E D S A Q offer the codes 0 … 5 through the same path, so the same guards and filter apply.
// An accepted code goes to `onDirection` (the attempt's owner, the scene controller, listens there), then to
// the event bus as InputDragDirection for whatever else listens.
#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/input/callback_list.h"
#include "engine/input/touch_gestures.h"
#include "engine/input/virtual_joystick.h"
#include "framework/singleton.h"

namespace hx {
class Engine;
}

class InputManager final : public Singleton<InputManager> {
public:
    static constexpr float kDragFireDistance = 70.0f;     // pixels, while the finger is down
    static constexpr float kReleaseFireDistance = 10.0f;  // pixels, at release

    bool m_IsCanHandleInput = true;
    bool isCameraDrag = true;  // set at every touch end; nothing reads it
    bool isDrag = false;
    hx::Ref<hx::VirtualJoystick> joystick;
    hx::Ref<hx::GameObject> joystickGo;
    glm::vec3 endV3{0.0f};
    bool dragBo = false;
    int32_t direction = 0;
    float juli = 0;
    hx::CallbackList<int> onDirection;  // an accepted drag-direction code

    ~InputManager() override;

    void Init();
    void Clear();  // unsubscribes the gestures and the keys and removes the per-frame action

    void OnHandleInput(bool bo) { m_IsCanHandleInput = bo; }
    bool GetHandleInput() const { return m_IsCanHandleInput; }
    float GetAxis(const std::string& name) const;

    void OnSimpleTap(const hx::Gesture& gesture);
    void OnDragStart(const hx::Gesture& gesture);
    void OnDrag(const hx::Gesture& gesture);
    void OnDragEnd(const hx::Gesture& gesture);

    void onMoveStart();
    void onMove(glm::vec2 axis);
    void onMoveEnd();

    // A desktop key as a swipe: W E D S A Q are 0 … 5; anything else is ignored.
    void OnKeyDown(const std::string& key);
    static int32_t KeyDirection(const std::string& key);  // −1 for other keys
    // The code of a signed angle in degrees from screen-up (−180 … 180).
    static int32_t DirectionOf(float angle);

private:
    friend class Singleton<InputManager>;
    InputManager() = default;

    void OnUpdate();            // the per-frame action
    bool Guarded() const;       // input enabled and a main camera
    bool MoveGuarded() const;   // also: no move running, a level in play and assembled
    bool Locked() const;        // a level in play and assembled, but a run still moving
    bool lockRefused_ = false;  // this touch has been refused for the move lock
    void ControllerDirections();
    // A direction from a key or the controller (-1: none it could name): laid, or refused visibly.
    void OfferKeyDirection(int32_t code);
    int padChord_ = 0;  // D-pad buttons pressed since all were last up: up 1, down 2, left 4, right 8
    bool stickHeld_ = false;
    static constexpr float kStickPush = 0.6f, kStickRest = 0.3f;
    void SwipeMeasure(glm::vec2 displacement);
    void OfferDirection(int32_t code);
    static bool IsScriptedMode();

    hx::Engine* engine_ = nullptr;  // the engine whose gestures and keys are subscribed
    int keyListener_ = 0;
    float horizontal_ = 0, vertical_ = 0;
};
