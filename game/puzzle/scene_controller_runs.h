// One run of blocks as the scene shows it; the rules give its cells. The place of a cell, where the head
// block goes, which entry of the diagonal material set a block of a diagonal run takes, the set's render
// queues, block names, and snapping the head to a cell.
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "rules/lattice.h"

namespace PuzzleRuns {

// A cell's place in its container's local space: blocks stand at height 0.
inline glm::vec3 CellPosition(rules::Cell c, float y = 0) {
    return {static_cast<float>(c.x), y, static_cast<float>(c.z)};
}
inline bool IsDiagonal(int code) { return rules::is_diagonal(code); }
// Block i (0 … n−1) of a run from the head block's position, at height 0.
inline glm::vec3 BlockPosition(const glm::vec3& head, int code, int i) {
    return glm::vec3(head.x, 0, head.z) + CellPosition(rules::block_of_run({}, code, i));
}
// How far the head block travels over a run of n blocks.
inline glm::vec3 HeadDisplacement(int code, int n) { return CellPosition(rules::displacement(code, n)); }

// The diagonal material set of n entries: 3000 at both ends, 2999 for entry 1, n − k + 3000 otherwise.
int DiagonalRenderQueue(int k, int n);
// The set entry of block i of a diagonal run: the block with the greatest x + z takes entry 0.
int DiagonalEntry(int code, int i, int n);
// Blocks whose material's name begins with "2" show the hollow mesh.
inline bool ShowsHollowMesh(std::string_view materialName) { return !materialName.empty() && materialName[0] == '2'; }
// Run counter, "_", render queue: "3_2000".
std::string BlockName(int run, int renderQueue);

// Nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4, −2.5 → −2).
float SnapToCell(float v);

// The head block's size while it waits for the next swipe: a little larger than a block.
inline constexpr float kHeadScale = 1.1f;

// Travel time of the head block and the delay of block i of a run; a block then grows to its size, and the
// head block to its waiting size once it arrives, each eased out over its time.
inline constexpr float kBlockGrowTime = 0.15f;
inline constexpr float kHeadGrowTime = 0.12f;
inline float HeadTravelTime(int n) { return static_cast<float>(n - 1) * 0.025f; }
inline float BlockDelay(int i) { return static_cast<float>(i) * 0.025f; }

}  // namespace PuzzleRuns
