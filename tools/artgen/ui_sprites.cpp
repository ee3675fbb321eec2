/*
 * Draws the interface's sprites from signed-distance shapes and keeps the list that describes
 * them. entries() builds one table, on first use, that pairs a SpriteInfo with a Draw function;
 * ui_sprites() hands out the descriptions, and write_ui_sprite() finds an entry by path, runs its
 * Draw on a fresh canvas and saves the PNG. Glyph functions only return shapes, and icon() colours
 * them on a round button. Fills cover what was painted before, so the drawing code works from back
 * to front: shadow, rim or lip, face, then highlights.
 */
#include "ui_sprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "shapes.hpp"

namespace artgen {
namespace {

using Draw = std::function<void(Canvas&)>;

// Ties what callers learn about a sprite to the function that paints it, so size and drawing come
// from the same table row.
struct Entry {
    SpriteInfo info;
    Draw draw;
};

const Color kWhite{1, 1, 1, 1};
const Color kShadow{0.1f, 0.12f, 0.18f, 0.22f};

// The two colours raised() needs: the front and the darker edge that shows beneath it.
struct Tone {
    Color face, lip;
};
// These tones are filled at start-up by calls to hex(), and entries() copies them into its
// lambdas. Don't call entries() from another file's static initialiser, where they may still be
// unset.
const Tone kOrange{hex("#f59e2e"), hex("#c8721a")};
const Tone kTeal{hex("#2fa4a9"), hex("#1c7276")};
const Tone kGrey{hex("#a3acb6"), hex("#77818c")};
const Tone kRed{hex("#e5534b"), hex("#ad3730")};
const Tone kGreen{hex("#58b368"), hex("#3a8449")};
const Tone kBlue{hex("#4a8fe0"), hex("#2f66ad")};

// The larger distance is negative only where both shapes are: -3 in a and 2 in b gives 2, which is
// outside. The result lies within a, so a's bounds are enough; pass the tighter shape first.
Shape intersect(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::max(a.distance(p), b.distance(p)); }, a.bounds};
}

Vec2 centre_of(const Canvas& c) { return {c.width() / 2.0f, c.height() / 2.0f}; }

// A raised face: a darker lip below it, a soft highlight on its upper half.
void raised(Canvas& c, const Shape& face, Tone tone, float lip) {
    // The shadow sits 2 px lower than the lip, so it still shows once the lip and the face are
    // painted over it.
    c.fill(shifted(face, {0, lip + 2}), solid(kShadow), 4);
    c.fill(shifted(face, {0, lip}), solid(tone.lip));
    c.fill(face, vertical_gradient(shade(tone.face, 1.12f), tone.face, face.bounds.y0, face.bounds.y1));
    const Rect b = face.bounds;
    // The box is centred on the face's top edge, so only its lower half meets the face and the
    // highlight covers the upper 45% of the height. Shrinking the face by 5 keeps the highlight
    // off the rim.
    const Shape upper = intersect(
        grow(face, -5), rounded_box({(b.x0 + b.x1) / 2, b.y0}, {(b.x1 - b.x0) / 2, (b.y1 - b.y0) * 0.45f}, 0));
    c.fill(upper, solid({1, 1, 1, 0.16f}));
}

void button(Canvas& c, Tone tone) {
    // Leaves room below the face for lip and shadow. At a height of 128 the face spans y 6 to 112,
    // the lip reaches 120 and the shadow 122 before its soft edge.
    const float w = c.width(), h = c.height();
    raised(c, rounded_box({w / 2, h / 2 - 5}, {w / 2 - 6, h / 2 - 11}, (h - 22) / 2.6f), tone, 8);
}

// ---- glyphs, drawn white around centre `o` within about 30 px ----

Vec2 at(Vec2 o, float x, float y) { return {o.x + x, o.y + y}; }

Shape glyph_home(Vec2 o) {
    // Growing a polygon by a small amount rounds its corners; other glyphs here do the same.
    const Shape roof = grow(polygon({at(o, 0, -27), at(o, 28, -3), at(o, -28, -3)}), 2);
    const Shape body = rounded_box(at(o, 0, 11), {18, 16}, 3);
    // The door spans y 9 to 29 while the body ends at 27, so the cut runs through the floor and
    // leaves the doorway open at the bottom.
    return subtract(unite(roof, body), rounded_box(at(o, 0, 19), {6, 10}, 2));
}

