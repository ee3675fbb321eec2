// Searches for the shortest ways to lay a figure. Runs never leave the figure's cells, so the
// searches stay small: a figure of 20 runs is solved in milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/lattice.h"

namespace levelkit {

using rules::Cell;

struct SolveResult {
    int runs = -1;            // fewest runs; -1 when no walk lays the figure
    std::uint64_t count = 0;  // distinct move sequences with that many runs
    bool complete = true;     // false when the search gave up (figure too large, too many states)
};

// Fewest runs of `run_length` blocks whose laid blocks match `target` under the clearance rule
// (same multiset of cells up to translation), from any start cell.
SolveResult solve(const std::vector<Cell>& target, int run_length);

// Fewest runs whose blocks cover exactly the cells of `target` (what the preview shows), each run
// inside them, and how many move sequences do. Walks longer than `max_runs` are not searched.
SolveResult shortest_cover(const std::vector<Cell>& target, int run_length, int max_runs = 40);

struct Walk {
    Cell start;
    std::vector<int> moves;
};

// One walk of `runs` runs that covers exactly the cells of `target` (pass the count that
// shortest_cover found). `order_seed` picks which one, deterministically.
std::optional<Walk> find_cover_walk(const std::vector<Cell>& target, int run_length, int runs,
                                    std::uint64_t order_seed = 0);

}  // namespace levelkit
