/*
 * Stateless arithmetic for laying out a run of blocks: material entries, render queues, names and
 * the rounding of positions to cells.
 */
#include "puzzle/scene_controller_runs.h"

#include <cmath>

namespace PuzzleRuns {

int DiagonalRenderQueue(int k, int n) {
    // The end test comes first, so n = 2 gives 3000 twice; n = 5 gives 3000, 2999, 3003, 3002,
    // 3000.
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
    // An odd negative floor leaves −1 here, not 1, so the test is against 0: −2.5 has floor −3 and
    // goes up to −2.
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

}  // namespace PuzzleRuns
