#include "rules/match.h"

namespace rules {

bool figures_match(const std::vector<Cell>& target, const std::vector<Cell>& laid) {
    if (target.empty() || target.size() != laid.size()) return false;
    // Both sides moved to their anchors: each then has a partner on the other exactly when the two
    // hold the same distinct cells.
    return distinct_cells(normalized(target)) == distinct_cells(normalized(laid));
}

}  // namespace rules
