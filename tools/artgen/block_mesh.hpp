// The block meshes (OBJ) and the mapping of their faces onto the skin textures.
//
// Texture layout (square): the middle band, v in [0.2, 0.8], holds the top face as a hexagon;
// the bands above and below hold the side colour, so the layout reads the same either way up.
// Faces wind counter-clockwise seen from outside, in the game's left-handed frame (x right, y up,
// z forward); normals point outward.
#pragma once

#include <string>

#include "canvas.hpp"

namespace artgen {

// Where a point of the top face, given in cell units around the cell centre (x, z), lands on the
// texture, as (u, v) with v up.
Vec2 top_face_uv(double x, double z);

// The same point in texture pixels (y down) for a texture of `size` pixels.
Vec2 top_face_pixel(double x, double z, int size);

inline constexpr float kSideBand = 0.2f;

std::string block_obj();         // the closed prism
std::string hollow_block_obj();  // open at the top, its inside faces showing
std::string head_block_obj();    // the prism with a raised cap

}  // namespace artgen
