/*
 * Stores a figure as a set of edges with a count of edges at each joint, and grows random
 * connected figures from it. grow lays one edge from the origin, then calls step repeatedly; step
 * picks a joint already reached, and try_edge adds an edge there if the branch limit and loop
 * chance allow. Starting each edge at a reached joint is what keeps the figure connected.
 */
#include "edge_graph.hpp"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

using rules::step_of;

// An edge can be named from either end, with codes that differ by 3. Codes 3 to 5 are rewritten
// from the far end, so code 4 at a becomes code 1 at a + step_of(4). Without this the set would
// hold the same edge twice.
Edge EdgeGraph::canonical(Cell a, int code) {
    if (code >= 3) return {a + step_of(code), code - 3};
    return {a, code};
}

bool EdgeGraph::has(Cell a, int code) const { return edges_.count(canonical(a, code)) > 0; }

bool EdgeGraph::add(Cell a, int code) {
    // A repeated edge leaves before the degrees are touched, so they count each edge once.
    if (!edges_.insert(canonical(a, code)).second) return false;
    ++degree_[a];
    ++degree_[a + step_of(code)];
    return true;
}

int EdgeGraph::degree(Cell joint) const {
    auto it = degree_.find(joint);
    return it == degree_.end() ? 0 : it->second;
}

int EdgeGraph::branch_count() const {
    return static_cast<int>(
        std::count_if(degree_.begin(), degree_.end(), [](const auto& jd) { return jd.second >= 3; }));
}

// Two edges with opposite codes at a joint form one straight line, so each such pair lowers the
// count by one. Three edges in a row have two such joints: 3 - 2 = 1 segment.
int EdgeGraph::segment_count() const {
    int merges = 0;
    for (const auto& [joint, deg] : degree_)
        for (int code = 0; code < 3; ++code)
            if (has(joint, code) && has(joint, code + 3)) ++merges;
    return edge_count() - merges;
}

std::vector<Cell> EdgeGraph::cells(int run_length) const {
    std::vector<Cell> out;
    // A run of n blocks spans n - 1 steps. With runs of 5, joints lie 4 cells apart and
    // neighbouring edges share the joint's cell, which distinct_cells reduces to one.
    const int span = run_length - 1;
    for (const Edge& e : edges_) {
        const Cell start = e.from * span;
        for (int i = 0; i < run_length; ++i) out.push_back(start + step_of(e.code) * i);
    }
    return rules::distinct_cells(std::move(out));
}

namespace {

struct Grower {
    const GrowthGoal& goal;
    Rng& rng;
    EdgeGraph graph;
    std::map<Cell, int> arrival;  // code of the edge that first reached each joint
    std::vector<Cell> order;      // joints in the order they were reached

    bool branches_ok_after(Cell a, Cell b) const {
        int branches = graph.branch_count();
        // Called before the edge is added: a joint of degree 2 would become a branch, while one of
        // degree 3 or more is counted already.
        if (graph.degree(a) == 2) ++branches;
        if (graph.degree(b) == 2) ++branches;
        return branches <= goal.branches;
    }

    // Tries to add one edge from `joint` along `code`; loops onto existing joints are rationed.
    bool try_edge(Cell joint, int code) {
        const Cell to = joint + step_of(code);
        if (graph.has(joint, code)) return false;
        if (graph.touches(to) && !rng.chance(goal.loop_chance)) return false;
        if (!branches_ok_after(joint, to)) return false;
        const bool fresh = !graph.touches(to);
        graph.add(joint, code);
        if (fresh) {
            arrival[to] = code;
            order.push_back(to);
        }
        return true;
    }

    int pick_code_from(Cell joint) {
        auto it = arrival.find(joint);
        if (it != arrival.end() && rng.chance(goal.straight_chance)) return it->second;
        return rng.below(rules::kCodeCount);
    }

    bool step() {
        const std::vector<Cell>& joints = order;
        std::vector<Cell> tips, middles;
        for (Cell j : joints) (graph.degree(j) == 1 ? tips : middles).push_back(j);
        const int left = goal.edges - graph.edge_count();
        const int missing = goal.branches - graph.branch_count();
        // When as many branches are missing as edges remain, each remaining edge has to make one,
        // so chance no longer decides.
        const bool branch_now = missing > 0 && (missing >= left || rng.chance(0.35));
        const std::vector<Cell>& from = (branch_now && !middles.empty()) ? middles : (tips.empty() ? joints : tips);
        // Growing from the newest tips keeps arms long and the figure open.
        const Cell joint =
            rng.chance(0.6) ? from.back() : from[static_cast<std::size_t>(rng.below(static_cast<int>(from.size())))];
        return try_edge(joint, pick_code_from(joint));
    }
};

}  // namespace

EdgeGraph grow(const GrowthGoal& goal, Rng& rng) {
    Grower g{goal, rng, {}, {}, {}};
    const int first = rng.below(rules::kCodeCount);
    g.graph.add({0, 0}, first);
    g.arrival[step_of(first)] = first;
    g.order = {Cell{0, 0}, step_of(first)};
    // Attempts may add nothing, so the tries are capped at 40 per wanted edge. A miss returns an
    // empty graph, which build_level skips.
    for (int tries = 0; g.graph.edge_count() < goal.edges && tries < goal.edges * 40; ++tries) g.step();
    if (g.graph.edge_count() != goal.edges || g.graph.branch_count() != goal.branches) return {};
    return g.graph;
}

}  // namespace levelgen
