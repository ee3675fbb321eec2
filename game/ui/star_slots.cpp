/*
 * Converts swipes to slot values and slot text to numbers: with a full count of 5, seven swipes
 * give 7, 3 and -2.
 */
#include "ui/star_slots.h"

#include "engine/core/text.h"

namespace StarSlots {

std::array<int, 3> AfterSwipes(int swipes, int fullStarSteps) {
    return {swipes, 2 * fullStarSteps - swipes, fullStarSteps - swipes};
}

int ValueOf(const std::string& text) { return hx::text::ParseWhole<int>(text).value_or(-1); }

}  // namespace StarSlots