// dir must be a unit vector pointing from the base to the tip; length is measured back from the
// tip, so callers place the tip and not the base.
Shape arrow_head(Vec2 tip, Vec2 dir, float length, float half_width) {
    const Vec2 perp{-dir.y, dir.x};
    const Vec2 base = tip - dir * length;
    return polygon({tip, base + perp * half_width, base - perp * half_width});
}

Shape glyph_reset(Vec2 o) {
    const float r = 20, to = 320;
    // Moving clockwise, the heading at an angle is that angle plus 90, so at 320 degrees the arrow
    // points towards 410, the same as 50.
    const Vec2 end = o + direction(to) * r, tangent = direction(to + 90);
    // The tip lies 12 px past the arc's end and the head is 18 long, so its base starts 6 px
    // before that end and overlaps the band.
    return unite(arc(o, r, 9, 50, to), arrow_head(end + tangent * 12, tangent, 18, 14));
}

// The reset glyph mirrored left to right: a turn back, for taking the last run back.
Shape glyph_undo(Vec2 o) {
    // Here `to` is the arc's starting angle, as arc() sweeps clockwise from -140 to 130 and leaves
    // a 90-degree gap at the bottom. The head sits on that starting end and points anticlockwise:
    // -140 - 90 is the same direction as 130.
    const float r = 20, to = -140;
    const Vec2 end = o + direction(to) * r, tangent = direction(130);
    return unite(arc(o, r, 9, to, 130), arrow_head(end + tangent * 12, tangent, 18, 14));
}

Shape glyph_hint(Vec2 o) {
    const Shape bulb =
        unite(circle(at(o, 0, -7), 19), polygon({at(o, -12, 4), at(o, 12, 4), at(o, 8, 16), at(o, -8, 16)}));
    const Shape base = unite(rounded_box(at(o, 0, 21), {9, 3}, 2), rounded_box(at(o, 0, 28), {6, 3}, 2));
    // The slit separates the glass from the base. It reaches y 18.5 and the base begins at 18, so
    // the base is joined after the cut to keep its edge whole.
    return unite(subtract(bulb, rounded_box(at(o, 0, 17), {12, 1.5f}, 1)), base);
}

Shape glyph_skip(Vec2 o) {
    // The first triangle's tip and the second's left edge meet at x = -3, so the two read as one
    // double arrow.
    const Shape a = grow(polygon({at(o, -24, -16), at(o, -24, 16), at(o, -3, 0)}), 2);
    const Shape b = grow(polygon({at(o, -3, -16), at(o, -3, 16), at(o, 18, 0)}), 2);
    return unite(unite(a, b), capsule(at(o, 24, -16), at(o, 24, 16), 4));
}

Shape glyph_settings(Vec2 o) {
    Shape gear = circle(o, 20);
    for (int k = 0; k < 8; ++k) {
        const Vec2 d = direction(45.0f * k), p{-d.y, d.x};
        // A tooth starts 14 px out, inside the disc of radius 20 so that it joins on, yet clear of
        // the hole of radius 8. It narrows from 12 to 8 px before the rounding.
        const Vec2 a = o + d * 14, b = o + d * 29;
        gear = unite(gear, grow(polygon({a + p * 6, b + p * 4, b - p * 4, a - p * 6}), 1.5f));
    }
    return subtract(gear, circle(o, 8));
}

// Kept left of x = 1 so that the waves or the cross fit to its right.
Shape speaker(Vec2 o) {
    return grow(polygon({at(o, -26, -8), at(o, -15, -8), at(o, -1, -21), at(o, -1, 21), at(o, -15, 8), at(o, -26, 8)}),
                1.5f);
}

Shape glyph_sound_on(Vec2 o) {
    // Angles run clockwise from up, so both waves are centred on 90 degrees, to the right.
    return unite(speaker(o), unite(arc(at(o, 0, 0), 12, 5, 50, 130), arc(at(o, 0, 0), 23, 5, 45, 135)));
}

