// A figure drawn as edges between joints: joints sit n - 1 cells apart on the lattice, and each
// edge is exactly one run. Grows random connected figures and measures them.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "rules/lattice.h"
#include "rng.hpp"

namespace levelgen {

using rules::Cell;

struct Edge {
    Cell from;  // joint coordinates, in joint units
    int code;   // 0, 1 or 2: the other end is from + step_of(code)
    auto operator<=>(const Edge&) const = default;
};

class EdgeGraph {
public:
    // Adds the edge between joint `a` and its neighbour along `code`; false if it is there already.
    bool add(Cell a, int code);
    bool has(Cell a, int code) const;

    int edge_count() const { return static_cast<int>(edges_.size()); }
    int degree(Cell joint) const;
    int branch_count() const;   // joints where three or more edges meet
    int segment_count() const;  // maximal straight lines
    bool touches(Cell joint) const { return degree(joint) > 0; }

    // The cells of every edge laid with runs of `run_length` blocks (each cell once).
    std::vector<Cell> cells(int run_length) const;

private:
    static Edge canonical(Cell a, int code);
    std::set<Edge> edges_;
    std::map<Cell, int> degree_;
};

struct GrowthGoal {
    int edges = 2;
    int branches = 0;
    double loop_chance = 0;      // chance to close a loop onto an existing joint when possible
    double straight_chance = 0;  // chance that a tip goes on straight
};

// A random connected figure with exactly the goal's edges and branches, or an empty graph when
// this attempt missed.
EdgeGraph grow(const GrowthGoal& goal, Rng& rng);

}  // namespace levelgen
