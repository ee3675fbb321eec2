// The main camera's framing of the laid figure: from the figure's extent on screen (bottom-canvas units
// relative to the screen centre, measured at the default size), the orthographic size it needs, the
// camera's lift and shift, the durations, the size on clearance and the background sprite's scale.
#pragma once
#include <glm/glm.hpp>

namespace PuzzleFraming {

inline constexpr float kExtentDivisor = 550.0f;  // canvas units × size / 550 = the size a figure needs
inline constexpr float kCentreDivisor = 66.5f;   // canvas units / 66.5 = camera shift in local units
inline constexpr float kSmallestSize = 10.0f;
inline constexpr float kClearanceShift = 1.5f;
inline constexpr float kPlayDuration = 0.5f;
inline constexpr float kClearanceDuration = 2.0f;

struct Extent {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

struct Framing {
    float need = 0;  // orthographic size the figure needs
    float lift = 0;  // added to the vertical shift
    float duration = 0;
    float size = 0;           // the size tweened to
    float clearanceSize = 0;  // the second size tween on clearance (0 otherwise)
    glm::vec3 shift{0.0f};    // relative move of the camera's local position
};

Framing Frame(const Extent& extent, bool isTongguan, float defaultSize, float startPosY);

// The background sprite's local scale at orthographic size s.
inline glm::vec3 BackgroundScale(float s) { return {s * 100 / 10, s * 2 / 10, 0}; }

}  // namespace PuzzleFraming
