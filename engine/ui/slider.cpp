/*
 * Holds a value within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer input becomes a fraction of the area, then a value in SetValue, which limits it,
 * refreshes the visuals and notifies. UpdateVisuals goes the other way, from value to fraction to
 * anchors.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace hx {

HX_REGISTER_COMPONENT(Slider);

void Slider::Fields(FieldVisitor& v) {
    SelectableFields(v);
    v.Visit("fillRect", fillRect);
    v.Visit("handleRect", handleRect);
    v.Visit("direction", direction);
    v.Visit("minValue", minValue);
    v.Visit("maxValue", maxValue);
    v.Visit("wholeNumbers", wholeNumbers);
    v.Visit("value", value_);
    // Brings the visited value into range without notifying. The separate UpdateVisuals is needed
    // because SetValue returns early on an equal value, even if the range or direction changed.
    SetValue(value_, false);
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetValue(float value, bool notify) {
    // std::clamp requires ordered bounds, and minValue may be the larger one. A NaN or infinite
    // input falls back to the lower bound.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. Swapped bounds work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // For RightToLeft at t = 0.3 the fill spans anchors 0.7 to 1 and the handle sits at 0.7.
        // Across the axis both keep 0 to 1.
        if (reversed)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The area the fill (or handle) moves in is its parent; without one, the slider itself.
    const RectTransform* part = fillRect ? fillRect.get() : handleRect.get();
    const Transform* areaTransform = part && part->transform()->parent() ? part->transform()->parent() : transform();
    UiSystem* ui = UiSystem::current();
    glm::vec2 local;
    if (!ui || !ui->ScreenToLocal(*areaTransform->gameObject(), eventData.position, local)) return;
    const UiRect area = RectTransform::RectOf(*areaTransform->gameObject());
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (area.size[axis] <= 0) return;
    // With an area from -100 to 100, a local 50 gives 0.75, or 0.25 when reversed. Points outside
    // the area are clamped by SetNormalizedValue.
    float t = (local[axis] - area.min[axis]) / area.size[axis];
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData);
}

// The press itself already sets the value, so a drag should follow without a threshold to cross.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData);
}

}  // namespace hx
