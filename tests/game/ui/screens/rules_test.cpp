#include <gtest/gtest.h>

#include "ui/main_ui_rules.h"

namespace {

TEST(MainUiRules, ThemesAreTwentyLevelsEach) {
    const std::pair<int, int> cases[] = {{1, 1}, {19, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {300, 15}};
    for (const auto& [level, theme] : cases) EXPECT_EQ(MainUiRules::ThemeOf(level), theme) << level;
}

TEST(MainUiRules, ThemeProgressOfTheResultScreen) {
    struct Case {
        int current, cleared;
        float progress;
    };
    const Case cases[] = {
        {6, 5, 0.25f},   // within the theme
        {20, 19, 1.0f},  // the saved level has moved on to the next theme
        {21, 20, 1.0f},  // the theme's last level
        {22, 21, 0.05f},
        {8, 7, 0.35f},
        {10, 3, 0.15f},  // replaying an earlier level of the same theme
        {25, 3, 1.0f},   // replaying a level of a finished theme
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MainUiRules::ThemeProgress(c.current, c.cleared), c.progress) << c.current << " " << c.cleared;
}

TEST(MainUiRules, StarSlotsCountTheSwipesLeftForEachStar) {
    EXPECT_EQ(MainUiRules::StarSlots(0, 4), (std::array<int, 3>{0, 8, 4}));
    EXPECT_EQ(MainUiRules::StarSlots(4, 4), (std::array<int, 3>{4, 4, 0}));
    EXPECT_EQ(MainUiRules::StarSlots(5, 4), (std::array<int, 3>{5, 3, -1}));
    EXPECT_EQ(MainUiRules::StarSlots(9, 4), (std::array<int, 3>{9, -1, -5}));
    EXPECT_EQ(MainUiRules::StarSlots(3, 0), (std::array<int, 3>{3, -3, -3}));  // a level without a table
}

TEST(MainUiRules, OnlyADecimalIntegerSlotTextCounts) {
    const std::pair<const char*, int> cases[] = {{"3", 3},   {"0", 0},   {"-2", -2}, {"", -1},
                                                  {"-", -1}, {"x", -1}, {"2a", -1}, {" 2", -1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(MainUiRules::SlotValue(text), value) << '"' << text << '"';
}

TEST(MainUiRules, HintsArePricedFromLevelFourUntilPaidFor) {
    EXPECT_FALSE(MainUiRules::HintIsPriced(3, false));
    EXPECT_TRUE(MainUiRules::HintIsPriced(4, false));
    EXPECT_TRUE(MainUiRules::HintIsPriced(120, false));
    EXPECT_FALSE(MainUiRules::HintIsPriced(120, true));
}

}  // namespace
