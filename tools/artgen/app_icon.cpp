#include "app_icon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "shapes.hpp"

namespace artgen {
namespace {

// The icon is designed on a 512-unit square, y down.
constexpr float kDesign = 512;

// One filled layer: a polygon whose corners are rounded by `corner` (the polygon is the rounded shape's
// inner core) with a vertical gradient between `y0` and `y1`.
struct Layer {
    std::vector<Vec2> core;
    float corner;
    const char* top;
    const char* bottom;
    float y0, y1;
};

// Corners of a hexagon; `rotation` 0 gives a corner pointing up, 30 a flat top.
std::vector<Vec2> hexagon(Vec2 centre, float radius, float rotation) {
    std::vector<Vec2> points;
    for (int i = 0; i < 6; ++i) points.push_back(centre + direction(rotation + 60.0f * i) * radius);
    return points;
}

// A rounded hexagon of outer circumradius `radius`: the core hexagon is pulled in so that the rounding
// reaches the nominal edges.
Layer rounded_hexagon(Vec2 centre, float radius, float corner, float rotation, const char* top, const char* bottom) {
    const float inset = corner / std::cos(3.14159265f / 6);
    return {hexagon(centre, radius - inset, rotation), corner, top, bottom, centre.y - radius, centre.y + radius};
}

std::vector<Layer> layers() {
    std::vector<Layer> out;
    const Vec2 centre{kDesign / 2, kDesign / 2};
    // The tile: a pointy-top hexagon filling the square's height, with a soft rim below.
    out.push_back(rounded_hexagon(centre + Vec2{0, 8}, 246, 44, 0, "#1b3f58", "#122c3e"));
    out.push_back(rounded_hexagon(centre, 246, 44, 0, "#3d8bbf", "#235c85"));

    // A figure laid in two runs and turned once, on a grid of flat-top cells; the head ends the last run.
    const float pitch = 50, cell = 44, sqrt3 = std::sqrt(3.0f);
    const int cells[][2] = {{-2, 1}, {-1, 1}, {0, 1}, {1, 0}, {2, -1}, {2, -2}};
    const int count = static_cast<int>(std::size(cells));
    auto at = [&](int q, int r) { return Vec2{1.5f * pitch * q, sqrt3 * pitch * (r + q / 2.0f)}; };
    Vec2 lo = at(cells[0][0], cells[0][1]), hi = lo;
    for (const auto& c : cells) {
        const Vec2 p = at(c[0], c[1]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 offset = centre - (lo + hi) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = at(cells[i][0], cells[i][1]) + offset;
        const bool head = i == count - 1;
        out.push_back(rounded_hexagon(p + Vec2{0, 8}, cell, 9, 30, "#102536", "#102536"));
        out.push_back(head ? rounded_hexagon(p, cell, 9, 30, "#ffe27a", "#f5b92e")
                           : rounded_hexagon(p, cell, 9, 30, "#f4f9fc", "#c9dcea"));
        if (head) out.push_back(rounded_hexagon(p, cell * 0.42f, 6, 30, "#8a5a00", "#8a5a00"));
    }
    return out;
}

Vec2 scaled(Vec2 p, float k) { return p * k; }

}  // namespace

bool write_app_icon_png(int size, const std::string& path) {
    const float k = size / kDesign;
    // Small icons get more samples per pixel so that the cells' gaps stay visible.
    Canvas c(size, size, size <= 64 ? 8 : 4);
    for (const Layer& layer : layers()) {
        std::vector<Vec2> core;
        for (Vec2 p : layer.core) core.push_back(scaled(p, k));
        c.fill(grow(polygon(core), layer.corner * k),
               vertical_gradient(hex(layer.top), hex(layer.bottom), layer.y0 * k, layer.y1 * k));
    }
    return c.save_png(path);
}

std::string app_icon_svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
    std::string defs, shapes;
    char buffer[256];
    int index = 0;
    for (const Layer& layer : layers()) {
        const std::string id = "g" + std::to_string(index++);
        std::snprintf(
            buffer, sizeof buffer,
            "  <linearGradient id=\"%s\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%.1f\" x2=\"0\" y2=\"%.1f\">"
            "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/></linearGradient>\n",
            id.c_str(), layer.y0, layer.y1, layer.top, layer.bottom);
        defs += buffer;
        std::string points;
        for (Vec2 p : layer.core) {
            std::snprintf(buffer, sizeof buffer, "%s%.1f,%.1f", points.empty() ? "" : " ", p.x, p.y);
            points += buffer;
        }
        // A round-joined stroke of twice the corner radius rounds the core polygon as grow() does.
        std::snprintf(buffer, sizeof buffer,
                      "\" fill=\"url(#%s)\" stroke=\"url(#%s)\" stroke-width=\"%.1f\" stroke-linejoin=\"round\"/>\n",
                      id.c_str(), id.c_str(), layer.corner * 2);
        shapes += "  <polygon points=\"" + points + buffer;
    }
    return svg + " <defs>\n" + defs + " </defs>\n" + shapes + "</svg>\n";
}

}  // namespace artgen
