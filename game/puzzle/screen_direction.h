// Where each move code points on screen: code k points k × 60° clockwise from screen-up, and a swipe
// at an angle (degrees clockwise from up) means the code whose 60° sector, centred on it, holds it.
#pragma once
#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>

namespace ScreenDirection {

// The unit vector of a code, y up.
inline glm::vec2 Of(int code) {
    const float angle = static_cast<float>(code) * 3.14159265f / 3.0f;
    return {std::sin(angle), std::cos(angle)};
}

// The code of a swipe angle, in degrees clockwise from up (any angle from -360 on).
inline int32_t CodeOf(float angle) { return static_cast<int32_t>(std::fmod(angle + 360.0f + 30.0f, 360.0f) / 60.0f); }

}  // namespace ScreenDirection
