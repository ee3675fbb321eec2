// The runs' pure rules: block positions and the head's move for each code, the diagonal looks, snapping and
// the timings.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/scene_controller_runs.h"

namespace {

using glm::vec3;

// Every position comes from one step per code, scaled by the block's index. The last block of a
// run and the head's target are the same cell, so the next run starts on the joint of the two.
TEST(PuzzleRunsTest, BlockPositionsAndHeadDisplacementOfEachCode) {
    struct Case {
        int code;
        vec3 lastBlock;  // block 4 of a run of 5 from (0, 0.01, 0)
        vec3 head;       // where the head block goes
    } cases[] = {
        {0, {4, 0, 4}, {4, 0, 4}},     {1, {4, 0, 0}, {4, 0, 0}},   {2, {0, 0, -4}, {0, 0, -4}},
        {3, {-4, 0, -4}, {-4, 0, -4}}, {4, {-4, 0, 0}, {-4, 0, 0}}, {5, {0, 0, 4}, {0, 0, 4}},
        {7, {0, 0, 0}, {0, 0, 0}},
    };
    // The non-zero height shows that y is flattened for the blocks and not carried over from the
    // head.
    const vec3 start(0, 0.01f, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(PuzzleRuns::BlockPosition(start, c.code, 0), vec3(0, 0, 0)) << c.code;
        EXPECT_EQ(PuzzleRuns::BlockPosition(start, c.code, 4), c.lastBlock) << c.code;
        EXPECT_EQ(PuzzleRuns::HeadDisplacement(c.code, 5), c.head) << c.code;
    }
    // The six steps circle a cell.
    const vec3 ring[] = {{1, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
    // The default start is the origin, so block 1 is the bare step of the code.
    for (int code = 0; code < 6; ++code) EXPECT_EQ(PuzzleRuns::BlockPosition({}, code, 1), ring[code]) << code;
    EXPECT_EQ(PuzzleRuns::BlockPosition({2, 0.01f, 3}, 1, 2), vec3(4, 0, 3));
    // Three blocks span two cells, hence (2, 0, 2) and not (3, 0, 3).
    EXPECT_EQ(PuzzleRuns::HeadDisplacement(0, 3), vec3(2, 0, 2));
}

// Short runs are the edge: n = 3 has no middle entries, and n = 2 has only the two ends, both
// 3000. For n = 5 the middle falls from 3003 to 3002.
TEST(PuzzleRunsTest, DiagonalMaterialSetQueues) {
    struct Case {
        int n;
        std::vector<int> queues;
    } cases[] = {
        {5, {3000, 2999, 3003, 3002, 3000}},
        {3, {3000, 2999, 3000}},
        {2, {3000, 3000}},
        {6, {3000, 2999, 3004, 3003, 3002, 3000}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int k = 0; k < c.n; ++k) got.push_back(PuzzleRuns::DiagonalRenderQueue(k, c.n));
        EXPECT_EQ(got, c.queues) << "n = " << c.n;
    }
}

// The entry decides a diagonal block's material, so codes 0 and 3 have to number the same line
// from the same end although they lay it in opposite directions.
TEST(PuzzleRunsTest, DiagonalEntriesNamesAndTheHollowBlock) {
    // Code 0 climbs: its last block (greatest x + z) takes entry 0; code 3 descends: its first block does.
    std::vector<int> up, down;
    for (int i = 0; i < 5; ++i) {
        up.push_back(PuzzleRuns::DiagonalEntry(0, i, 5));
        down.push_back(PuzzleRuns::DiagonalEntry(3, i, 5));
    }
    EXPECT_EQ(up, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(down, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(PuzzleRuns::ShowsHollowMesh("2"));
    EXPECT_TRUE(PuzzleRuns::ShowsHollowMesh("20"));
    // Only a leading 2 counts, so a name is not searched for the digit.
    EXPECT_FALSE(PuzzleRuns::ShowsHollowMesh("12"));
    EXPECT_FALSE(PuzzleRuns::ShowsHollowMesh(""));
    EXPECT_EQ(PuzzleRuns::BlockName(3, 2000), "3_2000");
    EXPECT_TRUE(PuzzleRuns::IsDiagonal(0) && PuzzleRuns::IsDiagonal(3));
    // Code 6 is outside the six directions and must not pass as a diagonal.
    EXPECT_FALSE(PuzzleRuns::IsDiagonal(1) || PuzzleRuns::IsDiagonal(6));
}

// The head's final position is rounded to whole cells, which removes drift such as 3.9999 or
// 4.0001. At exact halves the even cell is taken, so 0.5 goes to 0 and 1.5 to 2.
TEST(PuzzleRunsTest, SnappingRoundsHalvesToEven) {
    const std::pair<float, float> cases[] = {{2.5f, 2},    {3.5f, 4},  {-2.5f, -2},  {-3.5f, -4}, {0.5f, 0},
                                             {3.9999f, 4}, {-0.2f, 0}, {4.0001f, 4}, {1.5f, 2},   {7, 7}};
    for (auto [v, expected] : cases) EXPECT_EQ(PuzzleRuns::SnapToCell(v), expected) << v;
    // A run of 5 has 4 gaps of 0.025 s, so the head arrives as block 4 begins its delay's end, at
    // 0.1 s.
    EXPECT_FLOAT_EQ(PuzzleRuns::HeadTravelTime(5), 0.1f);
    EXPECT_FLOAT_EQ(PuzzleRuns::BlockDelay(3), 0.075f);
}

}  // namespace