// half is the reach along x and y from the centre to a capsule's end point; the radius r comes on
// top.
Shape cross(Vec2 o, float half, float r) {
    return unite(capsule(at(o, -half, -half), at(o, half, half), r),
                 capsule(at(o, half, -half), at(o, -half, half), r));
}

Shape glyph_sound_off(Vec2 o) { return unite(speaker(o), cross(at(o, 17, 0), 8, 3.5f)); }

Shape phone(Vec2 o) { return unite(outline(rounded_box(o, {12, 20}, 5), 5), rounded_box(at(o, 0, 13), {3, 1.5f}, 1)); }

// The two arcs are centred on 90 and 270 degrees, one at each side of the phone.
Shape glyph_vibration_on(Vec2 o) { return unite(phone(o), unite(arc(o, 25, 4, 60, 120), arc(o, 25, 4, 240, 300))); }

Shape glyph_close(Vec2 o) { return cross(o, 16, 6); }

Shape glyph_back(Vec2 o) {
    // The shaft begins at x = -10, inside the head, whose base is at -6, so its round end stays
    // hidden.
    return unite(capsule(at(o, -10, 0), at(o, 22, 0), 5.5f), grow(arrow_head(at(o, -26, 0), {-1, 0}, 20, 18), 1.5f));
}

// dir 1 points left and -1 points right: the tip is at x = -9 * dir, the open ends at 7 * dir.
Shape chevron(Vec2 o, float dir) {
    return unite(capsule(at(o, 7 * dir, -19), at(o, -9 * dir, 0), 6.5f),
                 capsule(at(o, -9 * dir, 0), at(o, 7 * dir, 19), 6.5f));
}

// The corners' mean x is about -0.7, so the triangle looks balanced around o although it runs from
// -13 to 24.
Shape glyph_play(Vec2 o) { return grow(polygon({at(o, -13, -22), at(o, -13, 22), at(o, 24, 0)}), 3); }

Shape glyph_window(Vec2 o) {
    const Shape frame = outline(rounded_box(o, {25, 21}, 5), 5);
    // The title bar ends at y = -9, exactly where the upright divider begins.
    return unite(unite(frame, rounded_box(at(o, 0, -14), {25, 5}, 2)), rounded_box(at(o, 0, 5), {1.5f, 14}, 1));
}

Shape glyph_advert(Vec2 o) {
    const Shape screen = outline(rounded_box(at(o, 0, -4), {26, 18}, 5), 5);
    const Shape stand = unite(rounded_box(at(o, 0, 19), {3, 4}, 1), rounded_box(at(o, 0, 24), {12, 2.5f}, 2));
    return unite(unite(screen, stand), grow(polygon({at(o, -6, -12), at(o, -6, 4), at(o, 8, -4)}), 1));
}

Shape glyph_levels(Vec2 o) {
    // Rotation 30 gives flat tops, so a hexagon is 22 px wide and about 19 high; spacings of 26
    // and 24 leave gaps of 4 and about 5 px.
    Shape s = regular_polygon(at(o, -13, -12), 11, 6, 30);
    s = unite(s, regular_polygon(at(o, 13, -12), 11, 6, 30));
    s = unite(s, regular_polygon(at(o, -13, 12), 11, 6, 30));
    return unite(s, regular_polygon(at(o, 13, 12), 11, 6, 30));
}

// A round button carrying a white glyph.
Draw icon(Tone tone, std::function<Shape(Vec2)> glyph) {
    // Captures by value, because the lambda is stored in the table and runs long after icon() has
    // returned.
    return [tone, glyph](Canvas& c) {
        // The centre is 4 px high to make room for the lip: at 112 px the disc spans y 4 to 100
        // and the lip ends at 106.
        const Vec2 o{c.width() / 2.0f, c.height() / 2.0f - 4};
        raised(c, circle(o, c.width() / 2.0f - 8), tone, 6);
        const Shape g = glyph(o);
        c.fill(shifted(g, {0, 2}), solid({0, 0, 0, 0.18f}), 2);
        c.fill(g, solid(kWhite));
    };
}

