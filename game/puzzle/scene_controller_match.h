// Whether a laid figure matches the target: the two block lists, each in its own container's local space,
// are compared after the translation that brings the laid anchor onto the target anchor. The test is two-way:
// every target block needs a laid block at its place and every laid block a target block, and both lists
// hold as many blocks. An empty target never matches.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace PuzzleMatch {

// Two positions are the same place when their squared distance is below this.
inline constexpr float kSamePlace = 1e-10f;

// The anchor of a figure: starting from (100, 100, 100), the block with the smallest x and among those the
// smallest z, comparing coordinates cut toward zero; a later block wins a tie. The anchor keeps its
// uncut position.
glm::vec3 Anchor(const std::vector<glm::vec3>& blocks);

bool FiguresMatch(const std::vector<glm::vec3>& target, const std::vector<glm::vec3>& laid);

}  // namespace PuzzleMatch
