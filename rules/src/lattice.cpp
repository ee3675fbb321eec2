/*
 * Replays move codes into block cells and brings figures into a comparable form. Each code lays
 * run_length blocks from the head, which then advances by the whole run; shifting the anchor to
 * the origin and sorting makes figures independent of where they were laid.
 */
#include "rules/lattice.h"

#include <algorithm>

namespace rules {

Cell step_of(int code) {
    static constexpr Cell kSteps[kCodeCount] = {{1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}};
    // An unknown code becomes a zero step instead of an out-of-range read.
    if (code < 0 || code >= kCodeCount) return {0, 0};
    return kSteps[code];
}

std::vector<Cell> replay(const std::vector<int>& moves, int run_length, Cell start) {
    std::vector<Cell> blocks;
    if (run_length <= 0) return blocks;
    blocks.reserve(moves.size() * static_cast<std::size_t>(run_length));
    Cell head = start;
    for (int code : moves) {
        for (int i = 0; i < run_length; ++i) blocks.push_back(block_of_run(head, code, i));
        head = head + displacement(code, run_length);
    }
    return blocks;
}

Cell head_after(const std::vector<int>& moves, int run_length, Cell start) {
    Cell head = start;
    for (int code : moves) head = head + displacement(code, run_length);
    return head;
}

std::vector<Cell> distinct_cells(std::vector<Cell> blocks) {
    // unique drops only equal neighbours, so the sort must come first.
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

Cell anchor_of(const std::vector<Cell>& blocks) {
    // Smallest x wins, then smallest z: (2,0), (1,5), (1,3) give (1,3).
    Cell anchor{100, 100};
    for (Cell c : blocks)
        if (c.x < anchor.x || (c.x == anchor.x && c.z <= anchor.z)) anchor = c;
    return anchor;
}

std::vector<Cell> normalized(std::vector<Cell> blocks) {
    if (blocks.empty()) return blocks;
    const Cell anchor = anchor_of(blocks);
    for (Cell& c : blocks) c = c - anchor;
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

}  // namespace rules
