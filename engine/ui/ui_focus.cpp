/*
 * Keeps one focused control for keys and the stick, presses it through the event system and draws
 * the ring round it. Moves and checks ask Candidates afresh, which lays the UI out and raycasts,
 * so no list of controls outlives a call. OnKey and OnInputFrame note whether the ring is shown,
 * let EnsureFocus settle on a control that still qualifies, and move or press only if the ring was
 * showing on that control already. AddRing reads the latest layout without refreshing it.
 */
#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_dirty.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace hx {
namespace {

// A push counts above 0.6 and the next one only after the stick has dropped below 0.3, so a stick
// trembling around 0.6 moves the focus once.
constexpr float kStickPush = 0.6f, kStickRest = 0.3f;
constexpr float kRingGap = 4.0f, kRingLine = 3.0f;  // pixels
const glm::vec4 kRingLight{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRingDark{0.1f, 0.11f, 0.16f, 1.0f};

glm::vec2 Centre(const glm::vec4& r) { return {r.x + r.z / 2, r.y + r.w / 2}; }

glm::vec2 DirectionOf(const std::string& key) {
    if (key == "Up" || key == "PadUp") return {0, 1};
    if (key == "Down" || key == "PadDown") return {0, -1};
    if (key == "Left" || key == "PadLeft") return {-1, 0};
    if (key == "Right" || key == "PadRight") return {1, 0};
    return {0, 0};
}

// Four bars around r, `gap` pixels out, `line` thick.
void Frame(DrawList& list, const glm::vec4& r, float gap, float line, const glm::vec4& colour) {
    const glm::vec2 lo(r.x - gap - line, r.y - gap - line), hi(r.x + r.z + gap + line, r.y + r.w + gap + line);
    const auto bar = [&](glm::vec2 a, glm::vec2 b) {
        DrawQuad q;
        q.corners[0] = a;
        q.corners[1] = {b.x, a.y};
        q.corners[2] = b;
        q.corners[3] = {a.x, b.y};
        q.color = colour;
        list.quads.push_back(std::move(q));
    };
    bar(lo, {hi.x, lo.y + line});
    bar({lo.x, hi.y - line}, hi);
    bar({lo.x, lo.y + line}, {lo.x + line, hi.y - line});
    bar({hi.x - line, lo.y + line}, {hi.x, hi.y - line});
}

}  // namespace

std::vector<UiFocus::Candidate> UiFocus::Candidates() {
    std::vector<Candidate> out;
    ui_.Layout();
    for (const UiElement& e : ui_.elements()) {
        if (e.clipped || !ui_events::HasHandler<IPointerClickHandler>(*e.go)) continue;
        if (const auto* s = e.go->GetComponent<Selectable>(); s && !s->IsInteractable()) continue;
        const glm::vec2 a = e.ToScreen(e.rect.min), b = e.ToScreen(e.rect.max());
        glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        // Trimmed to the mask, so that the raycast below and Press both use the centre of the
        // visible part. The whole control's centre could be scrolled out of sight.
        if (e.clip.z > 0) {
            lo = glm::max(lo, glm::vec2(e.clip.x, e.clip.y));
            hi = glm::min(hi, glm::vec2(e.clip.x + e.clip.z, e.clip.y + e.clip.w));
        }
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        const glm::vec4 rect(lo, hi - lo);
        // Covered by a dialog or off the screen: what a press at its centre reaches is something else.
        if (ui_events::GetEventHandler<IPointerClickHandler>(ui_.Raycast(Centre(rect))) != e.go) continue;
        out.push_back({e.go, rect});
    }
    return out;
}

// Null forgets the control as well as hiding the ring, while OnPointerPress only hides it, so the
// next key can show the same control again. An unchanged focus returns early and costs no redraw.
void UiFocus::Focus(GameObject* go) {
    if (focused_.get() == go && shown_ == (go != nullptr)) return;
    focused_ = go;
    shown_ = go != nullptr;
    MarkFrameDirty();
}

// Returns true if the remembered control still qualifies, even when its ring was hidden until now;
// callers therefore read shown_ beforehand. False means the focus went to another control, or to
// none if there are no candidates.
bool UiFocus::EnsureFocus() {
    const std::vector<Candidate> all = Candidates();
    for (const Candidate& c : all)
        if (c.go == focused_.get()) {
            if (!shown_) Focus(c.go);
            return true;
        }
    // The control nearest the screen's centre: a screen's main one.
    const glm::vec2 mid(static_cast<float>(ui_.screenSize().x) / 2, static_cast<float>(ui_.screenSize().y) / 2);
    const Candidate* best = nullptr;
    for (const Candidate& c : all)
        if (!best || glm::distance(Centre(c.rect), mid) < glm::distance(Centre(best->rect), mid)) best = &c;
    Focus(best ? best->go : nullptr);
    return false;
}

bool UiFocus::OnKey(const std::string& key) {
    if (!enabled || ui_.WantsKeyboard()) return false;
    const glm::vec2 direction = DirectionOf(key);
    const bool tab = key == "Tab";
    const bool press = key == "Return" || key == "Space" || key == "Keypad Enter" || (key == "PadA" && !tabOnly);
    if ((direction == glm::vec2(0.0f) || tabOnly) && !tab && !press) return false;
    if (tabOnly && press && !shown_) return false;  // Return means nothing until Tab has shown the focus
    // A key while the ring is hidden only shows it.
    const bool wasShown = shown_;
    // wasShown has to be read before this call, because EnsureFocus itself turns the ring on.
    const bool had = EnsureFocus() && wasShown;
    if (!focused_) return false;
    if (press) {
        if (had) Press();  // a first press only shows where the focus is
    } else if (had && tab) {
        const Input* input = Input::current();
        Step(input && (input->GetKey("Left Shift") || input->GetKey("Right Shift")) ? -1 : 1);
    } else if (had) {
        Move(direction);
    }
    return true;
}

// The lowest score wins: the distance ahead plus twice the distance sideways. Going right, a
// control 100 ahead and level scores 100, one 80 ahead and 30 above scores 80 + 60 = 140, so the
// level one is taken. Controls at most one pixel ahead are not considered, and with none left the
// focus stays.
void UiFocus::Move(glm::vec2 direction) {
    const std::vector<Candidate> all = Candidates();
    const auto here = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.go == focused_.get(); });
    if (here == all.end()) return;
    const glm::vec2 from = Centre(here->rect);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        const glm::vec2 v = Centre(c.rect) - from;
        const float along = glm::dot(v, direction);
        if (c.go == here->go || along <= 1.0f) continue;
        // Straight ahead beats a little nearer off to the side.
        const float score = along + 2.0f * std::abs(v.x * direction.y - v.y * direction.x);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best) Focus(best->go);
}

