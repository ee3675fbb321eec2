// The lattice, the two-way clearance rule and the preview framing, on small figures worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/match.h"
#include "rules/preview_frame.h"

namespace {

using rules::Cell;
using rules::replay;

TEST(Lattice, RunsLayFromTheHeadAndShareTheirJoint) {
    const std::vector<Cell> up = replay({0}, 5);
    EXPECT_EQ(up, (std::vector<Cell>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));

    const std::vector<Cell> corner = replay({1, 5}, 5);
    ASSERT_EQ(corner.size(), 10u);
    EXPECT_EQ(std::count(corner.begin(), corner.end(), Cell{4, 0}), 2);
    EXPECT_EQ(rules::head_after({1, 5}, 5), (Cell{4, 4}));
    EXPECT_EQ(rules::head_after({3}, 5), (Cell{-4, -4}));
    EXPECT_TRUE(replay({7}, 3) == (std::vector<Cell>{{0, 0}, {0, 0}, {0, 0}})) << "unknown codes step nowhere";
}

struct MatchCase {
    const char* name;
    int run_length;
    std::vector<int> target, laid;
    bool match;
};

TEST(Clearance, IsTwoWay) {
    const MatchCase cases[] = {
        {"same moves", 5, {1, 5}, {1, 5}, true},
        {"laid from the other end", 5, {1, 5}, {2, 4}, true},
        {"extra laid cell with equal counts", 2, {1, 4}, {1, 1}, false},
        {"same cells, one run more", 5, {1, 4}, {1, 4, 1}, false},
        {"mirror figure", 5, {1, 5}, {1, 2}, false},
        {"diagonal figure", 3, {0, 1, 3}, {0, 1, 3}, true},
        {"empty target", 5, {}, {}, false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(rules::figures_match(replay(c.target, c.run_length), replay(c.laid, c.run_length)), c.match)
            << c.name;
    // The laid figure lies elsewhere: the anchors' offset carries it onto the target.
    EXPECT_TRUE(rules::figures_match(replay({1, 5}, 5), replay({1, 5}, 5, {-7, 12})));
    // Blocks laid twice count in the totals but need no partner of their own: the same cells with the
    // joint laid twice on one side and another cell twice on the other still match.
    EXPECT_TRUE(rules::figures_match({{0, 0}, {1, 0}, {1, 0}}, {{5, 5}, {5, 5}, {6, 5}}));
}

TEST(Clearance, AnchorIsTheSmallestXThenZFromAStartOf100) {
    const struct {
        const char* name;
        std::vector<Cell> blocks;
        Cell anchor;
    } cases[] = {
        {"smallest x, then z", {{2, 5}, {1, 3}, {1, 1}, {1, 2}}, {1, 1}},
        {"negative cells", {{0, 0}, {-7, 12}, {-7, 13}}, {-7, 12}},
        {"empty figure keeps the start", {}, {100, 100}},
        {"figure beyond the start keeps it", {{101, 0}, {150, -3}}, {100, 100}},
        {"x of 100 with a larger z", {{100, 101}}, {100, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(rules::anchor_of(c.blocks), c.anchor) << c.name;
}

TEST(PreviewFrame, CentresTheFigureWithAMargin) {
    const std::vector<Cell> line = replay({1, 1, 1}, 5);  // 13 cells to the screen's upper right
    const auto frame = rules::frame_preview(line);
    const auto b = rules::screen_bounds(line);
    EXPECT_NEAR(frame.x, (b.left + b.right) / 2, 1e-9);
    EXPECT_NEAR(frame.y, (b.bottom + b.top) / 2, 1e-9);
    EXPECT_TRUE(rules::fits(frame, line));
    EXPECT_FALSE(rules::fits({frame.x, frame.y, frame.size * 0.7}, line));
    // One block stays at the smallest size rather than filling the window.
    EXPECT_DOUBLE_EQ(rules::frame_preview({{0, 0}}).size, rules::kPreviewMinSize);
}

}  // namespace
