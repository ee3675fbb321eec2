// The two-way clearance rule: a laid figure matches its target when both hold as many blocks and,
// after the translation between their anchors (smallest x, then smallest z), the two block lists
// are the same multiset of cells. An empty target never matches.
#pragma once

#include <vector>

#include "levelkit/lattice.hpp"

namespace levelkit {

// The anchor block of a non-empty list: smallest x, among those smallest z.
Cell anchor_of(const std::vector<Cell>& blocks);

bool figures_match(const std::vector<Cell>& target, const std::vector<Cell>& laid);

}  // namespace levelkit
