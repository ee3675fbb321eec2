#include "engine/render/streak.h"

#include <algorithm>
#include <cmath>

namespace hx {

void StreakAlong(const std::vector<glm::vec3>& path, const StreakLook& look, std::vector<StreakPoint>& out) {
    out.clear();
    if (path.empty()) return;
    float length = look.length;
    if (!(length > 0)) {
        length = 0;
        for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    }
    const auto at = [&](glm::vec3 position, float distance) {
        const float f = length > 0 ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
        out.push_back(
            {position, glm::mix(look.headWidth, look.endWidth, f), glm::mix(look.headColor, look.endColor, f)});
    };
    at(path[0], 0);
    float distance = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const float step = glm::distance(path[i - 1], path[i]);
        const bool last = distance + step >= length;
        // A point on the straight line from the one before to the next adds nothing: size and colour change
        // with the distance, as they are interpolated between the two. A projectile's trail is one segment.
        if (out.size() >= 2 && step > 0) {
            const glm::vec3 before = out[out.size() - 1].position - out[out.size() - 2].position;
            const glm::vec3 after = path[i] - out.back().position;
            if (glm::length(glm::cross(before, after)) <= 1e-4f * glm::length(before) * glm::length(after) &&
                glm::dot(before, after) >= 0)
                out.pop_back();
        }
        if (last) {
            at(glm::mix(path[i - 1], path[i], step > 0 ? (length - distance) / step : 1.0f), length);
            return;
        }
        distance += step;
        if (step > 0) at(path[i], distance);
    }
}

void AppendStreak(const std::vector<StreakPoint>& points, glm::vec3 eye, bool orthographic,
                  std::vector<DrawInstance>& out) {
    const size_t n = points.size();
    if (n < 2) return;
    // Each point's half-width across the streak, square to both the way it runs there and the line of sight;
    // none where either is undefined, which leaves the segments meeting there out. Worked out point by point,
    // each once, as the segments go: a frame builds hundreds of streaks.
    const auto sideAt = [&](size_t i, glm::vec3& side) {
        const glm::vec3 along = points[i + 1 < n ? i + 1 : i].position - points[i > 0 ? i - 1 : i].position;
        const glm::vec3 sight = orthographic ? eye : points[i].position - eye;
        const glm::vec3 across = glm::cross(along, sight);
        const float length = glm::length(across);
        if (!(length > 1e-6f * glm::length(along) * glm::length(sight))) return false;
        side = across * (0.5f * std::max(points[i].width, 0.0f) / length);
        return true;
    };
    glm::vec3 sideA(0.0f), sideB(0.0f);
    bool definedA = sideAt(0, sideA);
    for (size_t i = 0; i + 1 < n; ++i) {
        const bool definedB = sideAt(i + 1, sideB);
        const StreakPoint &a = points[i], &b = points[i + 1];
        if (a.position != b.position && definedA && definedB) {
            const glm::mat4 corners(glm::vec4(a.position - sideA, 1), glm::vec4(a.position + sideA, 1),
                                    glm::vec4(b.position + sideB, 1), glm::vec4(b.position - sideB, 1));
            out.push_back({corners, a.color, b.color});
        }
        sideA = sideB;
        definedA = definedB;
    }
}

}  // namespace hx
