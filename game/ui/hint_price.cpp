#include "ui/hint_price.h"

#include "core/game_config.h"

namespace HintPrice {

bool IsPriced(int currentLevel, bool isHelp) { return currentLevel >= GameConfig::hintCostFromLevel && !isHelp; }

}  // namespace HintPrice
