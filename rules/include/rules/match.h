// The two-way match: a laid figure matches its target when both hold as many blocks and, after
// the translation that brings the laid anchor onto the target anchor, every target block has a
// laid block at its place and every laid block a target block. Blocks laid twice count in the
// totals but need no second partner. An empty target never matches.
#pragma once

#include <vector>

#include "rules/lattice.h"

namespace rules {

bool figures_match(const std::vector<Cell>& target, const std::vector<Cell>& laid);

}  // namespace rules
