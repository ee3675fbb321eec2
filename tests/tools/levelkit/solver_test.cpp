// The level kit's solvers, on small figures worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/match.h"
#include "levelkit/solver.hpp"

namespace {

using rules::Cell;
using rules::replay;

TEST(Solver, CountsEveryShortestSequence) {
    // An L of two runs: laid as 1, 5 or backwards as 2, 4.
    const auto l_shape = levelkit::solve(replay({1, 5}, 5), 5);
    EXPECT_EQ(l_shape.runs, 2);
    EXPECT_EQ(l_shape.count, 2u);

    // With runs of 2, target 1, 4 doubles both cells: 1, 4 from one end or 4, 1 from the other.
    const auto doubled = levelkit::solve(replay({1, 4}, 2), 2);
    EXPECT_EQ(doubled.runs, 2);
    EXPECT_EQ(doubled.count, 2u);
    // The player's 1, 1 covers an extra cell and is no solution of it.
    EXPECT_FALSE(rules::figures_match(replay({1, 4}, 2), replay({1, 1}, 2)));
}

TEST(Solver, FindsNoWayThroughFiguresThatCannotBeLaid) {
    EXPECT_EQ(levelkit::solve({{0, 0}, {5, 5}}, 2).runs, -1);  // apart
    EXPECT_EQ(levelkit::solve(replay({1}, 5), 4).runs, -1);    // 5 blocks, runs of 4
    EXPECT_EQ(levelkit::solve({}, 5).runs, -1);
    EXPECT_EQ(levelkit::shortest_cover({{0, 0}, {2, 0}}, 2).runs, -1);  // not connected
}

TEST(Solver, CoverSeesOnlyTheCells) {
    // Retracing the first arm of an L lays three runs, but two cover its cells: such a table would
    // be unfair, and the generator rejects it.
    const std::vector<Cell> retraced = replay({1, 4, 5}, 5);
    EXPECT_EQ(levelkit::solve(retraced, 5).runs, 3);
    const auto cover = levelkit::shortest_cover(retraced, 5);
    EXPECT_EQ(cover.runs, 2);
    EXPECT_EQ(cover.count, 2u);

    // A T of three equal arms needs one retrace, and any arm may be the one: its shortest covers
    // lay different figures, so no single table is fair to all of them.
    const std::vector<Cell> t_table = replay({2, 1, 4, 4}, 3);  // down the stem, right arm twice, left
    const auto t_cover = levelkit::shortest_cover(t_table, 3);
    const auto t_exact = levelkit::solve(t_table, 3);
    EXPECT_EQ(t_cover.runs, 4);
    EXPECT_EQ(t_exact.runs, 4);
    EXPECT_GT(t_cover.count, t_exact.count);
}

TEST(Solver, FindsACoverWalkOfTheShortestLength) {
    const std::vector<Cell> figure = rules::distinct_cells(replay({0, 1, 2, 2, 4}, 4));
    const auto cover = levelkit::shortest_cover(figure, 4);
    ASSERT_GT(cover.runs, 0);
    for (std::uint64_t seed : {0u, 1u, 99u}) {
        const auto walk = levelkit::find_cover_walk(figure, 4, cover.runs, seed);
        ASSERT_TRUE(walk.has_value());
        EXPECT_EQ(static_cast<int>(walk->moves.size()), cover.runs);
        EXPECT_EQ(rules::distinct_cells(replay(walk->moves, 4, walk->start)), figure);
    }
    EXPECT_FALSE(levelkit::find_cover_walk(figure, 4, cover.runs - 1).has_value());
}

}  // namespace
