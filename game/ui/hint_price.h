// Whether a hint costs diamonds: on the level played from GameConfig::hintCostFromLevel (4) on, unless it was
// paid for on that level before.
#pragma once

namespace HintPrice {

bool IsPriced(int level, bool paid);

}  // namespace HintPrice
