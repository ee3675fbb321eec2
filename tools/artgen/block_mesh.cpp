/*
 * Builds the block meshes as OBJ text. Each builder makes rings of six corners at chosen heights
 * and passes them to walls, top and bottom, which hand single flat faces to an ObjWriter; its
 * text() then joins the collected lines. The top faces take their texture coordinates from
 * top_face_uv, which the texture painter also uses through top_face_pixel, so a change to that
 * mapping moves meshes and pictures together.
 */
#include "block_mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "rules/figure_shape.h"

namespace artgen {
namespace {

using rules::Point3;

constexpr double kCircumradius = 0.4714045207910317;  // sqrt(2) / 3: the hexagon on screen
constexpr double kApothem = 0.408248290463863;        // 1 / sqrt(6)
// The cap's width relative to the block. write_head paints its cap area at the same scale.
constexpr double kCapScale = 0.55;
constexpr double kCapHeight = 0.12;

Point3 sub(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 cross(Point3 a, Point3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Position and texture coordinate travel as a pair, so reversing a face's winding keeps them
// matched.
struct Corner {
    Point3 pos;
    Vec2 uv;
};

class ObjWriter {
public:
    // One flat face; its corners are put in the winding that faces `outward`.
    void face(std::vector<Corner> corners, Point3 outward) {
        // The first three corners decide the winding, so they must not lie on one line, and the
        // face should be flat and convex.
        const Point3 n = cross(sub(corners[1].pos, corners[0].pos), sub(corners[2].pos, corners[0].pos));
        // In a left-handed frame a face wound counter-clockwise seen from outside has the
        // right-handed cross product pointing inward.
        if (dot(n, outward) > 0) std::reverse(corners.begin() + 1, corners.end());
        // `outward` may have any length but zero; it is brought to unit length here.
        const double len = std::sqrt(dot(outward, outward));
        normals_ += line("vn", outward.x / len, outward.y / len, outward.z / len);
        ++normal_count_;
        std::string f = "f";
        for (const Corner& c : corners) {
            // Corners are not shared between faces: each gets its own position and texture
            // coordinate, so one counter numbers both, while the single normal keeps the face flat
            // shaded. The counters go up before use because OBJ indices start at 1.
            positions_ += line("v", c.pos.x, c.pos.y, c.pos.z);
            uvs_ += line("vt", c.uv.x, c.uv.y);
            ++vertex_count_;
            char ref[48];
            std::snprintf(ref, sizeof ref, " %d/%d/%d", vertex_count_, vertex_count_, normal_count_);
            f += ref;
        }
        faces_ += f + "\n";
    }

    std::string text(const char* name) const {
        return std::string("# hexlay ") + name + "\no " + name + "\n" + positions_ + uvs_ + normals_ + faces_;
    }

private:
    // NAN in c means there is no third value. Adding 0.0 turns a negative zero, as left by negated
    // normals, into plain zero, so the text has no "-0.00000" for it.
    static std::string line(const char* tag, double a, double b, double c = NAN) {
        char buf[96];
        if (std::isnan(c))
            std::snprintf(buf, sizeof buf, "%s %.5f %.5f\n", tag, a, b);
        else
            std::snprintf(buf, sizeof buf, "%s %.5f %.5f %.5f\n", tag, a + 0.0, b + 0.0, c + 0.0);
        return buf;
    }
    std::string positions_, uvs_, normals_, faces_;
    int vertex_count_ = 0, normal_count_ = 0;
};

// Corners of a ring of the prism at `height`, scaled around the centre.
std::array<Point3, 6> ring(double scale, double height) {
    std::array<Point3, 6> out{};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = {rules::kHexCorners[i][0] * rules::kBlockShrink * scale, height,
                  rules::kHexCorners[i][1] * rules::kBlockShrink * scale};
    return out;
}

// The six walls sit side by side across u, each a sixth wide. v runs from 0.02 to 0.18, a margin
// of 0.02 from the texture's edge and from the top face's band. Side 2 at along = 1, up = 1 gives
// (0.5, 0.18).
Vec2 side_uv(std::size_t side, double along, double up) {
    return {static_cast<float>((side + along) / 6.0), static_cast<float>(0.02 + up * (kSideBand - 0.04))};
}

Corner on_top(Point3 p) { return {p, top_face_uv(p.x, p.z)}; }

// The six side walls between two rings; `facing` +1 faces outward, -1 inward (the hollow's inside).
void walls(ObjWriter& obj, const std::array<Point3, 6>& low, const std::array<Point3, 6>& high, int facing) {
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t j = (i + 1) % 6;
        // The hexagon is regular on screen, not in (x, z): the normal is the edge's perpendicular.
        const Point3 mid{(low[i].x + low[j].x) / 2, 0, (low[i].z + low[j].z) / 2};
        Point3 normal{low[j].z - low[i].z, 0, low[i].x - low[j].x};
        // The rings are centred on the origin, so the edge's midpoint points outward and shows
        // whether the perpendicular must be flipped, whichever way round the ring runs.
        if (dot(normal, mid) < 0) normal = {-normal.x, 0, -normal.z};
        obj.face({{low[i], side_uv(i, 0, 0)},
                  {low[j], side_uv(i, 1, 0)},
                  {high[j], side_uv(i, 1, 1)},
                  {high[i], side_uv(i, 0, 1)}},
                 {normal.x * facing, 0, normal.z * facing});
    }
}

void top(ObjWriter& obj, const std::array<Point3, 6>& r) {
    obj.face({on_top(r[0]), on_top(r[1]), on_top(r[2]), on_top(r[3]), on_top(r[4]), on_top(r[5])}, {0, 1, 0});
}

void bottom(ObjWriter& obj, const std::array<Point3, 6>& r) {
    std::vector<Corner> c;
    // All six corners share one texture point, about (0.083, 0.1), so the face shows a single side
    // colour.
    for (const Point3& p : r) c.push_back({p, side_uv(0, 0.5, 0.5)});
    obj.face(c, {0, -1, 0});
}

}  // namespace

Vec2 top_face_uv(double x, double z) {
    const double right = (x - z) / rules::kSqrt2, up = (x + z) / rules::kSqrt6;
    // An unshrunk hexagon reaches u = 0.99 at its right corner and v = 0.794 at its upper edge,
    // just inside the texture and the middle band.
    return {static_cast<float>(0.5 + 0.49 * right / kCircumradius),
            static_cast<float>(0.5 + (0.5 - kSideBand) * 0.98 * up / kApothem)};
}

Vec2 top_face_pixel(double x, double z, int size) {
    const Vec2 uv = top_face_uv(x, z);
    // v grows upward and pixel rows downward, hence the flip; the centre stays at size / 2.
    return {uv.x * size, (1 - uv.y) * size};
}

std::string block_obj() {
    ObjWriter obj;
    const auto low = ring(1, 0), high = ring(1, rules::kBlockHeight);
    top(obj, high);
    walls(obj, low, high, 1);
    bottom(obj, low);
    return obj.text("Box");
}

std::string hollow_block_obj() {
    ObjWriter obj;
    const auto low = ring(1, 0), high = ring(1, rules::kBlockHeight);
    walls(obj, low, high, 1);
    // The same walls again with opposite normals and winding, which gives the hollow its inner
    // surface.
    walls(obj, low, high, -1);
    // The floor seen through the open top, in the darker side colour.
    std::vector<Corner> floor;
    // Lifted by 0.02 so that it does not coincide with the bottom face at height 0.
    for (const Point3& p : ring(1, 0.02)) floor.push_back({p, side_uv(0, 0.5, 0.5)});
    obj.face(floor, {0, 1, 0});
    bottom(obj, low);
    return obj.text("Box_noTop");
}

std::string head_block_obj() {
    ObjWriter obj;
    const double h = rules::kBlockHeight;
    const auto low = ring(1, 0), high = ring(1, h);
    const auto cap_low = ring(kCapScale, h), cap_high = ring(kCapScale, h + kCapHeight);
    walls(obj, low, high, 1);
    bottom(obj, low);
    // The top around the cap, as six convex trapezoids.
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t j = (i + 1) % 6;
        // The inner corners match the cap's foot, so these faces leave a hole exactly where the
        // cap stands and the cap needs no bottom.
        obj.face({on_top(high[i]), on_top(high[j]), on_top(cap_low[j]), on_top(cap_low[i])}, {0, 1, 0});
    }
    walls(obj, cap_low, cap_high, 1);
    top(obj, cap_high);
    return obj.text("default");
}

}  // namespace artgen
