// Framing of the level preview: an orthographic camera looking along (1, -1, 1) whose local
// position (X, Y, 0) lies in its own screen plane, in preview-container units with cell (0, 0) at
// the origin; its viewport is 1.125 times as wide as high.
#pragma once

#include <vector>

#include "rules/lattice.h"

namespace rules {

inline constexpr double kPreviewAspect = 1.125;
inline constexpr double kPreviewMargin = 1.25;
inline constexpr double kPreviewMinSize = 2.5;

struct ScreenBounds {
    double left = 0, right = 0, bottom = 0, top = 0;
};

struct PreviewFrame {
    double x = 0;     // camera's local x: centre of the figure on screen, rightwards
    double y = 0;     // camera's local y: centre of the figure on screen, upwards
    double size = 0;  // orthographic size: half the view's height
};

// Screen extent of the blocks standing on the cells, corners and height included.
ScreenBounds screen_bounds(const std::vector<Cell>& cells);

PreviewFrame frame_preview(const std::vector<Cell>& cells);

// Whether every block lies inside the frame's view.
bool fits(const PreviewFrame& frame, const std::vector<Cell>& cells);

}  // namespace rules
