// The pure rules of the puzzle on the game's side: run geometry and looks, the camera framing numbers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/scene_controller_framing.h"
#include "puzzle/scene_controller_runs.h"

namespace {

using glm::vec3;

// A block lies at the start plus its index times the code's step. The head goes one step less than
// the run has blocks, since the first block lies where it stands: 5 blocks move it 4 cells.
TEST(PuzzleRunsTest, BlockPositionsAndHeadDisplacementOfEachCode) {
    struct Case {
        int code;
        vec3 lastBlock;  // block 4 of a run of 5 from (0, 0.01, 0)
        vec3 head;       // where the head block goes
    } cases[] = {
        {0, {4, 0, 4}, {4, 0, 4}},   {1, {4, 0, 0}, {4, 0, 0}},   {2, {0, 0, -4}, {0, 0, -4}},
        {3, {-4, 0, -4}, {-4, 0, -4}}, {4, {-4, 0, 0}, {-4, 0, 0}}, {5, {0, 0, 4}, {0, 0, 4}},
        {7, {0, 0, 0}, {0, 0, 0}},
    };
    // The head block rides 0.01 above the field; laid blocks must come out at y = 0, so the height
    // of the start is dropped.
    const vec3 start(0, 0.01f, 0);
    for (const Case& c : cases) {
        // Code 7 is out of range and has no step: the blocks stay on the start cell and the head
        // does not move.
        EXPECT_EQ(PuzzleRuns::BlockPosition(start, c.code, 0), vec3(0, 0, 0)) << c.code;
        EXPECT_EQ(PuzzleRuns::BlockPosition(start, c.code, 4), c.lastBlock) << c.code;
        EXPECT_EQ(PuzzleRuns::HeadDisplacement(c.code, 5), c.head) << c.code;
    }
    // The six steps circle a cell.
    const vec3 ring[] = {{1, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
    // Codes three apart are opposite steps, such as 0 with (1, 0, 1) and 3 with (-1, 0, -1).
    for (int code = 0; code < 6; ++code) EXPECT_EQ(PuzzleRuns::BlockPosition({}, code, 1), ring[code]) << code;
    // Two steps of (1, 0, 0) from x = 2 give 4; z stays 3.
    EXPECT_EQ(PuzzleRuns::BlockPosition({2, 0.01f, 3}, 1, 2), vec3(4, 0, 3));
    EXPECT_EQ(PuzzleRuns::HeadDisplacement(0, 3), vec3(2, 0, 2));
}

// The first and last entries get 3000 and the second 2999. Those between get 3000 + n - k, so for
// n = 6 entry 2 gets 3004 and entry 4 gets 3002. With n = 2 the second entry is also the last, and
// 3000 wins.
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

// Entries are counted from the end with the greater x + z, so code 0 maps block i to n - 1 - i and
// code 3 maps it to i.
TEST(PuzzleRunsTest, DiagonalEntriesNamesAndTheHollowBlock) {
    // Code 0 climbs: its last block (greatest x + z) takes entry 0; code 3 descends: its first block does.
    std::vector<int> up, down;
    for (int i = 0; i < 5; ++i) {
        up.push_back(PuzzleRuns::DiagonalEntry(0, i, 5));
        down.push_back(PuzzleRuns::DiagonalEntry(3, i, 5));
    }
    EXPECT_EQ(up, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(down, (std::vector<int>{0, 1, 2, 3, 4}));
    // The test is on the first character: "20" passes and "12" does not, even though it contains a
    // 2. An empty name must be accepted as input and give false.
    EXPECT_TRUE(PuzzleRuns::ShowsHollowMesh("2"));
    EXPECT_TRUE(PuzzleRuns::ShowsHollowMesh("20"));
    EXPECT_FALSE(PuzzleRuns::ShowsHollowMesh("12"));
    EXPECT_FALSE(PuzzleRuns::ShowsHollowMesh(""));
    // The run's number comes first and the render queue second.
    EXPECT_EQ(PuzzleRuns::BlockName(3, 2000), "3_2000");
    EXPECT_TRUE(PuzzleRuns::IsDiagonal(0) && PuzzleRuns::IsDiagonal(3));
    EXPECT_FALSE(PuzzleRuns::IsDiagonal(1) || PuzzleRuns::IsDiagonal(6));
}

// Halves go to the even neighbour on both sides of zero: 2.5 becomes 2 and 3.5 becomes 4, where
// ordinary rounding would give 3 and 4.
TEST(PuzzleRunsTest, SnappingRoundsHalvesToEven) {
    const std::pair<float, float> cases[] = {{2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                                             {3.9999f, 4}, {-0.2f, 0}, {4.0001f, 4}, {1.5f, 2},   {7, 7}};
    for (auto [v, expected] : cases) EXPECT_EQ(PuzzleRuns::SnapToCell(v), expected) << v;
    // Both times count 0.025 s a cell: 4 cells for a run of 5 make 0.1 s, and block 3 waits 3 ×
    // 0.025 s.
    EXPECT_FLOAT_EQ(PuzzleRuns::HeadTravelTime(5), 0.1f);
    EXPECT_FLOAT_EQ(PuzzleRuns::BlockDelay(3), 0.075f);
}

// need is the larger side × 9.5 / 550, and size is need but at least 10. The lift starts from 1.2,
// or -0.3 once cleared, and grows by need / 10 when need passes 10.
TEST(PuzzleFramingTest, NeedLiftSizesAndShift) {
    // The extent reads left, right, bottom, top. clearanceSize stays 0 until the figure is
    // cleared; then it is need + 1 for a small figure and size - 1 above 9, so 9.5 gives 9.
    struct Case {
        const char* what;
        PuzzleFraming::Extent extent;
        bool cleared;
        float need, lift, size, clearanceSize, duration;
        vec3 shift;
    } cases[] = {
        {"wide figure", {-600, 600, -100, 100}, false, 1200 * 9.5f / 550, 1.2f * 1200 * 9.5f / 5500, 1200 * 9.5f / 550,
         0, 0.5f, {0, 1.2f * 1200 * 9.5f / 5500, 0}},
        {"small figure", {-100, 200, 50, 250}, false, 300 * 9.5f / 550, 1.2f, 10, 0, 0.5f,
         {50 / 66.5f, 150 / 66.5f + 1.2f, 0}},
        {"small figure cleared", {-100, 200, 50, 250}, true, 300 * 9.5f / 550, -0.3f, 10, 300 * 9.5f / 550 + 1, 2.0f,
         {50 / 66.5f, 150 / 66.5f - 0.3f, 0}},
        {"9 < need < 10 cleared", {0, 0, 0, 550}, true, 9.5f, -0.3f, 10, 9, 2.0f,
         {0, 275 / 66.5f - 0.3f, 0}},
        {"wide figure cleared", {-600, 600, -100, 100}, true, 1200 * 9.5f / 550, -0.3f * 1200 * 9.5f / 5500,
         1200 * 9.5f / 550, 1200 * 9.5f / 550 - 1, 2.0f, {0, -0.3f * 1200 * 9.5f / 5500, 0}},
        {"no blocks", {}, false, 0, 1.2f, 10, 0, 0.5f, {0, 1.2f, 0}},
    };
    for (const Case& c : cases) {
        const PuzzleFraming::Framing f = PuzzleFraming::Frame(c.extent, c.cleared, 9.5f, 1.2f);
        EXPECT_NEAR(f.need, c.need, 1e-4f) << c.what;
        EXPECT_NEAR(f.lift, c.lift, 1e-4f) << c.what;
        EXPECT_NEAR(f.size, c.size, 1e-4f) << c.what;
        EXPECT_NEAR(f.clearanceSize, c.clearanceSize, 1e-4f) << c.what;
        // Exact comparison works here because the duration is one of two constants, 0.5 or 2.
        EXPECT_EQ(f.duration, c.duration) << c.what;
        EXPECT_NEAR(f.shift.x, c.shift.x, 1e-4f) << c.what;
        EXPECT_NEAR(f.shift.y, c.shift.y, 1e-4f) << c.what;
        EXPECT_EQ(f.shift.z, 0.0f) << c.what;
    }
    // The worked example: 1200 units wide needs about 20.7, and the lift becomes about 2.49.
    const PuzzleFraming::Framing wide = PuzzleFraming::Frame({-600, 600, 0, 0}, false, 9.5f, 1.2f);
    EXPECT_NEAR(wide.need, 20.73f, 0.01f);
    EXPECT_NEAR(wide.lift, 2.49f, 0.01f);
    // Ten times the size across and a fifth of it up, with z at 0.
    EXPECT_EQ(PuzzleFraming::BackgroundScale(9.5f), vec3(95, 1.9f, 0));
}

}  // namespace