Draw vibration_off_icon() {
    return [](Canvas& c) {
        icon(kGrey, glyph_vibration_on)(c);
        // Must match the centre used in icon(), or the stroke would miss the middle of the button.
        const Vec2 o{c.width() / 2.0f, c.height() / 2.0f - 4};
        // The wide stroke in the face colour erases the glyph around the white one, leaving a gap
        // of 3.5 px on both sides.
        c.fill(capsule(at(o, -24, -24), at(o, 24, 24), 7.5f), solid(kGrey.face));
        c.fill(capsule(at(o, -24, -24), at(o, 24, 24), 4), solid(kWhite));
    };
}

// ---- stars, gems, lock, cells, arrows, panels ----

Draw star_icon(bool lit) {
    return [lit](Canvas& c) {
        const Vec2 o = centre_of(c);
        const float r = c.width() / 2.0f - 8;
        // The star is made 3 px smaller and grown back, which rounds its points without changing
        // the outer radius. At 128 px that is 56, and the rim takes it to 60 of the 64 available.
        const Shape s = grow(star(o, r - 3, r * 0.45f, 5), 3);
        const Color face = lit ? hex("#ffc933") : hex("#d3d9e0"), rim = lit ? hex("#e08a10") : hex("#a9b2bc");
        c.fill(shifted(s, {0, 3}), solid(kShadow), 3);
        c.fill(grow(s, 4), solid(rim));
        c.fill(s, vertical_gradient(shade(face, 1.15f), face, o.y - r, o.y + r));
        if (lit) c.fill(grow(star(at(o, 0, -r * 0.08f), r * 0.42f, r * 0.2f, 5), 1), solid({1, 1, 1, 0.35f}));
    };
}

// Coordinates are for a gem about 60 units wide; k scales them to pixels, along with the rim and
// the shadow offset.
void gem(Canvas& c, Vec2 o, float k) {
    auto p = [&](float x, float y) { return at(o, x * k, y * k); };
    const Shape body = polygon({p(-30, -8), p(-16, -25), p(16, -25), p(30, -8), p(0, 28)});
    c.fill(shifted(grow(body, 3 * k), {0, 3 * k}), solid(kShadow), 3);
    c.fill(grow(body, 3 * k), solid(hex("#1b78b0")));
    c.fill(body, solid(hex("#4fd1ff")));
    // The crown is the part above y = -8. It and the next two facets share corners or edges with
    // the body, so change their points together.
    c.fill(polygon({p(-30, -8), p(-16, -25), p(16, -25), p(30, -8)}), solid(hex("#a6ecff")));
    c.fill(polygon({p(-13, -8), p(13, -8), p(0, 28)}), solid(hex("#2ab0ea")));
    c.fill(polygon({p(-16, -25), p(-6, -8), p(-13, -8)}), solid({1, 1, 1, 0.5f}));
}

Draw diamond_icon() {
    // At 96 px k is 1.33, so the rim's half width of 33 units becomes 44 px and stays within 48.
    return [](Canvas& c) { gem(c, at(centre_of(c), 0, -1), c.width() / 72.0f); };
}

Draw flying_diamond() {
    return [](Canvas& c) {
        const Vec2 o = centre_of(c);
        // The wide softness turns the disc into a glow. The gem's smaller scale, k = 0.71 at 64
        // px, leaves space for it.
        c.fill(circle(o, c.width() / 2.0f - 2), solid({1, 1, 1, 0.35f}), c.width() / 4.0f);
        gem(c, o, c.width() / 90.0f);
        c.fill(star(at(o, c.width() * 0.3f, -c.height() * 0.3f), 7, 2, 4), solid(kWhite));
    };
}

Draw lock_icon() {
    return [](Canvas& c) {
        const Vec2 o = centre_of(c);
        const float k = c.width() / 64.0f;
        // 450 is 90 plus a full turn, which makes the sweep go from the left over the top to the
        // right.
        const Shape shackle = arc(at(o, 0, -6 * k), 12 * k, 6 * k, 270, 450);
        // The legs are as wide as the arc's band and overlap its ends, so the bow runs on down
        // without a seam.
        const Shape legs =
            unite(rounded_box(at(o, -12 * k, 0), {3 * k, 7 * k}, 1), rounded_box(at(o, 12 * k, 0), {3 * k, 7 * k}, 1));
        const Shape body = rounded_box(at(o, 0, 12 * k), {20 * k, 15 * k}, 5 * k);
        c.fill(shifted(unite(unite(shackle, legs), body), {0, 2}), solid(kShadow), 2);
        c.fill(unite(shackle, legs), solid(hex("#8a94a0")));
        // Painted after the shackle to hide the lower ends of the legs.
        c.fill(body, vertical_gradient(hex("#9aa4b0"), hex("#6f7985"), o.y, o.y + 27 * k));
        c.fill(unite(circle(at(o, 0, 9 * k), 4 * k), rounded_box(at(o, 0, 15 * k), {1.8f * k, 5 * k}, 1)),
               solid(hex("#3d4550")));
    };
}

