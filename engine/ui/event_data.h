// The records handed to UI event handlers: BaseEventData for selection, PointerEventData for the pointer
// (position, movement since the previous notification, where the press began, what it pressed or drags).
// Positions are screen pixels, origin bottom-left, y up.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace hx {

struct BaseEventData {
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
    Ref<GameObject> selectedObject;  // the selection when the event was sent
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement since the previous notification
    glm::vec2 pressPosition{0.0f};
    float clickTime = 0;  // real time of the latest click
    int clickCount = 0;

    Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer
    Ref<GameObject> pointerEnter;           // the innermost hovered object
    Ref<GameObject> pointerPress;           // the object that took the press, until release or drag
    Ref<GameObject> rawPointerPress;        // the raycast target that was pressed
    Ref<GameObject> pointerDrag;            // the object that receives drags of this press
    std::vector<Ref<GameObject>> hovered;   // every object that has received enter and not exit

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    // Changes with every notification the event system sends, so that a handler reached twice for one
    // notification (directly and by forwarding) can act once. 0 for records made outside the event system.
    uint64_t dispatchId = 0;
};

}  // namespace hx
