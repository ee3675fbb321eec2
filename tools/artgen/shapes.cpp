/*
 * Makes shapes as signed-distance functions, negative inside, each with a bounding rectangle that
 * Canvas::fill uses to choose its samples. Basic figures come first; the later functions combine
 * or alter existing shapes by wrapping their distance functions. The functions hold copies of what
 * they need, so a shape may outlive its arguments. Lengths are pixels with y downward, and angles
 * are degrees clockwise from up.
 */
#include "shapes.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Needs at least one point, as the first one starts the rectangle.
Rect around(const std::vector<Vec2>& points) {
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 p : points) {
        r.x0 = std::min(r.x0, p.x), r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x), r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

Rect merged(Rect a, Rect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Rect widened(Rect r, float by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

}  // namespace

Vec2 direction(float degrees) {
    const float a = degrees * kPi / 180;
    // 0 gives (0, -1), which is up on the picture, and 90 gives (1, 0), to the right.
    return {std::sin(a), -std::cos(a)};
}

Shape circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape rounded_box(Vec2 c, Vec2 half, float corner) {
    return {[=](Vec2 p) {
                // Measures from a box shrunk by `corner`, which is then subtracted to round it
                // off. With half width 196 and corner 28, a point 196 right of the centre has qx =
                // 28, so the distance is 28 - 28 = 0. Keep corner within the smaller half side.
                const float qx = std::abs(p.x - c.x) - half.x + corner, qy = std::abs(p.y - c.y) - half.y + corner;
                const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
                return outside + std::min(std::max(qx, qy), 0.0f) - corner;
            },
            {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}};
}

Shape capsule(Vec2 a, Vec2 b, float r) {
    return {[=](Vec2 p) {
                const Vec2 pa = p - a, ba = b - a;
                // The clamp holds the nearest point on the segment, which rounds the ends. a and b
                // must differ, or this divides by zero.
                const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
                return length(pa - ba * h) - r;
            },
            widened(around({a, b}), r)};
}

Shape polygon(std::vector<Vec2> v) {
    // Must come before v is moved into the function below.
    const Rect bounds = around(v);
    return {[v = std::move(v)](Vec2 p) {
                // Distance to the nearest edge, signed by the even-odd rule.
                float d = dot(p - v[0], p - v[0]);
                float s = 1;
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    // d keeps the squared distance until the end. Equal neighbouring points would
                    // make dot(e, e) zero.
                    const Vec2 e = v[j] - v[i], w = p - v[i];
                    const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
                    d = std::min(d, dot(b, b));
                    // An edge includes one end in y and excludes the other, so a ray through a
                    // corner is not counted twice. An odd number of crossings leaves s at -1,
                    // inside.
                    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            bounds};
}

Shape regular_polygon(Vec2 c, float r, int sides, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) pts.push_back(c + direction(rotation + 360.0f * i / sides) * r);
    return polygon(pts);
}

Shape star(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> pts;
    // Even corners are tips and odd ones notches; five points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) pts.push_back(c + direction(180.0f * i / points) * (i % 2 ? inner : outer));
    return polygon(pts);
}

Shape arc(Vec2 c, float r, float thickness, float from, float to) {
    const Vec2 a = c + direction(from) * r, b = c + direction(to) * r;
    const float half = thickness / 2;
    return {[=](Vec2 p) {
                const Vec2 q = p - c;
                // Angle clockwise from up, in [0, 360).
                float ang = std::atan2(q.x, -q.y) * 180 / kPi;
                if (ang < 0) ang += 360;
                float f = from, t = to;
                while (f < 0) f += 360, t += 360;
                // The second test catches arcs that cross up: -30 to 30 becomes 330 to 390, where
                // 350 passes directly and 10 passes as 370. `from` must not exceed `to`.
                const bool inside = (ang >= f && ang <= t) || (ang + 360 >= f && ang + 360 <= t);
                if (inside) return std::abs(length(q) - r) - half;
                // Beyond the sweep the nearer end point counts, which gives round caps.
                return std::min(length(p - a), length(p - b)) - half;
            },
            {c.x - r - half, c.y - r - half, c.x + r + half, c.y + r + half}};
}

Shape unite(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::min(a.distance(p), b.distance(p)); }, merged(a.bounds, b.bounds)};
}

Shape subtract(const Shape& a, const Shape& b) {
    // Cutting away cannot enlarge a, so its bounds still hold.
    return {[a, b](Vec2 p) { return std::max(a.distance(p), -b.distance(p)); }, a.bounds};
}

Shape outline(const Shape& a, float thickness) {
    // The band lies centred on the old edge, half of its thickness on each side.
    return {[a, thickness](Vec2 p) { return std::abs(a.distance(p)) - thickness / 2; }, widened(a.bounds, thickness)};
}

Shape grow(const Shape& a, float amount) {
    // A negative amount shrinks the shape, and the bounds then stay as they were.
    return {[a, amount](Vec2 p) { return a.distance(p) - amount; }, widened(a.bounds, std::max(0.0f, amount))};
}

Shape shifted(const Shape& a, Vec2 by) {
    return {[a, by](Vec2 p) { return a.distance(p - by); },
            {a.bounds.x0 + by.x, a.bounds.y0 + by.y, a.bounds.x1 + by.x, a.bounds.y1 + by.y}};
}

}  // namespace artgen
