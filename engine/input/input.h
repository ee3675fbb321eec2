// Input: the window and the scripted input (scripted_input.h) feed pointer and key events here; pointer
// events go to handlers by priority until one claims the press (the UI event system sits above the virtual
// joystick and the touch gestures, so a press that starts on a control is not a swipe). Each pointer keeps
// the handler that claimed it until it is released, so two fingers may be held by two handlers.
// Keys are SDL key names ("W", "Escape").
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hx {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int id = 0;          // one pointer for mouse; finger ids for touch
    glm::vec2 position;  // pixels, origin bottom-left, y up
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // For Down: return true to take the press; its Move and Up then go only to this handler.
    virtual bool OnPointer(const PointerEvent& e) = 0;
    // Called once per frame in the input phase, after the events (held presses, timers).
    virtual void OnInputFrame() {}
};

class Input {
public:
    static constexpr const char* kRightButtonKey = "MouseRight";  // the mouse's right button, fed as a key

    static Input* current();  // the engine's
    // Higher priority sees a press first. UI: 100, virtual joystick: 50, touch gestures: 0.
    void AddPointerHandler(PointerHandler* handler, int priority);
    void RemovePointerHandler(PointerHandler* handler);
    void FeedPointer(const PointerEvent& e);
    void FeedKey(const std::string& key, bool down);
    void FeedText(const std::string& utf8);  // typed text for focused input fields

    // Keys: held, and pressed or released during this frame.
    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const { return pressed_.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return released_.count(key) > 0; }
    // "Horizontal": A/D and Left/Right and a controller's left stick; "Vertical": S/W and Down/Up and the
    // stick (up is +); -1 … 1. Other names read an analog axis as fed.
    float GetAxis(const std::string& axis) const;
    // An analog axis from a controller: "LeftX", "LeftY" (up is +), -1 … 1.
    void FeedAxis(const std::string& axis, float value);
    static constexpr float kStickDeadZone = 0.2f;

    using KeyListener = std::function<void(const std::string& key)>;
    int AddKeyDownListener(KeyListener listener);
    void RemoveKeyDownListener(int id);
    using TextListener = std::function<void(const std::string& utf8)>;
    int AddTextListener(TextListener listener);
    void RemoveTextListener(int id);

    bool pointerDown() const { return pointerDown_; }
    // A pointer or key held: handlers follow it every frame (held touches, the joystick, movement keys).
    bool anythingHeld() const { return !down_.empty() || !held_.empty(); }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    // Called by the engine at the start of each frame (before the events) and after them.
    void BeginFrame();
    void EndEvents();

private:
    struct HandlerEntry {
        PointerHandler* handler;
        int priority;
    };
    // Handlers may remove handlers (a destroyed component) while events are delivered: each call checks first.
    bool Registered(const PointerHandler* handler) const;
    PointerHandler* CaptureOf(int pointer) const;
    void ReleaseCapture(int pointer);

    std::vector<HandlerEntry> handlers_;
    std::vector<std::pair<int, PointerHandler*>> captures_;  // pointer id → the handler that took the press
    std::set<int> down_;                                     // pointers held now
    std::set<std::string> held_, pressed_, released_;
    std::map<std::string, float> axes_;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    std::vector<std::pair<int, TextListener>> textListeners_;
    int nextListener_ = 1;
    bool pointerDown_ = false;
    glm::vec2 pointerPosition_{0.0f};
};

}  // namespace hx