Draw level_cell(Tone tone, bool current) {
    return [tone, current](Canvas& c) {
        const Vec2 o = at(centre_of(c), 0, -3);
        const float r = c.width() / 2.0f - 8;
        const Shape cell = grow(regular_polygon(o, r - 6, 6, 30), 5);
        // The glow must go under the cell. At 128 px the cell reaches 55 px from its centre and
        // the glow 62, before its soft edge.
        if (current) c.fill(grow(cell, 7), solid({1, 0.95f, 0.7f, 0.9f}), 5);
        raised(c, cell, tone, 5);
        c.fill(outline(grow(cell, -7), 3), solid({1, 1, 1, 0.35f}));
    };
}

Draw tutorial_arrow(int code) {
    return [code](Canvas& c) {
        const Vec2 o = centre_of(c);
        // Code 0 points up and codes go clockwise: code 2 is 120 degrees, giving d of about (0.87,
        // 0.5), right and down since y points down.
        const Vec2 d = direction(60.0f * code), perp{-d.y, d.x};
        const float k = c.width() / 128.0f;
        const Shape shaft = capsule(o - d * (34 * k), o + d * (4 * k), 9 * k);
        // The head's base is at 6k and the shaft's round end reaches 13k, so the two overlap and
        // merge into one outline.
        const Shape head = grow(
            polygon({o + d * (44 * k), o + d * (6 * k) + perp * (26 * k), o + d * (6 * k) - perp * (26 * k)}), 2 * k);
        const Shape arrow = unite(shaft, head);
        // The offset is in screen space and not along d, so the shadow falls downward whichever
        // way the arrow points.
        c.fill(shifted(arrow, {0, 4 * k}), solid({0, 0, 0, 0.25f}), 4);
        c.fill(grow(arrow, 6 * k), solid(hex("#f5762e")));
        c.fill(arrow, solid(kWhite));
    };
}

Draw dialog_panel(Tone header, float header_height) {
    return [header, header_height](Canvas& c) {
        const float w = c.width(), h = c.height();
        const Shape card = rounded_box({w / 2, h / 2 - 4}, {w / 2 - 10, h / 2 - 14}, 36);
        c.fill(shifted(card, {0, 8}), solid({0, 0, 0, 0.25f}), 10);
        c.fill(card, solid(hex("#fffaf2")));
        // The box runs from y = -10 to header_height + 10 and the card starts at y = 10, so
        // header_height pixels of band remain visible. Intersecting with the card gives the band
        // its rounded upper corners.
        const Shape band = intersect(card, rounded_box({w / 2, header_height / 2}, {w / 2, header_height / 2 + 10}, 0));
        c.fill(band, vertical_gradient(shade(header.face, 1.1f), header.face, 10, header_height));
        c.fill(outline(grow(card, -8), 3), solid(with_alpha(hex("#e8dcc8"), 0.8f)));
    };
}

Draw tip_bubble() {
    return [](Canvas& c) {
        const float w = c.width(), h = c.height();
        const Shape body = rounded_box({w / 2, (h - 24) / 2 + 4}, {w / 2 - 8, (h - 24) / 2 - 4}, 26);
        // The tail starts 6 px above the body's lower edge. Joining them before growing gives one
        // continuous rim, with no line across the tail's root.
        const Shape tail = grow(polygon({{w / 2 - 18, h - 30}, {w / 2 + 18, h - 30}, {w / 2, h - 8}}), 2);
        const Shape bubble = unite(body, tail);
        c.fill(shifted(bubble, {0, 4}), solid(kShadow), 4);
        c.fill(grow(bubble, 3), solid(hex("#f5a23a")));
        c.fill(bubble, solid(hex("#fffaf2")));
    };
}

