#include "levelkit/clearance.hpp"

#include <algorithm>

namespace levelkit {

Cell anchor_of(const std::vector<Cell>& blocks) {
  return *std::min_element(blocks.begin(), blocks.end());
}

bool figures_match(const std::vector<Cell>& target, const std::vector<Cell>& laid) {
  if (target.empty() || target.size() != laid.size()) return false;
  // Translating both to their anchors and sorting compares them as multisets: every block of each
  // side then has its own partner on the other.
  return normalized(target) == normalized(laid);
}

}  // namespace levelkit
