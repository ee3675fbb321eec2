/*
 * Compares figures wherever each was laid: the two anchors give one translation, and each list
 * then looks for partners in the other, moved in opposite directions.
 */
#include "puzzle/scene_controller_match.h"

#include <algorithm>
#include <cmath>

namespace PuzzleMatch {
namespace {

// Every block of `from`, moved by offset, finds a block of `to` at its place.
bool EachHasPartner(const std::vector<glm::vec3>& from, const glm::vec3& offset, const std::vector<glm::vec3>& to) {
    return std::all_of(from.begin(), from.end(), [&](const glm::vec3& p) {
        const glm::vec3 moved = p + offset;
        return std::any_of(to.begin(), to.end(), [&](const glm::vec3& q) {
            const glm::vec3 d = moved - q;
            return glm::dot(d, d) < kSamePlace;
        });
    });
}

}  // namespace

glm::vec3 Anchor(const std::vector<glm::vec3>& blocks) {
    glm::vec3 anchor(100.0f);
    for (const glm::vec3& p : blocks) {
        const float px = std::trunc(p.x), pz = std::trunc(p.z);
        const float ax = std::trunc(anchor.x), az = std::trunc(anchor.z);
        // Cut coordinates let 2.0 and 2.3 tie in x, so z decides between them.
        if (px < ax || (px == ax && pz <= az)) anchor = p;
    }
    return anchor;
}

bool FiguresMatch(const std::vector<glm::vec3>& target, const std::vector<glm::vec3>& laid) {
    // Also keeps empty lists from Anchor, which would answer (100, 100, 100) for them.
    if (target.empty() || target.size() != laid.size()) return false;
    const glm::vec3 offset = Anchor(target) - Anchor(laid);
    // With anchors at x = 5 and x = 3, target blocks move by -2 and laid ones by 2.
    return EachHasPartner(target, -offset, laid) && EachHasPartner(laid, offset, target);
}

}  // namespace PuzzleMatch
