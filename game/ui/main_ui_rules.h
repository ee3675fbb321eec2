// The arithmetic of the main screen, apart from its scene: themes of 20 levels, the result screen's theme
// progress, the HUD's star slots and the lit result stars, the price of a hint.
#pragma once
#include <array>
#include <string>

namespace MainUiRules {

constexpr int kLevelsPerTheme = 20;

// Levels 1–20 are theme 1, 21–40 theme 2, …
int ThemeOf(int level);

// The result screen's progress through the theme of `cleared`, with `current` the saved "currentLevel".
float ThemeProgress(int current, int cleared);

// The three HUD star slots after `swipes` swipes on a level whose full-star count is `fullStarSteps`:
// slot 0 the swipes so far (never lost), slot 1 twice the full count minus the swipes, slot 2 the full count
// minus the swipes. A slot below 0 is unlit.
std::array<int, 3> StarSlots(int swipes, int fullStarSteps);

// A slot text read as the result screen reads it: a decimal integer, else -1 (unlit).
int SlotValue(const std::string& text);

// Whether a hint costs diamonds: from "currentLevel" 4 on, unless it was paid for on this level.
bool HintIsPriced(int currentLevel, bool isHelp);

}  // namespace MainUiRules
