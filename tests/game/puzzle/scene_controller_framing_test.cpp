// The camera framing numbers of a figure: what it needs, the lift, the sizes, the shift and the background.
#include <gtest/gtest.h>

#include "puzzle/scene_controller_framing.h"

namespace {

using glm::vec3;

// Frame takes the figure's extent, whether it is cleared, the default size 9.5 and the default
// lift 1.2. The cases cover both sides of the limits at 9 and 10, and each expected value is
// written as its formula so that a failure shows which term changed.
TEST(PuzzleFramingTest, NeedLiftSizesAndShift) {
    // shift is the centre of the extent divided by 66.5, with the lift added to y. For (-100, 200,
    // 50, 250) the centre is (50, 150), so uncleared y is 150 / 66.5 + 1.2, about 3.46.
    struct Case {
        const char* what;
        PuzzleFraming::Extent extent;
        bool cleared;
        float need, lift, size, clearanceSize, duration;
        vec3 shift;
    } cases[] = {
        {"wide figure",
         {-600, 600, -100, 100},
         false,
         1200 * 9.5f / 550,
         1.2f * 1200 * 9.5f / 5500,
         1200 * 9.5f / 550,
         0,
         0.5f,
         {0, 1.2f * 1200 * 9.5f / 5500, 0}},
        {"small figure",
         {-100, 200, 50, 250},
         false,
         300 * 9.5f / 550,
         1.2f,
         10,
         0,
         0.5f,
         {50 / 66.5f, 150 / 66.5f + 1.2f, 0}},
        {"small figure cleared",
         {-100, 200, 50, 250},
         true,
         300 * 9.5f / 550,
         -0.3f,
         10,
         300 * 9.5f / 550 + 1,
         2.0f,
         {50 / 66.5f, 150 / 66.5f - 0.3f, 0}},
        {"9 < need < 10 cleared", {0, 0, 0, 550}, true, 9.5f, -0.3f, 10, 9, 2.0f, {0, 275 / 66.5f - 0.3f, 0}},
        {"wide figure cleared",
         {-600, 600, -100, 100},
         true,
         1200 * 9.5f / 550,
         -0.3f * 1200 * 9.5f / 5500,
         1200 * 9.5f / 550,
         1200 * 9.5f / 550 - 1,
         2.0f,
         {0, -0.3f * 1200 * 9.5f / 5500, 0}},
        {"no blocks", {}, false, 0, 1.2f, 10, 0, 0.5f, {0, 1.2f, 0}},
    };
    // The tolerance absorbs the rounding of formulas evaluated in another order.
    for (const Case& c : cases) {
        const PuzzleFraming::Framing f = PuzzleFraming::Frame(c.extent, c.cleared, 9.5f, 1.2f);
        EXPECT_NEAR(f.need, c.need, 1e-4f) << c.what;
        EXPECT_NEAR(f.lift, c.lift, 1e-4f) << c.what;
        EXPECT_NEAR(f.size, c.size, 1e-4f) << c.what;
        EXPECT_NEAR(f.clearanceSize, c.clearanceSize, 1e-4f) << c.what;
        EXPECT_EQ(f.duration, c.duration) << c.what;
        EXPECT_NEAR(f.shift.x, c.shift.x, 1e-4f) << c.what;
        EXPECT_NEAR(f.shift.y, c.shift.y, 1e-4f) << c.what;
        // Framing moves the camera only across its view, never in depth.
        EXPECT_EQ(f.shift.z, 0.0f) << c.what;
    }
    // The worked example: 1200 units wide needs about 20.7, and the lift becomes about 2.49.
    const PuzzleFraming::Framing wide = PuzzleFraming::Frame({-600, 600, 0, 0}, false, 9.5f, 1.2f);
    // 1200 × 9.5 / 550 is 20.73, and 1.2 × 20.73 / 10 is 2.49.
    EXPECT_NEAR(wide.need, 20.73f, 0.01f);
    EXPECT_NEAR(wide.lift, 2.49f, 0.01f);
    EXPECT_EQ(PuzzleFraming::BackgroundScale(9.5f), vec3(95, 1.9f, 0));
}

}  // namespace
