// The hexagonal lattice of the puzzle: cells (x, z), the six step codes, and laying runs.
// A run of n blocks from the head lays blocks at head + i * step (i = 0 .. n-1) and leaves the
// head on the last one, so consecutive runs lay their joint cell twice.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <vector>

namespace rules {

struct Cell {
    int x = 0;
    int z = 0;
    auto operator<=>(const Cell&) const = default;
    Cell operator+(Cell o) const { return {x + o.x, z + o.z}; }
    Cell operator-(Cell o) const { return {x - o.x, z - o.z}; }
    Cell operator*(int k) const { return {x * k, z * k}; }
};

struct CellHash {
    std::size_t operator()(Cell c) const {
        return std::hash<long long>{}((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.z));
    }
};

inline constexpr int kCodeCount = 6;

// Step of one block for a direction code; codes outside 0..5 step nowhere.
Cell step_of(int code);

// The code pointing the other way (3 apart).
inline int reverse_code(int code) { return (code + 3) % kCodeCount; }

// The two codes whose runs cross the lattice diagonally (their blocks take the diagonal materials).
inline bool is_diagonal(int code) { return code == 0 || code == 3; }

// How far the head travels over a run of `run_length` blocks.
inline Cell displacement(int code, int run_length) { return step_of(code) * (run_length - 1); }

// Block i (0 .. run_length-1) of a run laid from the head.
inline Cell block_of_run(Cell head, int code, int i) { return head + step_of(code) * i; }

// Every block the moves lay, in laying order, starting with the head on `start`.
std::vector<Cell> replay(const std::vector<int>& moves, int run_length, Cell start = {});

// Where the head stands after the moves.
Cell head_after(const std::vector<int>& moves, int run_length, Cell start = {});

// The distinct cells of a block list, sorted.
std::vector<Cell> distinct_cells(std::vector<Cell> blocks);

// The anchor of a figure: starting from (100, 100), the block with the smallest x and among
// those the smallest z (a later block wins a tie). A figure lying wholly beyond x = 100 keeps the
// start as its anchor; the game's content never reaches there.
Cell anchor_of(const std::vector<Cell>& blocks);

// The block list moved so that its anchor is (0, 0), sorted: equal for two figures exactly when
// one is a translate of the other.
std::vector<Cell> normalized(std::vector<Cell> blocks);

}  // namespace rules
