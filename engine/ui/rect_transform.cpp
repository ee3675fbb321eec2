/*
 * Computes UI rectangles from the parent's rectangle and keeps local positions consistent with the
 * anchors. Once attached, the position lives in the Transform, and the anchored position is
 * derived from it by subtracting the anchor reference. The setters for anchors and pivot therefore
 * read it first, change their inputs and write it back. parentRect_ records which parent rectangle
 * the local position was computed against, so that SyncToParent can shift by the difference.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace hx {

HX_REGISTER_COMPONENT(RectTransform);

// The layout cache, generation and index start at their defaults in the copy. parentRect_ is
// carried over, so a first sync against a different rectangle shifts the position instead of
// merely adopting the rectangle.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      revision_(other.revision_),
      parentRect_(other.parentRect_),
      pendingAnchored_(other.pendingAnchored_) {}

void RectTransform::Fields(FieldVisitor& v) {
    v.Visit("anchorMin", anchorMin_);
    v.Visit("anchorMax", anchorMax_);
    v.Visit("pivot", pivot_);
    v.Visit("sizeDelta", sizeDelta_);
    // Nothing here tells whether the visitor changed a field, so the revision is bumped either
    // way.
    Touch();
    // anchoredPosition is derived from the local position; visiting it writes it back, which is a no-op
    // unless a loader changed it.
    if (transform()) {
        glm::vec2 a = anchoredPosition();
        v.Visit("anchoredPosition", a);
        SetAnchoredPosition(a);
    } else {
        glm::vec2 a = pendingAnchored_.value_or(glm::vec2(0.0f));
        const glm::vec2 before = a;
        v.Visit("anchoredPosition", a);
        // Stays empty when nothing was set, so that attaching does not overwrite the Transform's
        // own position with zero.
        if (a != before || pendingAnchored_) pendingAnchored_ = a;
    }
}

// The point that anchoredPosition is measured from. With a parent spanning -100 to 100 and anchors
// 0.25 and 0.75, lo is -50 and hi is 50; pivot 0.5 gives 0, pivot 0 gives -50.
glm::vec2 RectTransform::AnchorReference(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                         glm::vec2 pivot) {
    const glm::vec2 lo = parent.min + parent.size * anchorMin;
    const glm::vec2 hi = parent.min + parent.size * anchorMax;
    return lo + (hi - lo) * pivot;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    if (const Canvas* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
        canvas && canvas->isRootCanvas()) {
        const glm::vec2 size = canvas->size();
        return {-size * 0.5f, size};
    }
    // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 380. When both
    // anchors coincide, the size is sizeDelta alone.
    const glm::vec2 size = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

UiRect RectTransform::rect() const {
    if (!gameObject()) return {-pivot_ * sizeDelta_, sizeDelta_};
    return RectIn(ParentRectOf(*gameObject()));
}

// Together with rect() and ParentRectOf this climbs the hierarchy until it meets an object without
// a RectTransform or without a parent.
UiRect RectTransform::RectOf(const GameObject& go) {
    if (const auto* rt = go.GetComponent<RectTransform>()) return rt->rect();
    if (const auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const glm::vec2 size = canvas->size();
        return {-size * 0.5f, size};
    }
    return {};
}

UiRect RectTransform::ParentRectOf(const GameObject& go) {
    const Transform* parent = go.transform()->parent();
    if (!parent) {
        const glm::vec2 ref(Canvas::kReferenceWidth, Canvas::kReferenceHeight);
        return {-ref * 0.5f, ref};
    }
    return RectOf(*parent->gameObject());
}

// Prefers the remembered rectangle: between a parent's resize and the next sync, the local
// position still belongs to the old one. Needs an attached object.
UiRect RectTransform::KnownParentRect() const { return parentRect_ ? *parentRect_ : ParentRectOf(*gameObject()); }

glm::vec2 RectTransform::anchoredPosition() const {
    if (!transform()) return pendingAnchored_.value_or(glm::vec2(0.0f));
    if (pendingAnchored_) return *pendingAnchored_;
    const glm::vec3& local = transform()->localPosition();
    return glm::vec2(local) - AnchorReference(KnownParentRect(), anchorMin_, anchorMax_, pivot_);
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    if (!transform()) {
        pendingAnchored_ = p;
        return;
    }
    pendingAnchored_.reset();
    const UiRect parent = KnownParentRect();
    parentRect_ = parent;
    const glm::vec2 xy = AnchorReference(parent, anchorMin_, anchorMax_, pivot_) + p;
    const glm::vec3& local = transform()->localPosition();
    if (xy != glm::vec2(local)) transform()->SetLocalPosition({xy, local.z});
}

void RectTransform::SetAnchorMin(glm::vec2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Must be read before the anchors change, because it is derived from them. Moving both anchors
    // from 0.5 to 0 in a parent spanning -100 to 100 takes a local x of 10 to -90, while the
    // anchored x stays 10.
    const glm::vec2 keep = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Touch();
    SetAnchoredPosition(keep);
}

void RectTransform::SetPivot(glm::vec2 p) {
    const glm::vec2 keep = anchoredPosition();
    pivot_ = p;
    Touch();
    SetAnchoredPosition(keep);
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;  // the anchor reference does not depend on the size: the pivot stays put
    Touch();
}

void RectTransform::SetSize(glm::vec2 size) {
    // Solves the size formula of RectIn for sizeDelta; without an object the parent counts as
    // empty and sizeDelta becomes the size itself.
    const UiRect parent = gameObject() ? ParentRectOf(*gameObject()) : UiRect{};
    SetSizeDelta(size - parent.size * (anchorMax_ - anchorMin_));
}

void RectTransform::SyncToParent(const UiRect& parent) {
    if (pendingAnchored_) {
        parentRect_ = parent;
        SetAnchoredPosition(*pendingAnchored_);
        return;
    }
    if (!parentRect_) {
        parentRect_ = parent;
        return;
    }
    if (*parentRect_ == parent) return;
    // Shifting, rather than recomputing the position, preserves moves made directly on the
    // Transform since the last sync. With both anchors at 1, a centred parent growing from 200 to
    // 300 moves the reference from 100 to 150, a shift of 50.
    const glm::vec2 shift = AnchorReference(parent, anchorMin_, anchorMax_, pivot_) -
                            AnchorReference(*parentRect_, anchorMin_, anchorMax_, pivot_);
    parentRect_ = parent;
    if (shift != glm::vec2(0.0f)) transform()->Translate({shift, 0.0f});
}

}  // namespace hx
