/*
 * Pure arithmetic on camera views; nothing here reads or moves a camera. Fit gives a view for a
 * box, Between walks linearly from one view to another, and EarliestShare relies on that same
 * linear path to tell how far along it a box comes into sight. LeadingMove takes shares of that
 * kind, each paired with a time, and picks an ease and a duration that reach them.
 */
#include "puzzle/scene_controller_framing.h"

#include <algorithm>

namespace PuzzleFraming {

View Fit(glm::vec2 lo, glm::vec2 hi, float margin, Area free, float aspect, float smallest) {
    if (!(free.max.x > free.min.x) || !(free.max.y > free.min.y)) free = Area{};
    if (!(aspect > 0)) aspect = 1;
    const glm::vec2 span = hi - lo + glm::vec2(2 * margin);
    const glm::vec2 share = free.max - free.min;  // of the screen's width and height
    View v;
    // The view is 2 s × aspect wide and 2 s high.
    v.size = std::max({smallest, span.x / (2 * aspect * share.x), span.y / (2 * share.y)});
    // With free.y from 0.2 to 1 its centre is 0.6; at size 10 that is 0.1 × 20 = 2 units above the
    // screen's centre, so the camera stands 2 units below the figure.
    const glm::vec2 offset = ((free.min + free.max) * 0.5f - 0.5f) * glm::vec2(2 * v.size * aspect, 2 * v.size);
    v.centre = (lo + hi) * 0.5f - offset;
    return v;
}

View Between(const View& from, const View& to, float t) {
    return {from.centre + (to.centre - from.centre) * t, from.size + (to.size - from.size) * t};
}

float EarliestShare(const View& from, const View& to, glm::vec2 lo, glm::vec2 hi, float margin, Area free,
                    float aspect) {
    if (!(free.max.x > free.min.x) || !(free.max.y > free.min.y)) free = Area{};
    if (!(aspect > 0)) aspect = 1;
    // Each edge of the free area, in the plane, moves linearly with t: edge(t) = a + b t.
    const glm::vec2 half(aspect, 1.0f);
    float earliest = 0, latest = 1;
    // Flipping the signs turns ≥ into ≤. For a = 5, b = −10, bound = 0 the edge falls and holds
    // from t = 0.5 on. A fixed edge beyond its bound sets 2, which no share can reach.
    auto keep = [&](float a, float b, float bound, bool below) {  // edge(t) ≤ bound, or ≥ it
        if (!below) a = -a, b = -b, bound = -bound;
        if (b < 0)
            earliest = std::max(earliest, (a - bound) / -b);
        else if (b > 0)
            latest = std::min(latest, (bound - a) / b);
        else if (a > bound)
            earliest = 2;
    };
    for (int axis = 0; axis < 2; ++axis) {
        const float lowEdge = (2 * free.min[axis] - 1) * half[axis], highEdge = (2 * free.max[axis] - 1) * half[axis];
        const float c0 = from.centre[axis], c1 = to.centre[axis];
        keep(c0 + from.size * lowEdge, c1 + to.size * lowEdge - c0 - from.size * lowEdge, lo[axis] - margin, true);
        keep(c0 + from.size * highEdge, c1 + to.size * highEdge - c0 - from.size * highEdge, hi[axis] + margin, false);
    }
    return earliest <= latest && earliest <= 1 ? earliest : 1.0f;
}

Move LeadingMove(std::span<const Need> needs, float longest, float shortest) {
    auto leads = [&](hx::Ease ease, float duration) {
        for (const Need& n : needs)
            if (hx::EaseValue(ease, std::min(1.0f, n.time / duration)) < n.share - 1e-4f) return false;
        return true;
    };
    constexpr hx::Ease kEases[] = {hx::Ease::OutQuad, hx::Ease::OutCubic, hx::Ease::OutQuart, hx::Ease::OutExpo};
    for (hx::Ease ease : kEases)
        if (leads(ease, longest)) return {ease, longest};
    constexpr hx::Ease kSteepest = kEases[std::size(kEases) - 1];
    // `ok` moves only to durations that passed; `shortest` itself is taken untested, so it comes
    // back when every trial fails.
    float ok = shortest, late = longest;  // the eased share falls as the duration grows
    for (int i = 0; i < 24 && late - ok > 1e-4f; ++i) {
        const float mid = 0.5f * (ok + late);
        (leads(kSteepest, mid) ? ok : late) = mid;
    }
    return {kSteepest, ok};
}

}  // namespace PuzzleFraming
