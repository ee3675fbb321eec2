/*
 * Frames a figure by projecting its block corners onto the screen axes, centring on their bounds
 * and sizing the view for the tighter direction. fits projects the cells again and tests them
 * against a given frame.
 */
#include "rules/preview_frame.h"

#include <algorithm>

#include "rules/figure_shape.h"

namespace rules {

ScreenBounds screen_bounds(const std::vector<Cell>& cells) {
    ScreenBounds b;
    bool first = true;
    for (Cell c : distinct_cells(cells)) {
        for (const Point3& p : block_corners(c.x, c.z)) {
            const double r = screen_right(p), u = screen_up(p);
            // The first corner seeds the bounds; starting from zeros would pull the origin into a
            // figure lying away from it.
            if (first) {
                b = {r, r, u, u};
                first = false;
            }
            b.left = std::min(b.left, r), b.right = std::max(b.right, r);
            b.bottom = std::min(b.bottom, u), b.top = std::max(b.top, u);
        }
    }
    return b;
}

PreviewFrame frame_preview(const std::vector<Cell>& cells) {
    const ScreenBounds b = screen_bounds(cells);
    const double half_width = (b.right - b.left) / 2, half_height = (b.top - b.bottom) / 2;
    // Half-height 6 and half-width 9 give max(6, 9 / 1.125 = 8) * 1.25 = 10.
    const double size = std::max(half_height, half_width / kPreviewAspect) * kPreviewMargin;
    return {(b.left + b.right) / 2, (b.bottom + b.top) / 2, std::max(size, kPreviewMinSize)};
}

bool fits(const PreviewFrame& frame, const std::vector<Cell>& cells) {
    const ScreenBounds b = screen_bounds(cells);
    const double half_height = frame.size, half_width = frame.size * kPreviewAspect;
    return b.left >= frame.x - half_width && b.right <= frame.x + half_width && b.bottom >= frame.y - half_height &&
           b.top <= frame.y + half_height;
}

}  // namespace rules
