#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/window.h"

namespace hx {
namespace {

TEST(Letterbox, KeepsNineBySixteenCentredWithBarsOnTheLongSide) {
    struct Case {
        int w, h;
        glm::ivec4 picture;
    } cases[] = {
        {450, 800, {0, 0, 450, 800}},       // exactly 9:16
        {900, 1600, {0, 0, 900, 1600}},     // high-dpi drawable of the same window
        {800, 800, {175, 0, 450, 800}},     // too wide: bars left and right
        {1920, 1080, {656, 0, 608, 1080}},  // landscape fullscreen: 1080 × 9/16 = 607.5 rounds to 608
        {450, 1000, {0, 100, 450, 800}},    // too tall: bars above and below
        {451, 800, {0, 0, 450, 800}},       // one pixel too wide: the odd pixel goes right
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},  // a collapsed window still has a one-pixel picture
    };
    for (const auto& c : cases) EXPECT_EQ(LetterboxRect(c.w, c.h), c.picture) << c.w << "×" << c.h;
}

TEST(Letterbox, AFillingPictureIsTheWholeDrawable) {
    for (const glm::ivec2 d : {glm::ivec2(1280, 720), glm::ivec2(450, 800), glm::ivec2(800, 800), glm::ivec2(0, 0)}) {
        EXPECT_EQ(PictureRect(d.x, d.y, true), glm::ivec4(0, 0, std::max(1, d.x), std::max(1, d.y)));
        EXPECT_EQ(PictureRect(d.x, d.y, false), LetterboxRect(d.x, d.y));
    }
}

TEST(Letterbox, WindowPointsBecomePicturePixelsFromTheBottomLeft) {
    // 800 × 800 window, drawable twice that (high dpi), picture 900 × 1600 at x = 350.
    const glm::ivec2 window(800, 800), drawable(1600, 1600);
    const glm::ivec4 picture = LetterboxRect(drawable.x, drawable.y);
    ASSERT_EQ(picture, glm::ivec4(350, 0, 900, 1600));
    EXPECT_EQ(WindowToScreen({175, 800}, window, drawable, picture), glm::vec2(0, 0));
    EXPECT_EQ(WindowToScreen({400, 400}, window, drawable, picture), glm::vec2(450, 800));
    EXPECT_EQ(WindowToScreen({625, 0}, window, drawable, picture), glm::vec2(900, 1600));
    // A press on a bar lies outside the picture.
    EXPECT_LT(WindowToScreen({10, 400}, window, drawable, picture).x, 0.0f);
}

}  // namespace
}  // namespace hx
