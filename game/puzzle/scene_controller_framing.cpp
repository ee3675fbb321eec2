/*
 * Works out the camera's targets from the figure's extent: the more demanding axis sets the size,
 * and from size 10 upward the lift grows in proportion to it.
 */
#include "puzzle/scene_controller_framing.h"

#include <algorithm>
#include <cmath>

namespace PuzzleFraming {

Framing Frame(const Extent& e, bool isTongguan, float defaultSize, float startPosY) {
    Framing f;
    const float width = std::abs(e.minX - e.maxX) * defaultSize / kExtentDivisor;
    const float height = std::abs(e.maxY - e.minY) * defaultSize / kExtentDivisor;
    f.need = std::max(width, height);
    f.lift = startPosY - (isTongguan ? kClearanceShift : 0.0f);
    if (f.need >= kSmallestSize) f.lift = f.lift * f.need / kSmallestSize;
    f.duration = isTongguan ? kClearanceDuration : kPlayDuration;
    f.size = std::max(f.need, kSmallestSize);
    f.shift = {(e.minX + e.maxX) * 0.5f / kCentreDivisor, (e.minY + e.maxY) * 0.5f / kCentreDivisor + f.lift, 0};
    // Need 8 gives 9, need 9.5 gives 10 - 1 = 9, need 12 gives 11.
    if (isTongguan) f.clearanceSize = (f.size > kSmallestSize || f.need > 9.0f) ? f.size - 1 : f.need + 1;
    return f;
}

}  // namespace PuzzleFraming
