/*
 * Pins when a hint carries a price: from level 4 on, unless already paid for.
 */
#include <gtest/gtest.h>

#include "ui/hint_price.h"

namespace {

TEST(HintPrice, HintsArePricedFromLevelFourUntilPaidFor) {
    EXPECT_FALSE(HintPrice::IsPriced(3, false));
    EXPECT_TRUE(HintPrice::IsPriced(4, false));
    EXPECT_TRUE(HintPrice::IsPriced(120, false));
    EXPECT_FALSE(HintPrice::IsPriced(120, true));
}

}  // namespace
