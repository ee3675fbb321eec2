// A small RGBA canvas: shapes given by signed distance are filled with anti-aliased edges, on a
// supersampled grid that is box-filtered down when saved as PNG.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" to a colour.
Color hex(const char* rgb, float alpha = 1);
Color mix(Color a, Color b, float t);
Color shade(Color c, float lightness);  // lightness < 1 darkens, > 1 lightens toward white
Color with_alpha(Color c, float a);

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape: signed distance in pixels (negative inside) and the rectangle holding it.
struct Shape {
    std::function<float(Vec2)> distance;
    Rect bounds;
};

using Paint = std::function<Color(Vec2)>;
inline Paint solid(Color c) {
    return [c](Vec2) { return c; };
}
Paint vertical_gradient(Color top, Color bottom, float y0, float y1);

class Canvas {
public:
    // Size in output pixels; shapes are sampled `supersample` times per pixel along each axis.
    Canvas(int width, int height, int supersample = 4);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the shape over what is there; `softness` widens the edge (for shadows and glows).
    void fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    // Paints every pixel (backgrounds).
    void fill_all(const Paint& paint);

    bool save_png(const std::string& path) const;

private:
    int width_, height_, ss_;
    std::vector<float> rgba_;  // premultiplied, at the supersampled size
};

}  // namespace artgen
