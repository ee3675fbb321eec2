// The arena's meshes as OBJ text: a unit cube, a cylinder along y and a two-sided disc in the xy plane.
#pragma once
#include <string>

namespace arenagen {

std::string cube_obj();
std::string cylinder_obj(int sides);
std::string disc_obj(int sides);

}  // namespace arenagen
