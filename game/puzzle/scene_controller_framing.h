// The main camera's framing of the laid figure: the orthographic size and the place in its rig's plane that
// show the figure whole inside the free play area (the part of the screen between the preview frame and the
// bottom buttons), with air of at least one block around it, never tighter than the smallest size.
#pragma once
#include <glm/glm.hpp>

namespace PuzzleFraming {

inline constexpr float kSmallestSize = 10.0f;  // the camera never frames tighter than this
inline constexpr float kPlayDuration = 0.5f;
inline constexpr float kMarginBlocks = 1.25f;  // air around the figure, in block widths (at least one is kept)

// A rectangle of the screen as fractions of it, from the bottom-left.
struct Area {
    glm::vec2 min{0.0f}, max{1.0f};
    bool operator==(const Area&) const = default;
};

// Where the camera stands in its rig's plane (world units) and its orthographic size.
struct View {
    glm::vec2 centre{0.0f};
    float size = kSmallestSize;
};

// The view that shows a figure whose outline spans lo … hi in the camera's plane inside `free`, with `margin`
// world units of air on every side, for a camera of that aspect (width / height): the smallest size that
// fits, at least `smallest`, with the figure's centre on the free area's centre. An empty free area counts as
// the whole screen.
View Fit(glm::vec2 lo, glm::vec2 hi, float margin, Area free, float aspect, float smallest = kSmallestSize);

}  // namespace PuzzleFraming
