#include "puzzle/scene_controller_runs.h"

#include <cmath>

namespace PuzzleRuns {

Direction DirectionOf(int code) {
    switch (code) {
        case 0: return {{0.5f, 0, 0.5f}, 2};
        case 1: return {{1, 0, 0}, 1};
        case 2: return {{0, 0, -1}, 1};
        case 3: return {{-0.5f, 0, -0.5f}, 2};
        case 4: return {{-1, 0, 0}, 1};
        case 5: return {{0, 0, 1}, 1};
        default: return {};
    }
}

glm::vec3 BlockPosition(const glm::vec3& head, int code, int i) {
    const float k = static_cast<float>(i);
    glm::vec3 p = head;
    if (code == 0)
        p += glm::vec3(k, 0, k);
    else if (code == 3)
        p -= glm::vec3(k, 0, k);
    else
        p += DirectionOf(code).vector * k;
    p.y = 0;
    return p;
}

glm::vec3 HeadDisplacement(int code, int n) {
    const Direction d = DirectionOf(code);
    return d.vector * (d.multiplier * static_cast<float>(n - 1));
}

int DiagonalRenderQueue(int k, int n) {
    if (k == 0 || k == n - 1) return 3000;
    if (k == 1) return 3000 - k;
    return n - k + 3000;
}

int DiagonalEntry(int code, int i, int n) { return code == 0 ? n - 1 - i : i; }

std::string BlockName(int run, int renderQueue) { return std::to_string(run) + "_" + std::to_string(renderQueue); }

float SnapToCell(float v) {
    const float down = std::floor(v);
    const float frac = v - down;
    if (frac < 0.5f) return down;
    if (frac > 0.5f) return down + 1;
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

}  // namespace PuzzleRuns
