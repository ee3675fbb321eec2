/*
 * Prices a hint without keeping state: unpaid level 4 costs, 3 does not.
 */
#include "ui/hint_price.h"

#include "core/game_config.h"

namespace HintPrice {

bool IsPriced(int level, bool paid) { return level >= GameConfig::hintCostFromLevel && !paid; }

}  // namespace HintPrice
