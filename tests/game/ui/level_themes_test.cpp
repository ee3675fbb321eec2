#include <gtest/gtest.h>

#include <utility>

#include "ui/level_themes.h"

namespace {

TEST(LevelThemes, ThemesAreTwentyLevelsEach) {
    const std::pair<int, int> cases[] = {{1, 1}, {19, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {300, 15}};
    for (const auto& [level, theme] : cases) EXPECT_EQ(LevelThemes::ThemeOf(level), theme) << level;
}

TEST(LevelThemes, ProgressOfTheResultScreen) {
    struct Case {
        int current, cleared;
        float progress;
    };
    const Case cases[] = {
        {6, 5, 0.25f},                                   // within the theme
        {20, 19, 1.0f},                                  // the saved level has moved on to the next theme
        {21, 20, 1.0f},                                  // the theme's last level
        {22, 21, 0.05f}, {8, 7, 0.35f}, {10, 3, 0.15f},  // replaying an earlier level of the same theme
        {25, 3, 1.0f},                                   // replaying a level of a finished theme
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LevelThemes::Progress(c.current, c.cleared), c.progress) << c.current << " " << c.cleared;
}

}  // namespace
