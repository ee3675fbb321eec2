// One attempt at a level: runs laid from the head, undo, restart, clearance and the stars it earns.
#include <gtest/gtest.h>

#include "rules/attempt.h"

namespace {

using rules::Attempt;
using rules::Cell;

TEST(Attempt, RunsUndoAndRestartMoveTheHeadAndKeepTheSwipes) {
    Attempt a(rules::replay({1, 5}, 5), 5);
    a.apply(0);
    EXPECT_EQ(a.head(), (Cell{4, 4}));
    a.apply(4);
    ASSERT_TRUE(a.undo());
    EXPECT_EQ(a.head(), (Cell{4, 4}));  // back where the undone run began
    EXPECT_EQ(a.laid(), rules::replay({0}, 5));
    EXPECT_EQ(a.runs(), (std::vector<int>{0}));
    EXPECT_EQ(a.swipes(), 2);  // the undone swipe still counts
    EXPECT_EQ(a.field_swipes(), 2);
    a.use_hint();
    a.restart();
    EXPECT_TRUE(a.laid().empty());
    EXPECT_EQ(a.head(), (Cell{}));
    EXPECT_FALSE(a.undo());
    EXPECT_EQ(a.swipes(), 2);
    EXPECT_EQ(a.field_swipes(), 0);
    EXPECT_TRUE(a.hint_used());
    EXPECT_EQ(a.target(), rules::replay({1, 5}, 5));
}

TEST(Attempt, ClearedIsTheTwoWayMatchAnywhereOnTheLattice) {
    Attempt a(rules::replay({1, 5}, 5), 5);
    EXPECT_FALSE(a.cleared());
    a.apply(3);  // elsewhere first: the figure is matched up to translation
    ASSERT_TRUE(a.undo());
    a.apply(1);
    EXPECT_FALSE(a.cleared());
    a.apply(5);
    EXPECT_TRUE(a.cleared());
    a.apply(2);
    EXPECT_FALSE(a.cleared());  // a block the target lacks
    EXPECT_FALSE(Attempt({}, 5).cleared());
}

TEST(Attempt, StarsFollowTheSwipesAndAHintLeavesOne) {
    struct Case {
        int swipes, full;
        bool hint;
        int stars;
    };
    const Case cases[] = {{3, 3, false, 3}, {4, 3, false, 2}, {6, 3, false, 2}, {7, 3, false, 1},
                          {1, 3, true, 1},  {0, 0, false, 3}, {1, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swipes << " swipes of " << c.full << (c.hint ? ", hint" : ""));
        Attempt a({}, 2);
        for (int i = 0; i < c.swipes; ++i) a.apply(i % 6);
        if (c.hint) a.use_hint();
        EXPECT_EQ(a.stars(c.full), c.stars);
    }
}

}  // namespace
