/*
 * Maps levels to themes and computes how far a theme is cleared.
 */
#include "ui/level_themes.h"

#include "rules/levels.h"

namespace LevelThemes {

int ThemeOf(int level) { return rules::theme_of_level(level); }

// With 20 levels per theme, cleared 7 and current 8 give 7 / 20 = 0.35; cleared 20 and current 21
// give 1, a full theme.
float Progress(int current, int cleared) {
    if (current / rules::kLevelsPerTheme != cleared / rules::kLevelsPerTheme) return 1.0f;
    const int within = cleared % rules::kLevelsPerTheme;
    return within == 0 ? 1.0f : static_cast<float>(within) / rules::kLevelsPerTheme;
}

}  // namespace LevelThemes
