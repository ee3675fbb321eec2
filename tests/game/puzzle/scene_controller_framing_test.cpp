// The camera framing of a figure: the size and place that show it inside the free play area, and the
// background's scale that covers the view.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/camera_backdrop.h"
#include "puzzle/scene_controller_framing.h"

namespace {

using glm::vec2;

// Where a point of the camera's plane lands on the screen, as a fraction from the bottom-left.
vec2 OnScreen(vec2 p, const PuzzleFraming::View& v, float aspect) {
    return vec2(0.5f) + (p - v.centre) / (2 * v.size * vec2(aspect, 1));
}

TEST(PuzzleFramingTest, TheFigureAndItsMarginFitTheFreeAreaCentred) {
    const PuzzleFraming::Area hud{{0, 0.14f}, {1, 0.55f}};  // between the buttons and the preview at 9:16
    struct Case {
        const char* what;
        vec2 lo, hi;
        float margin;
        PuzzleFraming::Area free;
        float aspect;
        float size;  // expected; 0: decided by the fit (checked through the edges)
    } cases[] = {
        {"a small figure keeps the smallest size", {-1, -1}, {1, 1}, 0.5f, hud, 0.5625f, 10},
        {"a tall figure: the free area's height decides", {0, -20}, {2, 20}, 0.5f, hud, 0.5625f, 0},
        {"a wide figure: the width decides", {-30, 0}, {30, 1}, 0.5f, hud, 0.5625f, 0},
        {"the whole screen of a tall phone", {-30, -30}, {30, 30}, 1, {}, 9.0f / 21, 0},
        {"an empty free area counts as the whole screen", {-1, -1}, {1, 1}, 0, {{0, 0.5f}, {1, 0.5f}}, 0.75f, 10},
    };
    for (const Case& c : cases) {
        const PuzzleFraming::View v = PuzzleFraming::Fit(c.lo, c.hi, c.margin, c.free, c.aspect);
        PuzzleFraming::Area free = c.free;
        if (!(free.max.y > free.min.y)) free = {};
        if (c.size > 0) {
            EXPECT_FLOAT_EQ(v.size, c.size) << c.what;
        }
        EXPECT_GE(v.size, PuzzleFraming::kSmallestSize) << c.what;
        const vec2 lo = OnScreen(c.lo - vec2(c.margin), v, c.aspect), hi = OnScreen(c.hi + vec2(c.margin), v, c.aspect);
        EXPECT_GE(lo.x, free.min.x - 1e-5f) << c.what;
        EXPECT_GE(lo.y, free.min.y - 1e-5f) << c.what;
        EXPECT_LE(hi.x, free.max.x + 1e-5f) << c.what;
        EXPECT_LE(hi.y, free.max.y + 1e-5f) << c.what;
        // Centred, and tight in one direction when the fit decides.
        EXPECT_NEAR(lo.x + hi.x, free.min.x + free.max.x, 1e-4f) << c.what;
        EXPECT_NEAR(lo.y + hi.y, free.min.y + free.max.y, 1e-4f) << c.what;
        if (c.size == 0) {
            const float fill =
                std::max((hi.x - lo.x) / (free.max.x - free.min.x), (hi.y - lo.y) / (free.max.y - free.min.y));
            EXPECT_NEAR(fill, 1.0f, 1e-4f) << c.what;
        }
    }
}

// The earliest point of a zoom from which a box stays shown inside the free area, checked against the views
// on the way.
TEST(PuzzleFramingTest, EarliestShareIsWhereTheBoxFirstFitsForTheRestOfTheWay) {
    const PuzzleFraming::Area hud{{0, 0.14f}, {1, 0.55f}};
    const float aspect = 0.5625f;
    const PuzzleFraming::View from{{0, 0}, 10}, to{{4, -2}, 20};
    struct Case {
        const char* what;
        vec2 lo, hi;
        float expected;  // < 0: checked through the views only
    } cases[] = {
        {"shown from the start", {-1, -4}, {1, -2}, 0},
        {"a block beyond the start's right edge", {4, -1}, {6, 1}, -1},
        {"a block beyond the start's top and bottom", {0, -9}, {1, 3}, -1},
        {"too large for the end", {-100, -100}, {100, 100}, 1},
    };
    auto fits = [&](const PuzzleFraming::View& v, vec2 lo, vec2 hi) {
        const vec2 a = OnScreen(lo - vec2(0.5f), v, aspect), b = OnScreen(hi + vec2(0.5f), v, aspect);
        return a.x >= hud.min.x - 1e-4f && a.y >= hud.min.y - 1e-4f && b.x <= hud.max.x + 1e-4f &&
               b.y <= hud.max.y + 1e-4f;
    };
    for (const Case& c : cases) {
        const float t = PuzzleFraming::EarliestShare(from, to, c.lo, c.hi, 0.5f, hud, aspect);
        if (c.expected >= 0) {
            EXPECT_FLOAT_EQ(t, c.expected) << c.what;
        }
        if (t >= 1 && !fits(to, c.lo, c.hi)) continue;
        EXPECT_GT(t, c.expected < 0 ? 0.0f : -1.0f) << c.what;
        for (float u = t; u <= 1; u += 0.05f)
            EXPECT_TRUE(fits(PuzzleFraming::Between(from, to, u), c.lo, c.hi)) << c.what << " at " << u;
        if (t > 0.01f) {
            EXPECT_FALSE(fits(PuzzleFraming::Between(from, to, t - 0.01f), c.lo, c.hi)) << c.what;
        }
    }
}

// The zoom keeps its gentle ease where it is ahead of what must be shown, and steepens, then shortens, where not.
TEST(PuzzleFramingTest, LeadingMoveIsTheGentlestThatIsAheadOfEveryNeed) {
    using PuzzleFraming::Need;
    struct Case {
        const char* what;
        std::vector<Need> needs;
        hx::Ease ease;
        bool shortened;
    } cases[] = {
        {"nothing needed", {}, hx::Ease::OutQuad, false},
        {"needs an eased-out move meets", {{0.1f, 0.3f}, {0.4f, 0.9f}}, hx::Ease::OutQuad, false},
        {"half the way after a tenth of the time", {{0.05f, 0.45f}}, hx::Ease::OutExpo, false},
        {"all the way at once", {{0.02f, 1.0f}}, hx::Ease::OutExpo, true},
    };
    for (const Case& c : cases) {
        const PuzzleFraming::Move m = PuzzleFraming::LeadingMove(c.needs, 0.5f, 0.01f);
        EXPECT_EQ(m.ease, c.ease) << c.what;
        EXPECT_EQ(m.duration < 0.5f, c.shortened) << c.what;
        EXPECT_GE(m.duration, 0.01f) << c.what;
        for (const Need& n : c.needs)
            EXPECT_GE(hx::EaseValue(m.ease, std::min(1.0f, n.time / m.duration)), n.share - 1e-3f) << c.what;
    }
}

TEST(CameraBackdropTest, TheBackgroundCoversTheViewAtEverySizeAndShape) {
    const vec2 sprite(0.16f, 11);  // a 16 × 1100 picture at 100 pixels a unit
    // The authored look where it covers: 1.6 s wide, 2.2 s high.
    EXPECT_EQ(CameraBackdrop::ScaleFor(9.5f, 9.0f / 16, sprite), glm::vec3(95, 1.9f, 0));
    for (float aspect : {9.0f / 21, 9.0f / 16, 0.75f, 16.0f / 9})
        for (float s : {9.5f, 10.0f, 23.7f}) {
            const glm::vec3 scale = CameraBackdrop::ScaleFor(s, aspect, sprite);
            EXPECT_GT(scale.x * sprite.x, 2 * s * aspect) << aspect << " " << s;
            EXPECT_GT(scale.y * sprite.y, 2 * s) << aspect << " " << s;
        }
    EXPECT_EQ(CameraBackdrop::ScaleFor(10, 1, {0, 0}), glm::vec3(0));
}

}  // namespace
