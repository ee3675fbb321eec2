/*
 * Computes theme, progress, star and hint values purely from its arguments and constants, holding
 * no state and touching no scene object.
 */
#include "ui/main_ui_rules.h"

#include <charconv>

#include "app/game_config.h"
#include "engine/core/text.h"
#include "rules/levels.h"

namespace MainUiRules {

int ThemeOf(int level) { return rules::theme_of_level(level); }

float ThemeProgress(int current, int cleared) {
    if (current / kLevelsPerTheme != cleared / kLevelsPerTheme) return 1.0f;
    // With current 26 and cleared 25 this is 5, giving 0.25. Cleared 20 leaves 0, which stands for
    // a finished theme and so becomes 1.
    const int within = cleared % kLevelsPerTheme;
    return within == 0 ? 1.0f : static_cast<float>(within) / kLevelsPerTheme;
}

std::array<int, 3> StarSlots(int swipes, int fullStarSteps) {
    return {swipes, 2 * fullStarSteps - swipes, fullStarSteps - swipes};
}

int SlotValue(const std::string& text) { return hx::text::ParseWhole<int>(text).value_or(-1); }

bool HintIsPriced(int currentLevel, bool isHelp) { return currentLevel >= GameConfig::hintCostFromLevel && !isHelp; }

}  // namespace MainUiRules
