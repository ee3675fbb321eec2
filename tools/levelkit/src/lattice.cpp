/*
 * Turns move codes into laid blocks and puts block lists into forms that can be compared.
 * Replaying moves and finding the final head use the same advance of run_length - 1 steps, and the
 * two must stay in step.
 */
#include "levelkit/lattice.hpp"

#include <algorithm>

namespace levelkit {

// Codes three apart are opposite directions, such as 1 (1, 0) and 4 (-1, 0). An unknown code gives
// a zero step, which leaves the head in place.
Cell step_of(int code) {
  static constexpr Cell kSteps[kCodeCount] = {{1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}};
  if (code < 0 || code >= kCodeCount) return {0, 0};
  return kSteps[code];
}

std::vector<Cell> replay(const std::vector<int>& moves, int run_length, Cell start) {
  std::vector<Cell> blocks;
  if (run_length <= 0) return blocks;
  blocks.reserve(moves.size() * static_cast<std::size_t>(run_length));
  Cell head = start;
  for (int code : moves) {
    const Cell step = step_of(code);
    for (int i = 0; i < run_length; ++i) blocks.push_back(head + step * i);
    // The next run starts on this run's last block, so joints appear twice: moves {1, 1} of length
    // 3 from (0, 0) lay x = 0, 1, 2, 2, 3, 4.
    head = head + step * (run_length - 1);
  }
  return blocks;
}

Cell head_after(const std::vector<int>& moves, int run_length, Cell start) {
  Cell head = start;
  for (int code : moves) head = head + step_of(code) * (run_length - 1);
  return head;
}

std::vector<Cell> distinct_cells(std::vector<Cell> blocks) {
  std::sort(blocks.begin(), blocks.end());
  // unique drops only adjacent equals, so the sort must come first.
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  return blocks;
}

std::vector<Cell> normalized(std::vector<Cell> blocks) {
  if (blocks.empty()) return blocks;
  // Copied, not referenced, because the loop below changes the anchor element too. Duplicates are
  // kept, so results compare as multisets.
  const Cell anchor = *std::min_element(blocks.begin(), blocks.end());
  for (Cell& c : blocks) c = c - anchor;
  std::sort(blocks.begin(), blocks.end());
  return blocks;
}

}  // namespace levelkit
