// ScrollRect: a scroll view. Dragging moves `content` (a child of the viewport) with the pointer; on release
// it glides on with the drag's velocity, slowing by decelerationRate per second. With Clamped movement the
// content cannot be dragged past its ends (nor glide past them); code that moves the content itself is never
// corrected. Its drag handlers may also be called by a forwarding component; each notification counts once.
#pragma once
#include <cstdint>

#include "engine/core/component_registry.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace hx {

class ScrollRect final : public ComponentOf<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    HX_COMPONENT_TYPE;
    enum class MovementType { Unrestricted = 0, Clamped = 1 };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of velocity left after one second

    const glm::vec2& velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool FirstSight(const PointerEventData& eventData, uint64_t& last) const;
    bool ViewPoint(glm::vec2 screen, glm::vec2& local) const;  // in the content's parent
    // How far the content at `position` (its local position) must move to stay within the ends.
    glm::vec2 ClampOffset(glm::vec2 position) const;
    void MoveContent(glm::vec2 position);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool havePrevious_ = false;
    uint64_t lastBegin_ = 0, lastDrag_ = 0, lastEnd_ = 0, lastInit_ = 0;
};

}  // namespace hx
