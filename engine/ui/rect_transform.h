// RectTransform: the rectangle of a UI object, beside its Transform. Anchors are points of the parent's
// rectangle (normalised); sizeDelta is the size beyond the anchors' span; the pivot is the point of the own
// rectangle that the Transform's local position places. Local positions are canvas units, y up, relative to
// the parent's pivot. anchoredPosition is the pivot relative to the anchors, and it is what stays put when
// the parent's rectangle changes size (the layout moves the local position to keep it).
#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/frame_dirty.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace hx {

// An axis-aligned rectangle in an object's local units.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    HX_COMPONENT_TYPE;
    RectTransform() = default;
    RectTransform(const RectTransform& other);  // the layout inputs; a copy is laid out afresh
    void Fields(FieldVisitor& v) override;

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    // Changing anchors or the pivot keeps anchoredPosition.
    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 p);
    void SetSizeDelta(glm::vec2 s);
    // sizeDelta such that rect().size == size with the current anchors.
    void SetSize(glm::vec2 size);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // The own rectangle in local units, relative to the pivot.
    UiRect rect() const;
    // The rectangle of any object: a canvas covers the screen, a plain object is a point at its pivot, and an
    // object without a parent has the reference canvas as its parent.
    static UiRect RectOf(const GameObject& go);
    static UiRect ParentRectOf(const GameObject& go);

    // Bumped by every change of anchors, pivot or size.
    uint32_t revision() const { return revision_; }

private:
    friend class UiSystem;
    static glm::vec2 AnchorReference(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot);
    UiRect RectIn(const UiRect& parent) const;
    UiRect KnownParentRect() const;
    // The layout calls this with the parent's current rectangle: moves the local position so that
    // anchoredPosition survives a change of the parent's size.
    void SyncToParent(const UiRect& parent);
    void Touch() {
        ++revision_;
        MarkFrameDirty();
    }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    uint32_t revision_ = 1;

    // The parent rectangle the local position was last valid against.
    std::optional<UiRect> parentRect_;
    // An anchored position given before the component was attached to an object.
    std::optional<glm::vec2> pendingAnchored_;

    // Layout cache, owned by the UI system.
    struct Cache {
        uint64_t transformVersion = ~0ull;
        uint64_t parentKey = 0;
        uint64_t canvasKey = 0;
        uint32_t revision = 0;
        UiRect rect;
        glm::mat4 canvasMatrix{1.0f};
        uint64_t key = 0;  // changes whenever rect or matrix were recomputed
    } cache_;
    uint64_t layoutGeneration_ = 0;
    size_t layoutIndex_ = 0;
};

}  // namespace hx
