/*
 * Moves a content rectangle with pointer drags and lets it glide on afterwards. OnBeginDrag
 * records where pointer and content started, and OnDrag places the content from those two points.
 * LateUpdate measures a velocity from the content's movement while dragging and spends it once the
 * drag is over. Positions are in the space of the content's parent, and ClampOffset supplies the
 * correction for both drag and glide.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/ui_system.h"

namespace hx {

HX_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Fields(FieldVisitor& v) {
    v.Visit("content", content);
    v.Visit("horizontal", horizontal);
    v.Visit("vertical", vertical);
    v.Visit("movementType", movementType);
    v.Visit("inertia", inertia);
    v.Visit("decelerationRate", decelerationRate);
}

// Filters out a notification that arrives twice, directly and through a forwarder. Each handler
// passes its own `last`, so one kind of event cannot mask another with the same id. An id of 0 is
// accepted every time and not remembered.
bool ScrollRect::FirstSight(const PointerEventData& eventData, uint64_t& last) const {
    if (eventData.dispatchId == 0) return true;
    if (eventData.dispatchId == last) return false;
    last = eventData.dispatchId;
    return true;
}

bool ScrollRect::ViewPoint(glm::vec2 screen, glm::vec2& local) const {
    const RectTransform* c = content.get();
    const Transform* parent = c ? c->transform()->parent() : nullptr;
    UiSystem* ui = UiSystem::current();
    return parent && ui && ui->ScreenToLocal(*parent->gameObject(), screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (FirstSight(eventData, lastInit_)) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // FirstSight stands first so that the id is recorded even when a later condition refuses the
    // drag.
    if (!FirstSight(eventData, lastBegin_) || !isActiveAndEnabled() || !content) return;
    // From the press, not from where the drag threshold was passed, so the content stays under the finger.
    glm::vec2 local;
    if (!ViewPoint(eventData.pressPosition, local)) return;
    pointerStart_ = local;
    contentStart_ = glm::vec2(content->transform()->localPosition());
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!FirstSight(eventData, lastDrag_) || !dragging_ || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!ViewPoint(eventData.position, local)) return;
    // Measured from the start of the drag, not summed from event to event. A pointer that
    // overshoots a clamped end by 50 units must come back those 50 before the content moves again.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    const glm::vec2 current(content->transform()->localPosition());
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (movementType == MovementType::Clamped) position += ClampOffset(position);
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (!FirstSight(eventData, lastEnd_)) return;
    dragging_ = false;
}

// Forgetting the previous position keeps movement made while disabled from being measured as
// velocity later.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
    havePrevious_ = false;
}

// Take a view from -100 to 100 and content 500 wide with pivot 0.5 at unit scale. At position 200
// its left edge is at -50, leaving a gap, so the offset is -50; at -200 its right edge is at 50
// and the offset is +50. A disabled axis gets no correction.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 position) const {
    const RectTransform* c = content.get();
    const Transform* parent = c ? c->transform()->parent() : nullptr;
    if (!parent) return glm::vec2(0.0f);
    const UiRect view = RectTransform::RectOf(*parent->gameObject());
    const UiRect own = c->rect();
    const glm::vec2 scale(c->transform()->localScale());
    glm::vec2 min = position + own.min * scale;
    const glm::vec2 size = own.size * glm::abs(scale);
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float lo = min[axis], extent = size[axis];
        // Content smaller than the view is treated as filling it, placed by its pivot.
        if (extent < view.size[axis]) {
            // Content 100 high with pivot y 1 in a view of 200 is extended 100 downwards, so it
            // rests at the top.
            lo -= (view.size[axis] - extent) * c->pivot()[axis];
            extent = view.size[axis];
        }
        const float minOffset = view.min[axis] - lo;
        const float maxOffset = view.max()[axis] - (lo + extent);
        // The extent is at least the view's by now, so at most one end can show a gap. The
        // tolerance ignores rounding noise.
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::MoveContent(glm::vec2 position) {
    Transform* t = content->transform();
    const glm::vec3& local = t->localPosition();
    if (position != glm::vec2(local)) t->SetLocalPosition({position, local.z});
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 position(c->transform()->localPosition());
    if (dragging_) {
        if (inertia && dt > 0 && havePrevious_) {
            const glm::vec2 measured = (position - previousPosition_) / dt;
            // Closes part of the gap to the measured velocity: 20% in a frame of 0.02 s, all of it
            // from 0.1 s on. Holding still before the release thus lets the velocity fade.
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        }
    } else if (velocity_ != glm::vec2(0.0f) && dt > 0) {
        if (!inertia) {
            velocity_ = glm::vec2(0.0f);
        } else {
            // The power makes the decay independent of the frame rate: two half-second steps slow
            // as much as one full second.
            velocity_ *= std::pow(decelerationRate, dt);
            // Decay alone only approaches zero, so anything under one unit per second is stopped.
            for (int axis = 0; axis < 2; ++axis)
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            if (!horizontal) velocity_.x = 0;
            if (!vertical) velocity_.y = 0;
            position += velocity_ * dt;
            if (movementType == MovementType::Clamped) {
                const glm::vec2 offset = ClampOffset(position);
                position += offset;
                // Only the axis that hit an end loses its velocity; the other glides on.
                for (int axis = 0; axis < 2; ++axis)
                    if (offset[axis] != 0.0f) velocity_[axis] = 0.0f;
            }
            MoveContent(position);
        }
    }
    // Recorded outside drags too, so the first frame of a drag is measured against the frame
    // before it.
    previousPosition_ = position;
    havePrevious_ = true;
}

}  // namespace hx
