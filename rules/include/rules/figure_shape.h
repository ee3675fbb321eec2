// The block's shape: a hexagonal prism whose top face, seen through the isometric camera, is a
// regular hexagon filling its lattice cell (shrunk a little to leave a visible gap). The art
// generator builds the meshes from it and the preview framing measures figures with it.
#pragma once

#include <array>

namespace rules {

struct Point3 {
    double x = 0, y = 0, z = 0;
};

inline constexpr double kBlockShrink = 0.92;
inline constexpr double kBlockHeight = 0.3;

// Top-face corners around the cell centre in (x, z), counter-clockwise seen from above, before
// shrinking.
inline constexpr std::array<std::array<double, 2>, 6> kHexCorners = {{{2.0 / 3, 1.0 / 3},
                                                                      {1.0 / 3, 2.0 / 3},
                                                                      {-1.0 / 3, 1.0 / 3},
                                                                      {-2.0 / 3, -1.0 / 3},
                                                                      {-1.0 / 3, -2.0 / 3},
                                                                      {1.0 / 3, -1.0 / 3}}};

// The twelve corners of a block standing on cell (x, z): bottom ring at y = 0, top ring at the height.
std::array<Point3, 12> block_corners(int x, int z);

// Screen coordinates of the isometric camera looking along (1, -1, 1).
inline constexpr double kSqrt2 = 1.4142135623730951;
inline constexpr double kSqrt6 = 2.449489742783178;
inline double screen_right(const Point3& p) { return (p.x - p.z) / kSqrt2; }
inline double screen_up(const Point3& p) { return (p.x + 2 * p.y + p.z) / kSqrt6; }

}  // namespace rules
