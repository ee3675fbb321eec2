/*
 * Paints the textures of a theme, each as a stack of fills on a Canvas from back to front, with
 * the PNG save result as the return value. Skins and heads place their hexagons through
 * top_face_pixel, which rests on the same mapping that gives the meshes their texture coordinates,
 * so what is drawn here lands on the block's top face. The theme picture instead lays out cells,
 * projects their corners to the screen and paints whole blocks, farthest first. Theme numbers
 * start at 1, as palette() subtracts one.
 */
#include "block_art.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "block_mesh.hpp"
#include "rules/figure_shape.h"
#include "rules/lattice.h"
#include "palette.hpp"
#include "shapes.hpp"

namespace artgen {
namespace {

// Weighted brightness from 0 to 1, used only to tell dark backgrounds from light ones at 0.5.
// "#313a52" gives about 0.23 and counts as dark.
float lightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The top face's hexagon on a skin texture, scaled around its centre.
Shape top_hexagon(float scale, int size) {
    std::vector<Vec2> pts;
    for (const auto& c : rules::kHexCorners)
        pts.push_back(top_face_pixel(c[0] * rules::kBlockShrink * scale, c[1] * rules::kBlockShrink * scale, size));
    return polygon(pts);
}

// Faint lines of a hexagon grid (flat-topped cells of circumradius r) over the whole picture.
Shape hex_grid(float r, float line, float width, float height) {
    return {[=](Vec2 p) {
                // Axial cell coordinates of the point: q counts columns, 1.5 r apart, and s counts
                // cells down a column. With r = 26 the point (39, 22.5) gives q = 1, s = 0, which
                // is the centre of that cell.
                const float q = (2.0f / 3 * p.x) / r, s = (-1.0f / 3 * p.x + std::sqrt(3.0f) / 3 * p.y) / r;
                // Cube rounding to the nearest cell centre.
                float x = q, z = s, y = -x - z;
                float rx = std::round(x), ry = std::round(y), rz = std::round(z);
                const float dx = std::abs(rx - x), dy = std::abs(ry - y), dz = std::abs(rz - z);
                // The three rounded values must sum to zero, so the one rounded furthest is
                // rebuilt from the other two. When that is ry nothing is done, because the centre
                // needs only rx and rz.
                if (dx > dy && dx > dz)
                    rx = -ry - rz;
                else if (dy <= dz)
                    rz = -rx - ry;
                const Vec2 centre{r * 1.5f * rx, r * std::sqrt(3.0f) * (rz + rx / 2)};
                const float ax = std::abs(p.x - centre.x), ay = std::abs(p.y - centre.y);
                const float apothem = r * std::sqrt(3.0f) / 2;
                // Equals the apothem exactly on the cell's border and is smaller within. Each of
                // two neighbouring cells therefore draws half of the line along their shared edge.
                const float inside = std::max(ay, ax * std::sqrt(3.0f) / 2 + ay / 2);
                return std::abs(apothem - inside) - line / 2;
            },
            {0, 0, width, height}};
}

}  // namespace

bool write_skin(int theme, const std::string& path) {
    const ThemePalette& pal = palette(theme);
    const Color block = hex(pal.block);
    Canvas c(kSkinSize, kSkinSize, 2);
    // The whole texture takes the side colour first: the mesh's side walls sample the band below
    // the hexagon, which the later fills leave alone.
    c.fill_all(solid(shade(block, 0.74f)));
    const float s = kSkinSize;
    // The gradient spans 0.2 to 0.8 of the height, the band that holds the top face; at 256 pixels
    // that is from 51.2 to 204.8.
    c.fill(top_hexagon(1.0f, kSkinSize),
           vertical_gradient(shade(block, 1.12f), shade(block, 0.94f), 0.2f * s, 0.8f * s));
    c.fill(outline(top_hexagon(0.86f, kSkinSize), 5), solid(with_alpha(shade(block, 1.35f), 0.55f)));
    c.fill(top_hexagon(0.45f, kSkinSize), solid(with_alpha(shade(block, 1.2f), 0.25f)), 2);
    return c.save_png(path);
}

bool write_head(int theme, const std::string& path) {
    const ThemePalette& pal = palette(theme);
    const Color head = hex(pal.head), mark = hex(pal.head_mark);
    Canvas c(kSkinSize, kSkinSize, 2);
    c.fill_all(solid(shade(head, 0.8f)));
    const float s = kSkinSize;
    c.fill(top_hexagon(1.0f, kSkinSize), vertical_gradient(shade(head, 1.08f), shade(head, 0.95f), 0.2f * s, 0.8f * s));
    // A ring around the raised cap and a dot on it mark the head whatever its colour.
    c.fill(outline(top_hexagon(0.72f, kSkinSize), 9), solid(mark));
    // The scale equals kCapScale in block_mesh.cpp, so this lighter fill covers just the raised
    // cap. Change both together, or the colour edge leaves the cap's rim.
    c.fill(top_hexagon(0.55f, kSkinSize), solid(shade(head, 1.15f)));
    c.fill(circle({s / 2, s / 2}, 0.06f * s), solid(mark));
    return c.save_png(path);
}

bool write_background(int theme, const std::string& path) {
    const ThemePalette& pal = palette(theme);
    const Color top = hex(pal.bg_top), bottom = hex(pal.bg_bottom);
    const float w = kBackgroundWidth, h = kBackgroundHeight;
    Canvas c(kBackgroundWidth, kBackgroundHeight, 1);
    c.fill_all(vertical_gradient(top, bottom, 0, h));
    // White shows far more on a dark ground, so the band's alpha drops from 0.16 to 0.05 there.
    const bool dark = lightness(top) < 0.5f;
    // A soft band of light near the top keeps the middle, where the blocks stand, calm.
    c.fill(rounded_box({w * 0.5f, h * 0.2f}, {w * 2, h * 0.12f}, 0), solid({1, 1, 1, dark ? 0.05f : 0.16f}), h * 0.1f);
    return c.save_png(path);
}

bool write_theme_picture(int theme, const std::string& path) {
    const ThemePalette& pal = palette(theme);
    const float w = kThemePictureWidth, h = kThemePictureHeight;
    // There is no fill_all here: the canvas starts transparent, and the corners outside the card
    // stay so.
    Canvas c(kThemePictureWidth, kThemePictureHeight, 2);
    const Shape card = rounded_box({w / 2, h / 2}, {w / 2 - 4, h / 2 - 4}, 28);
    // The card ends 4 pixels from the picture's edge. Moved down by 3, with a ramp reaching 1
    // pixel further, the shadow ends at the bottom row, 300.
    c.fill(shifted(card, {0, 3}), solid({0, 0, 0, 0.18f}), 4);
    c.fill(card, vertical_gradient(hex(pal.bg_top), hex(pal.bg_bottom), 0, h));
    const bool dark = lightness(hex(pal.bg_top)) < 0.5f;
    const Shape grid = hex_grid(26, 1.5f, w, h);
    // The larger of two distances is the intersection, which keeps the grid lines inside the
    // card's rounded corners.
    c.fill({[card, grid](Vec2 p) { return std::max(card.distance(p), grid.distance(p)); }, card.bounds},
           solid(dark ? Color{1, 1, 1, 0.06f} : Color{0, 0, 0, 0.05f}));

    // A small figure of the theme's blocks, its head at the end, seen as in the game.
    static const int kWalks[5][4] = {{1, 0, 5, 0}, {0, 1, 2, 1}, {5, 0, 1, 2}, {1, 1, 0, 5}, {0, 5, 0, 1}};
    // Each row holds four direction indices for rules::step_of. Five rows serve all themes in
    // turn, so theme 7 takes row 1.
    const int* walk = kWalks[(theme - 1) % 5];
    std::vector<rules::Cell> cells;
    rules::Cell head{0, 0};
    for (int k = 0; k < 4; ++k) {
        // A leg adds three cells but moves the head by two, so the next leg starts on the cell
        // where this one ended. The shared cell is pushed twice, hence distinct_cells below; after
        // the last leg, head is the last cell pushed.
        for (int i = 0; i < 3; ++i) cells.push_back(head + rules::step_of(walk[k]) * i);
        head = head + rules::step_of(walk[k]) * 2;
    }
    cells = rules::distinct_cells(cells);
    // Painter's order: a larger x + z lies higher on the screen and further back, so it is drawn
    // first and nearer blocks cover it.
    std::sort(cells.begin(), cells.end(),
              [](rules::Cell a, rules::Cell b) { return a.x + a.z != b.x + b.z ? a.x + a.z > b.x + b.z : a.x < b.x; });
    double lo_r = 1e9, hi_r = -1e9, lo_u = 1e9, hi_u = -1e9;
    for (rules::Cell cell : cells)
        for (const auto& p : rules::block_corners(cell.x, cell.z)) {
            lo_r = std::min(lo_r, rules::screen_right(p)), hi_r = std::max(hi_r, rules::screen_right(p));
            lo_u = std::min(lo_u, rules::screen_up(p)), hi_u = std::max(hi_u, rules::screen_up(p));
        }
    // The tighter direction sets the scale, leaving at least 45 pixels free at the left and right
    // and 40 above and below.
    const float scale = static_cast<float>(std::min((w - 90) / (hi_r - lo_r), (h - 80) / (hi_u - lo_u)));
    const float ox = static_cast<float>(w / 2 - (lo_r + hi_r) / 2 * scale);
    // Screen up is positive upward while pixel y grows downward, hence the plus here and the minus
    // in to_pixel; the figure's middle lands on h / 2.
    const float oy = static_cast<float>(h / 2 + (lo_u + hi_u) / 2 * scale);
    auto to_pixel = [&](const rules::Point3& p) {
        return Vec2{ox + static_cast<float>(rules::screen_right(p)) * scale,
                    oy - static_cast<float>(rules::screen_up(p)) * scale};
    };
    for (rules::Cell cell : cells) {
        const bool is_head = cell == head;
        const Color body = hex(is_head ? pal.head : pal.block);
        const auto corners = rules::block_corners(cell.x, cell.z);
        // Corners 2 .. 5 run along the lower edge on screen: three visible side faces.
        const float side_shades[3] = {0.78f, 0.66f, 0.56f};
        for (int k = 0; k < 3; ++k) {
            // Corner i + 6 stands above corner i, so a and b with their upper partners bound one
            // side wall.
            const std::size_t a = static_cast<std::size_t>(2 + k), b = a + 1;
            c.fill(polygon({to_pixel(corners[a + 6]), to_pixel(corners[b + 6]), to_pixel(corners[b]),
                            to_pixel(corners[a])}),
                   solid(shade(body, side_shades[k])), 1.2f);
        }
        std::vector<Vec2> top;
        for (std::size_t i = 6; i < 12; ++i) top.push_back(to_pixel(corners[i]));
        // Drawn after the sides so that it covers the edge it shares with them.
        c.fill(polygon(top), solid(shade(body, 1.06f)), 1.2f);
        if (is_head) {
            Vec2 centre{0, 0};
            for (Vec2 p : top) centre = centre + p * (1.0f / 6);
            c.fill(circle(centre, scale * 0.14f), solid(hex(pal.head_mark)));
        }
    }
    return c.save_png(path);
}

}  // namespace artgen
