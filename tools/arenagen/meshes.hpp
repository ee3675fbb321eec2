// The arena's meshes as OBJ text: a unit cube, a cylinder along y, and a two-sided disc and ring (outer
// radius 0.5, `inner` inside) in the xy plane.
#pragma once
#include <string>

namespace arenagen {

std::string cube_obj();
std::string cylinder_obj(int sides);
std::string disc_obj(int sides);
std::string ring_obj(int sides, double inner);

}  // namespace arenagen