void UiFocus::Step(int by) {
    std::vector<Candidate> all = Candidates();
    if (all.empty()) return;
    // Rows of about the same height read top to bottom, each left to right.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        // Heights are rounded to steps of 20 pixels, so centres at 305 and 295 both give 15 and
        // share a row. Comparing rounded steps keeps the order consistent for the sort, which a
        // "closer than 20 pixels" test would not.
        const float ya = std::round(Centre(a.rect).y / 20.0f), yb = std::round(Centre(b.rect).y / 20.0f);
        return ya != yb ? ya > yb : Centre(a.rect).x < Centre(b.rect).x;
    });
    const auto here = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.go == focused_.get(); });
    const int n = static_cast<int>(all.size());
    const int at = here == all.end() ? 0 : static_cast<int>(here - all.begin());
    // The remainder of a negative number is negative, hence the added n: from 0 back by one among
    // 5 gives -1, then 4.
    Focus(all[static_cast<size_t>(((at + by) % n + n) % n)].go);
}

void UiFocus::Press() {
    const std::vector<Candidate> all = Candidates();
    for (const Candidate& c : all) {
        if (c.go != focused_.get()) continue;
        const glm::vec2 p = Centre(c.rect);
        EventSystem& events = ui_.events();
        events.OnPointer({PointerEvent::Kind::Down, kPointerId, p});
        events.OnPointer({PointerEvent::Kind::Up, kPointerId, p});
        // Leaves at once, since the click may have changed the screen that this list describes.
        return;
    }
}

void UiFocus::OnInputFrame() {
    if (!enabled) {
        Focus(nullptr);
        return;
    }
    // Coming to a screen where only Tab shows the focus, it waits for Tab.
    if (tabOnly != wasTabOnly_) {
        wasTabOnly_ = tabOnly;
        if (tabOnly) OnPointerPress();
    }
    const Input* input = Input::current();
    if (input && !tabOnly) {
        const glm::vec2 stick(input->GetAxis("LeftX"), input->GetAxis("LeftY"));
        const float push = glm::length(stick);
        if (push < kStickRest) {
            stickHeld_ = false;
        } else if (push > kStickPush && !stickHeld_) {
            stickHeld_ = true;
            // The axis pushed further decides; an exact diagonal counts as vertical.
            const glm::vec2 dir = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1 : -1, 0)
                                                                        : glm::vec2(0, stick.y > 0 ? 1 : -1);
            const bool wasShown = shown_;
            if (EnsureFocus() && wasShown) Move(dir);
            return;
        }
    }
    // Skipped while the ring is hidden, which spares a layout and a raycast per control on those
    // frames.
    if (shown_) EnsureFocus();  // the screen changed under it
}

void UiFocus::OnPointerPress() {
    if (shown_) {
        shown_ = false;
        MarkFrameDirty();
    }
}

void UiFocus::AddRing(DrawList& list) {
    GameObject* go = focused();
    if (!go || !go->activeInHierarchy()) return;
    const UiElement* e = ui_.Find(*go);
    if (!e) return;
    const glm::vec2 a = e->ToScreen(e->rect.min), b = e->ToScreen(e->rect.max());
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const glm::vec4 r(lo, hi - lo);
    Frame(list, r, kRingGap, kRingLine, kRingDark);
    Frame(list, r, kRingGap + kRingLine, kRingLine, kRingLight);
}

}  // namespace hx
