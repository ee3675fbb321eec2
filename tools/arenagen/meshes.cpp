/*
 * Builds the arena's meshes as OBJ text. Each public function creates an ObjWriter, feeds it flat
 * faces with their outward normals and returns its text(). The writer handles winding and index
 * bookkeeping, so the shape functions may list corners in either direction, as long as they go
 * round the outline.
 */
#include "meshes.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace arenagen {
namespace {

struct Vec {
    double x, y, z;
};

// Collects faces; each face is wound so that the engine sees its outside (its normal's side) as the front.
class ObjWriter {
public:
    explicit ObjWriter(const char* name) { text_ = std::string("# hexlay arena\no ") + name + "\n"; }
    // Needs at least three corners, the first three not on one line, since they alone decide the
    // winding.
    void face(const std::vector<Vec>& corners, Vec normal) {
        // The engine's front faces turn clockwise when seen from outside in these coordinates.
        std::vector<Vec> c = corners;
        const Vec a{c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z};
        const Vec b{c[2].x - c[0].x, c[2].y - c[0].y, c[2].z - c[0].z};
        const Vec n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        // A cross product that agrees with the normal means the order must be reversed. For the
        // cube's +x face it is (1, 0, 0), the dot product is 1 and the corners flip; the -x face
        // gives -1 and keeps its order.
        if (n.x * normal.x + n.y * normal.y + n.z * normal.z > 0) std::vector<Vec>(c.rbegin(), c.rend()).swap(c);
        std::string f = "f";
        for (const Vec& v : c) {
            verts_.push_back(v);
            const size_t i = verts_.size();
            // OBJ indices count from 1. The vertex is already stored, so its index is size(); the
            // normal is stored after the loop, hence the + 1.
            f += " " + std::to_string(i) + "/1/" + std::to_string(normals_.size() + 1);
        }
        normals_.push_back(normal);
        faces_ += f + "\n";
    }
    std::string text() const {
        std::string out = text_;
        char line[96];
        for (const Vec& v : verts_) {
            std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", v.x, v.y, v.z);
            out += line;
        }
        out += "vt 0.5 0.5\n";
        for (const Vec& n : normals_) {
            std::snprintf(line, sizeof line, "vn %.5f %.5f %.5f\n", n.x, n.y, n.z);
            out += line;
        }
        return out + faces_;
    }

private:
    std::string text_, faces_;
    std::vector<Vec> verts_, normals_;
};

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string cube_obj() {
    ObjWriter w("Cube");
    const double h = 0.5;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            std::vector<Vec> c;
            for (const auto& [u, v] : std::array<std::pair<double, double>, 4>{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}}) {
                double p[3];
                p[axis] = sign * h;
                // The cyclic step fills the other two coordinates: axis 1 puts u on z and v on x.
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                c.push_back({p[0], p[1], p[2]});
            }
            Vec n{0, 0, 0};
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
            w.face(c, n);
        }
    return w.text();
}

std::string cylinder_obj(int sides) {
    ObjWriter w("Cylinder");
    std::vector<Vec> top, bottom;
    for (int i = 0; i < sides; ++i) {
        // The middle angle am gives a side one flat normal: with 4 sides, the first spans 0 to 90
        // degrees and faces 45.
        const double a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides, am = (a0 + a1) / 2;
        const Vec p0{0.5 * std::cos(a0), 0, 0.5 * std::sin(a0)}, p1{0.5 * std::cos(a1), 0, 0.5 * std::sin(a1)};
        w.face({{p0.x, -0.5, p0.z}, {p1.x, -0.5, p1.z}, {p1.x, 0.5, p1.z}, {p0.x, 0.5, p0.z}},
               {std::cos(am), 0, std::sin(am)});
        top.push_back({p0.x, 0.5, p0.z});
        bottom.push_back({p0.x, -0.5, p0.z});
    }
    // A cap is one polygon through the whole ring, so sides must be at least 3.
    w.face(top, {0, 1, 0});
    w.face(bottom, {0, -1, 0});
    return w.text();
}

std::string disc_obj(int sides) {
    ObjWriter w("Disc");
    std::vector<Vec> ring;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * kPi * i / sides;
        ring.push_back({0.5 * std::cos(a), 0.5 * std::sin(a), 0});
    }
    // Laid flat by a 90° turn about x, so both sides are drawn.
    w.face(ring, {0, 0, -1});
    w.face(ring, {0, 0, 1});
    return w.text();
}

std::string ring_obj(int sides, double inner) {
    ObjWriter w("Ring");
    for (int i = 0; i < sides; ++i) {
        const double a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
        // inner is a radius in the same units as 0.5, not a fraction of it.
        const std::vector<Vec> quad{{0.5 * std::cos(a0), 0.5 * std::sin(a0), 0},
                                    {0.5 * std::cos(a1), 0.5 * std::sin(a1), 0},
                                    {inner * std::cos(a1), inner * std::sin(a1), 0},
                                    {inner * std::cos(a0), inner * std::sin(a0), 0}};
        w.face(quad, {0, 0, -1});
        w.face(quad, {0, 0, 1});
    }
    return w.text();
}

}  // namespace arenagen
