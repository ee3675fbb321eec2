// Whether a hint costs diamonds: from "currentLevel" GameConfig::hintCostFromLevel (4) on, unless it was paid for
// on this level.
#pragma once

namespace HintPrice {

bool IsPriced(int currentLevel, bool isHelp);

}  // namespace HintPrice
