#include "engine/render/streak.h"

#include <algorithm>
#include <cmath>

namespace hx {

void AppendStreak(const std::vector<StreakPoint>& points, glm::vec3 eye, bool orthographic,
                  std::vector<DrawInstance>& out) {
    const size_t n = points.size();
    if (n < 2) return;
    // Each point's half-width across the streak, square to both the way it runs there and the line of sight;
    // none where either is undefined, which leaves the segments meeting there out.
    std::vector<glm::vec3> side(n);
    std::vector<bool> defined(n, false);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 along = points[i + 1 < n ? i + 1 : i].position - points[i > 0 ? i - 1 : i].position;
        const glm::vec3 sight = orthographic ? eye : points[i].position - eye;
        const glm::vec3 across = glm::cross(along, sight);
        const float length = glm::length(across);
        if (!(length > 1e-6f * glm::length(along) * glm::length(sight))) continue;
        side[i] = across * (0.5f * std::max(points[i].width, 0.0f) / length);
        defined[i] = true;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const StreakPoint &a = points[i], &b = points[i + 1];
        if (a.position == b.position || !defined[i] || !defined[i + 1]) continue;
        const glm::mat4 corners(glm::vec4(a.position - side[i], 1), glm::vec4(a.position + side[i], 1),
                                glm::vec4(b.position + side[i + 1], 1), glm::vec4(b.position - side[i + 1], 1));
        out.push_back({corners, a.color, b.color});
    }
}

}  // namespace hx
