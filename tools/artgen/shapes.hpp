// Signed-distance shapes for the canvas (pixel units, y down) and ways to combine them.
#pragma once

#include <vector>

#include "canvas.hpp"

namespace artgen {

Shape circle(Vec2 centre, float radius);
Shape rounded_box(Vec2 centre, Vec2 half_size, float corner);
Shape capsule(Vec2 a, Vec2 b, float radius);
Shape polygon(std::vector<Vec2> points);
// Regular polygon; `rotation` in degrees, clockwise from a corner pointing up.
Shape regular_polygon(Vec2 centre, float radius, int sides, float rotation = 0);
Shape star(Vec2 centre, float outer, float inner, int points);
// The band of width `thickness` along an arc from `from` to `to` degrees (clockwise from up).
Shape arc(Vec2 centre, float radius, float thickness, float from, float to);

Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape outline(const Shape& a, float thickness);  // a band around the shape's edge
Shape grow(const Shape& a, float amount);        // negative shrinks
Shape shifted(const Shape& a, Vec2 by);

// Unit vector `degrees` clockwise from up (screen y points down).
Vec2 direction(float degrees);

}  // namespace artgen