Draw pill(Color top, Color bottom, float inset) {
    // The corner radius equals the half height, which makes the ends semicircles; inset must stay
    // below h / 2. At 40 px high, inset 2 gives a radius of 18.
    return [=](Canvas& c) {
        const float w = c.width(), h = c.height();
        c.fill(rounded_box({w / 2, h / 2}, {w / 2 - inset, h / 2 - inset}, h / 2 - inset),
               vertical_gradient(top, bottom, 0, h));
    };
}

Draw hud_bar() {
    return [](Canvas& c) {
        const float w = c.width(), h = c.height();
        // The box reaches 40 px past both sides, more than the corner radius of 36, so no rounding
        // shows. The bar is a full-width strip with a straight lower edge, 24 px above the bottom.
        c.fill(rounded_box({w / 2, h / 2 - 20}, {w / 2 + 40, h / 2 - 4}, 36),
               vertical_gradient({1, 1, 1, 0.9f}, {1, 1, 1, 0.75f}, 0, h));
    };
}

// An outline only: the preview camera clears its own backdrop inside it, and the interface draws over it.
Draw preview_frame() {
    return [](Canvas& c) {
        const float w = c.width(), h = c.height();
        const Shape box = rounded_box({w / 2, h / 2}, {w / 2 - 6, h / 2 - 6}, 14);
        // The shadow band lies 3 px further out than the frame, so painting the frame over it
        // leaves a thin dark edge.
        c.fill(outline(grow(box, 3), 3), solid(kShadow), 2);
        c.fill(outline(box, 8), solid({1, 1, 1, 0.95f}));
    };
}

Draw dimmer() {
    // One uniform colour, so stretching the sprite to another size does not change its look.
    return [](Canvas& c) { c.fill_all(solid({0.05f, 0.06f, 0.1f, 0.55f})); };
}

