// UiFocus: the UI without a mouse. The arrow keys, Tab (Shift+Tab back), a controller's D-pad ("PadUp" …) and
// left stick move a focus between the controls that can be clicked now (shown, interactable, not covered:
// the topmost raycast target at a control's centre belongs to it); Return, Space or the controller's A
// ("PadA") click the focused one through the event system, as a press and release on its centre would. The
// first key focuses the control nearest the screen's centre; a focus whose control goes (another screen)
// moves to that screen's. The focus is drawn as a ring of a light and a dark line, plain on any picture, and
// only after a key: a pointer press hides it. Games switch it off, or leave it only Tab and Return, where
// the other keys mean something else.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace hx {

class GameObject;
class UiSystem;

class UiFocus {
public:
    explicit UiFocus(UiSystem& ui) : ui_(ui) {}

    static constexpr int kPointerId = -100;  // the presses it makes
    bool enabled = true;
    // Only Tab, Return and Space: where the arrow keys, the D-pad and the stick mean something else.
    bool tabOnly = false;

    GameObject* focused() const { return shown_ ? focused_.get() : nullptr; }
    void Focus(GameObject* go);  // shows the ring on go (null hides it)
    // A key pressed; true when the focus used it.
    bool OnKey(const std::string& key);
    void OnInputFrame();    // the stick; a focus that lost its control
    void OnPointerPress();  // a real pointer: the ring goes
    // The ring's quads, in screen pixels, after everything else.
    void AddRing(DrawList& list);

    struct Candidate {
        GameObject* go;
        glm::vec4 rect;  // screen pixels
    };
    std::vector<Candidate> Candidates();

private:
    void Move(glm::vec2 direction);
    void Step(int by);  // Tab order: rows from the top, left to right
    void Press();
    bool EnsureFocus();  // true when a control was focused already

    UiSystem& ui_;
    Ref<GameObject> focused_;
    bool shown_ = false;
    bool stickHeld_ = false;
    bool wasTabOnly_ = false;
};

}  // namespace hx
