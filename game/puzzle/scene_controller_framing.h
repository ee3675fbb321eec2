// The main camera's framing of the laid figure: the orthographic size and the place in its rig's plane that
// show the figure whole inside the free play area (the part of the screen between the preview frame and the
// bottom buttons), with air of at least one block around it, never tighter than the smallest size.
#pragma once
#include <span>

#include <glm/glm.hpp>

#include "engine/tween/ease.h"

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

// The view a share t of the way from `from` to `to`: size and place move together, so every view on the way
// shows what both ends show.
View Between(const View& from, const View& to, float t);

// The smallest share t (0 … 1) of the way from `from` to `to` from which on the view shows lo … hi inside
// `free` with `margin` world units of air; 1 when no view before the end does.
float EarliestShare(const View& from, const View& to, glm::vec2 lo, glm::vec2 hi, float margin, Area free,
                    float aspect);

// How far a move must be at a moment after it starts.
struct Need {
    float time = 0, share = 0;
};
struct Move {
    hx::Ease ease = hx::kDefaultEase;
    float duration = 0;
};
// The gentlest move that is at least each need's share of the way at its time: `longest` eased out ever more
// steeply, then shorter (not below `shortest`) on the steepest ease.
Move LeadingMove(std::span<const Need> needs, float longest, float shortest);

}  // namespace PuzzleFraming
