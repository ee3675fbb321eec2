// Slider: a value between minValue and maxValue (0 to 1 unless set) shown by stretching fillRect across its
// parent and placing handleRect; pressing or dragging on the slider sets the value from the pointer.
#pragma once
#include "engine/core/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hx {

class Slider final : public ComponentOf<Slider, Selectable>,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    HX_COMPONENT_TYPE;
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); a change is reported unless `notify` is false.
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);
    float value_ = 0.0f;
};

}  // namespace hx
