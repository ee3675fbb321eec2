// A streak: a ribbon through a row of points that turns its face to the camera, each point as wide and of the
// colour it is given. A particle system in trail mode is drawn as one, from its emitter back through its live
// particles: a handful of segments where a row of dots would be hundreds of primitives.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frame_plan.h"

namespace hx {

struct StreakPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
};

// The points of a streak that follows `path` (from its head back) for `length` world units, cut off there
// between two of them, or the whole of it when `length` is not positive or the path is shorter: size and colour
// go from the head's to the end's with the distance along the way, over `length` (or the whole way when that is
// not positive).
struct StreakLook {
    float length;
    float headWidth, endWidth;
    glm::vec4 headColor, endColor;
};
void StreakAlong(const std::vector<glm::vec3>& path, const StreakLook& look, std::vector<StreakPoint>& out);

// One quad a segment, in a DrawInstance: the model's columns are its corners in the world (point a's left and
// right, then point b's right and left, w 1), the colour is a's and the texture rectangle holds b's. Corners
// are shared by neighbouring segments, so a bent streak has neither gaps nor overlaps at its joints. `eye` is
// the camera's position, or with `orthographic` its forward. Segments of no length or seen end on are left out.
void AppendStreak(const std::vector<StreakPoint>& points, glm::vec3 eye, bool orthographic,
                  std::vector<DrawInstance>& out);

}  // namespace hx
