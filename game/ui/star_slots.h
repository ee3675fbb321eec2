// The HUD's three star slots: what each counts after some swipes, and a slot's text read back as the result
// screen reads it to light its stars.
#pragma once
#include <array>
#include <string>

namespace StarSlots {

// After `swipes` swipes on a level whose full-star count is `fullStarSteps`: slot 0 the swipes so far (never
// lost), slot 1 twice the full count minus the swipes, slot 2 the full count minus the swipes. A slot below 0
// is unlit.
std::array<int, 3> AfterSwipes(int swipes, int fullStarSteps);

// A slot text: a decimal integer, else -1 (unlit).
int ValueOf(const std::string& text);

}  // namespace StarSlots
