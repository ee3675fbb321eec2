/*
 * Turns a cell into its block's twelve corners, shrunk about the cell's centre: indexes 0-5 form
 * the floor ring, 6-11 the same corners at kBlockHeight.
 */
#include "rules/figure_shape.h"

namespace rules {

std::array<Point3, 12> block_corners(int x, int z) {
    std::array<Point3, 12> out{};
    for (std::size_t i = 0; i < kHexCorners.size(); ++i) {
        const double cx = x + kHexCorners[i][0] * kBlockShrink;
        const double cz = z + kHexCorners[i][1] * kBlockShrink;
        out[i] = {cx, 0.0, cz};
        out[i + 6] = {cx, kBlockHeight, cz};
    }
    return out;
}

}  // namespace rules