const std::vector<Entry>& entries() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<Entry> list = [] {
        std::vector<Entry> e;
        // Paths must be unique, as write_ui_sprite() stops at the first match. Strings and the
        // Draw are taken by value and moved into the row.
        auto add = [&](std::string path, int w, int h, std::string use, Draw d) {
            e.push_back({{std::move(path), w, h, std::move(use)}, std::move(d)});
        };
        add("Ui/button/primary", 420, 128, "main action buttons: play, continue",
            [](Canvas& c) { button(c, kOrange); });
        add("Ui/button/secondary", 420, 128, "second buttons: levels, replay, watch an advert",
            [](Canvas& c) { button(c, kTeal); });
        add("Ui/button/grey", 420, 128, "cancel, close in dialogs", [](Canvas& c) { button(c, kGrey); });
        add("Ui/button/green", 420, 128, "skip for diamonds, hint for diamonds", [](Canvas& c) { button(c, kGreen); });
        add("Ui/button/small", 260, 100, "small buttons: back, on/off", [](Canvas& c) { button(c, kBlue); });
        // The band height in the text is typed by hand; keep it equal to the number passed to
        // dialog_panel().
        add("Ui/panel/dialog", 620, 560, "dialog frame (settings, skip, diamonds, no adverts); header band 96 px",
            dialog_panel(kOrange, 96));
        add("Ui/panel/large", 690, 1000, "level select frame; header band 110 px", dialog_panel(kTeal, 110));
        add("Ui/panel/hud_bar", 750, 150, "HUD top bar", hud_bar());
        add("Ui/panel/tip", 440, 150, "tip bubble, pointer at bottom centre", tip_bubble());
        add("Ui/panel/preview", 420, 380, "frame around the level preview", preview_frame());
        add("Ui/panel/progress_bg", 520, 40, "theme progress bar, track", pill({0, 0, 0, 0.22f}, {0, 0, 0, 0.12f}, 2));
        // Inset 4 against the track's 2 leaves 2 px of track visible around the fill when the two
        // are laid over each other at the same size.
        add("Ui/panel/progress_fill", 520, 40, "theme progress bar, fill (slice horizontally)",
            pill(hex("#8be07a"), hex("#4fae4a"), 4));
        add("Ui/panel/counter", 220, 72, "diamond counter, price and HUD label backdrop",
            pill({0, 0, 0, 0.72f}, {0, 0, 0, 0.64f}, 2));
        add("Ui/panel/dim", 64, 64, "full-screen dimmer behind dialogs (stretch)", dimmer());
        add("Ui/icon/home", 112, 112, "HUD and result: home", icon(kOrange, glyph_home));
        add("Ui/icon/reset", 112, 112, "HUD: reset", icon(kTeal, glyph_reset));
        add("Ui/icon/hint", 112, 112, "HUD: hint", icon(kGreen, glyph_hint));
        add("Ui/icon/undo", 112, 112, "HUD: take back the last run", icon(kOrange, glyph_undo));
        add("Ui/icon/skip", 112, 112, "HUD: skip", icon(kBlue, glyph_skip));
        add("Ui/icon/settings", 112, 112, "start screen: settings", icon(kGrey, glyph_settings));
        add("Ui/icon/sound_on", 112, 112, "settings: sound is on", icon(kTeal, glyph_sound_on));
        add("Ui/icon/sound_off", 112, 112, "settings: sound is off", icon(kGrey, glyph_sound_off));
        add("Ui/icon/vibration_on", 112, 112, "settings: vibration is on", icon(kTeal, glyph_vibration_on));
        add("Ui/icon/vibration_off", 112, 112, "settings: vibration is off", vibration_off_icon());
        add("Ui/icon/close", 112, 112, "dialogs: close", icon(kRed, glyph_close));
        add("Ui/icon/back", 112, 112, "level select: back", icon(kOrange, glyph_back));
        add("Ui/icon/left", 112, 112, "level select: previous page", icon(kTeal, [](Vec2 o) { return chevron(o, 1); }));
        add("Ui/icon/right", 112, 112, "level select: next page", icon(kTeal, [](Vec2 o) { return chevron(o, -1); }));
        add("Ui/icon/play", 112, 112, "start screen: play", icon(kOrange, glyph_play));
        add("Ui/icon/levels", 112, 112, "start screen: level select", icon(kTeal, glyph_levels));
        add("Ui/icon/advert", 112, 112, "not-enough-diamonds: watch an advert", icon(kBlue, glyph_advert));
        add("Ui/icon/window", 112, 112, "preview window toggle, no-adverts dialog", icon(kBlue, glyph_window));
        add("Ui/icon/star_on", 128, 128, "lit star (HUD slots, result, level cells)", star_icon(true));
        add("Ui/icon/star_off", 128, 128, "unlit star", star_icon(false));
        add("Ui/icon/lock", 64, 64, "level cell: locked mark", lock_icon());
        add("Ui/icon/diamond", 96, 96, "diamond count, prices", diamond_icon());
        add("Ui/icon/diamond_fly", 64, 64, "flying diamond of the result screen", flying_diamond());
        add("Ui/level/cleared", 128, 128, "level cell: cleared", level_cell(kGreen, false));
        add("Ui/level/current", 128, 128, "level cell: current, with a glow", level_cell(kOrange, true));
        add("Ui/level/locked", 128, 128, "level cell: locked", level_cell(kGrey, false));
        // code is captured by value in tutorial_arrow(), so the loop variable may change
        // afterwards. Code 2 gives "Ui/jiantou/2" and 120 degrees.
        for (int code = 0; code < 6; ++code)
            add("Ui/jiantou/" + std::to_string(code), 128, 128,
                "tutorial arrow for code " + std::to_string(code) + " (" + std::to_string(60 * code) +
                    " deg clockwise from up)",
                tutorial_arrow(code));
        return e;
    }();
    return list;
}

}  // namespace

// Returns copies in table order; changing them does not affect the table.
std::vector<SpriteInfo> ui_sprites() {
    std::vector<SpriteInfo> out;
    for (const Entry& e : entries()) out.push_back(e.info);
    return out;
}

// Only sprite.path is used: size and drawing come from the table, even if the caller's copy holds
// other values. An unknown path returns false and writes nothing; otherwise the result is that of
// save_png().
bool write_ui_sprite(const SpriteInfo& sprite, const std::string& file) {
    for (const Entry& e : entries()) {
        if (e.info.path != sprite.path) continue;
        Canvas c(e.info.width, e.info.height, 4);
        e.draw(c);
        return c.save_png(file);
    }
    return false;
}

}  // namespace artgen
