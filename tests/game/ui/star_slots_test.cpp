/*
 * Pins down the arithmetic of the three star slots and the reading of a slot's text as a number.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "ui/star_slots.h"

namespace {

TEST(StarSlots, CountTheSwipesLeftForEachStar) {
    // The slots hold the swipes made, twice the second argument less the swipes, and that argument
    // less the swipes: 5 and 4 give 5, 8 - 5 = 3 and 4 - 5 = -1. Nothing is clamped at zero.
    EXPECT_EQ(StarSlots::AfterSwipes(0, 4), (std::array<int, 3>{0, 8, 4}));
    EXPECT_EQ(StarSlots::AfterSwipes(4, 4), (std::array<int, 3>{4, 4, 0}));
    EXPECT_EQ(StarSlots::AfterSwipes(5, 4), (std::array<int, 3>{5, 3, -1}));
    EXPECT_EQ(StarSlots::AfterSwipes(9, 4), (std::array<int, 3>{9, -1, -5}));
    EXPECT_EQ(StarSlots::AfterSwipes(3, 0), (std::array<int, 3>{3, -3, -3}));  // a level without a table
}

TEST(StarSlots, OnlyADecimalIntegerSlotTextCounts) {
    const std::pair<const char*, int> cases[] = {{"3", 3},  {"0", 0},  {"-2", -2}, {"", -1},
                                                 {"-", -1}, {"x", -1}, {"2a", -1}, {" 2", -1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(StarSlots::ValueOf(text), value) << '"' << text << '"';
}

}  // namespace
