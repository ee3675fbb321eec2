// Texts: line breaking in the languages of the game, alignment, and the glyph cache behind drawing.
#include <gtest/gtest.h>

#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/core/text.h"
#include "ui_fixture.h"

namespace hx {
namespace {

// Checks how a Text breaks, measures, shrinks and draws its string. The line-breaking and best-fit
// tests measure a string in the same font first and size the rectangle from the result, so their
// expectations do not hang on exact glyph widths. Layout is read straight from the Text, without a
// frame; the drawing test registers a sink that keeps a copy of the last draw list, so it has to
// step the engine before it looks at quads. The atlas test works on font libraries of its own,
// because the page count and the first glyph matter there.
struct CaptureSink : OverlaySink {
    DrawList last;
    int submitted = 0;
    void SubmitOverlay(const DrawList& list) override {
        last = list;
        ++submitted;
    }
};

class TextTest : public test::UiTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing font shows up as
    // this message and not as a row of wrong widths.
    void SetUp() override { ASSERT_TRUE(ui.fonts().available()) << "the UI font must be installed"; }

    // The height of 400 leaves room for several lines at size 30, so a short text is not shrunk
    // for want of height. The drawing test relies on it too: half of it is the 200 between the
    // centre and the bottom edge.
    Text* MakeText(const std::string& s, float width, bool wrap = true, bool bestFit = true) {
        GameObject* go = engine.scene().CreateObject("Text", canvas->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta({width, 400});
        auto* t = go->AddComponent<Text>();
        t->fontSize = 30;
        t->wrap = wrap;
        t->bestFit = bestFit;
        t->SetText(s);
        return t;
    }
    // The unwrapped width of a text in canvas units.
    float WidthOf(const std::string& s) {
        // Wrapping is off and the rectangle is far wider than any sample, so the text is measured
        // on one line at its full size.
        Text* probe = MakeText(s, 10000, false);
        const float w = probe->preferredWidth();
        probe->gameObject()->SetActive(false);
        return w;
    }
};

TEST_F(TextTest, LinesBreakAtSpacesAroundCjkAndInsideOverlongWords) {
    struct Case {
        const char* name;
        std::string text;
        std::string fitting;  // the rectangle is as wide as this text, plus a little
        std::vector<std::string> lines;
        bool wrap = true;
        bool bestFit = true;
    };
    // In the closing punctuation case three characters fit and the comma would come fourth; as it
    // may not start a line, 三 moves down with it. In the newline case both words would fit side by
    // side, so only the newline can part them.
    const Case cases[] = {
        {"latin words", "hello world again", "hello world", {"hello world", "again"}},
        {"cyrillic words", "Привет мир друзья", "Привет мир", {"Привет мир", "друзья"}},
        {"german", "Größe über alles", "Größe", {"Größe", "über", "alles"}},
        {"chinese by character", "一二三四五六", "一二三四", {"一二三四", "五六"}},
        {"no line starts with closing punctuation", "一二三，四", "一二三", {"一二", "三，四"}},
        {"chinese after latin", "Level 完成了", "Level 完", {"Level 完", "成了"}},
        {"an overlong word is split", "abcdefghij", "abcde", {"abcde", "fghij"}},
        {"newlines always break", "one\ntwo", "one two three", {"one", "two"}},
        {"no wrapping", "hello world again", "hello", {"hello world again"}, false, false},
    };
    for (const Case& c : cases) {
        // The extra unit keeps rounding from pushing the fitting text itself over the edge.
        Text* t = MakeText(c.text, WidthOf(c.fitting) + 1, c.wrap, c.bestFit);
        EXPECT_EQ(t->lines(), c.lines) << c.name;
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextTest, PreferredSizesFollowTheTextAndTheLines) {
    Text* t = MakeText("short", 2000);
    const float oneLine = t->preferredHeight();
    const float shortWidth = t->preferredWidth();
    t->SetText("a much longer line of text");
    EXPECT_GT(t->preferredWidth(), shortWidth);
    t->SetText("one\ntwo\nthree");
    EXPECT_EQ(t->lines().size(), 3u);
    // Three lines should take about three times the height of one; the half line either way allows
    // for spacing between lines.
    EXPECT_GT(t->preferredHeight(), 2.5f * oneLine);
    EXPECT_LT(t->preferredHeight(), 3.5f * oneLine);
}

TEST_F(TextTest, BestFitShrinksOnOneLineThenWrapsAndSaysWhenNothingFits) {
    struct Case {
        const char* name;
        std::string text;
        glm::vec2 rect;  // in units of the one-line width and height of the text at 30
        bool wrap;
        float least, most;  // the size it should be drawn at
        size_t lines;
        bool fits;
    };
    // At 0.8 of the width one line fits at about 30 * 0.8 = 24, hence 22 to 24.5. At 0.45 it would
    // need 13.5, which is below the least size of 18, so the text wraps even with wrapping off. A
    // line count of 0 means the count is not checked.
    const Case cases[] = {
        {"room to spare: as asked", "Skip (50 diamonds)", {1.2f, 1.2f}, false, 30, 30, 1, true},
        {"a little too wide: smaller, one line", "Skip (50 diamonds)", {0.8f, 1.0f}, false, 22, 24.5f, 1, true},
        {"far too wide: the least size, wrapped", "Skip (50 diamonds)", {0.45f, 2.2f}, false, 18, 30, 2, true},
        {"a wrapping text wraps before it shrinks", "Skip (50 diamonds)", {0.6f, 2.5f}, true, 30, 30, 2, true},
        {"a wrapping text too tall: smaller", "Skip (50 diamonds)", {0.6f, 1.8f}, true, 18, 29, 2, true},
        {"nothing fits: the least size", "Skip (50 diamonds)", {0.2f, 0.5f}, true, 18, 18, 0, false},
    };
    const float width = WidthOf("Skip (50 diamonds)");
    Text* probe = MakeText("Skip (50 diamonds)", 10000, false);
    // Best fit is on for this probe, so it gets ample room both ways and the height is that of a
    // line at 30.
    probe->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({10000, 10000});
    const float height = probe->preferredHeight();
    probe->gameObject()->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = MakeText(c.text, c.rect.x * width, c.wrap);
        // The rectangle changes after the text was set, so the size read next must follow the new
        // rectangle.
        t->gameObject()->GetComponent<RectTransform>()->SetSizeDelta(c.rect * glm::vec2(width, height));
        EXPECT_GE(t->appliedFontSize(), c.least);
        EXPECT_LE(t->appliedFontSize(), c.most);
        if (c.lines) {
            EXPECT_EQ(t->lines().size(), c.lines);
        }
        EXPECT_EQ(t->fits(), c.fits);
        t->bestFit = false;  // as asked, whatever the room
        EXPECT_EQ(t->appliedFontSize(), 30);
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextTest, TheFontCoversAllSevenLanguages) {
    const std::string samples = "LEVEL 关卡完成设置 Уровень пройден Größe Niño Français Ação ¡¿";
    // Walks code points, not bytes, so a failure names the missing character.
    for (char32_t cp : utf8::Decode(samples)) {
        if (cp == U' ') continue;
        EXPECT_TRUE(ui.fonts().Provides(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
    }
}

TEST_F(TextTest, GlyphsAreRasterisedOnceAndDrawnWhereTheAlignmentPutsThem) {
    auto sink = std::make_shared<CaptureSink>();
    // The sink has to be registered before the first step, or that frame's list would not reach
    // it.
    engine.SetService<OverlaySink>(sink);
    Text* t = MakeText("Ünïcødé 中文", 600);
    t->alignment = TextAnchor::MiddleCenter;
    engine.Step();
    const auto firstMisses = ui.fonts().stats().rasterMisses;
    ASSERT_EQ(sink->submitted, 1);
    ASSERT_FALSE(sink->last.quads.empty());
    for (int i = 0; i < 5; ++i) engine.Step();
    EXPECT_EQ(ui.fonts().stats().rasterMisses, firstMisses) << "no glyph is rasterised again";
    EXPECT_GT(ui.fonts().stats().rasterHits, 0u);

    // The ink of a centred line is centred in the rectangle (375, 667 on screen).
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const DrawQuad& q : sink->last.quads) {
        EXPECT_NE(q.texture, nullptr);
        for (const glm::vec2& c : q.corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    // Height gets the wider tolerance, since the ink of a line need not sit midway between its
    // ascent and descent.
    EXPECT_NEAR((lo.x + hi.x) / 2, 375, 3);
    EXPECT_NEAR((lo.y + hi.y) / 2, 667, 8);

    t->alignment = TextAnchor::LowerRight;
    engine.Step();
    float right = -1e9f, bottom = 1e9f;
    for (const DrawQuad& q : sink->last.quads) {
        // Corner 1 gives the right edge and corner 0 the lower one; y grows upwards, so the bottom
        // is the smallest y.
        right = std::max(right, q.corners[1].x);
        bottom = std::min(bottom, q.corners[0].y);
    }
    EXPECT_NEAR(right, 375 + 300, 4);
    EXPECT_NEAR(bottom, 667 - 200, 10);  // the descent of the line lies between the ink and the bottom

    t->SetText("Ünïcødé 中文!");
    engine.Step();
    // The count also spans the change of alignment, which must move the glyphs without rasterising
    // them.
    EXPECT_EQ(ui.fonts().stats().rasterMisses, firstMisses + 1) << "only the new character";
}

TEST_F(TextTest, TheFirstAtlasPageIsSmallAndThePagesAfterItAndABigFirstGlyphTakeTheFullSize) {
    // Where a glyph's corners fall in its page, in pixels, must match its size in pixels.
    auto expectPlaced = [](const FontLibrary::GlyphImage* g, int pageSize) {
        // A fatal assertion leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(g && g->texture);
        EXPECT_EQ(g->texture->width, pageSize);
        EXPECT_NEAR((g->uvMax.x - g->uvMin.x) * pageSize, g->width, 1e-3);
        EXPECT_NEAR((g->uvMax.y - g->uvMin.y) * pageSize, g->height, 1e-3);
        EXPECT_GE(g->uvMin.x, 0.0f);
        EXPECT_LE(g->uvMax.y, 1.0f);
    };
    FontLibrary fonts;
    expectPlaced(fonts.Raster(30, U'A'), 256);
    const FontLibrary::GlyphImage* later = nullptr;
    // Each new character takes more room until a second page opens, and the loop stops at once, so
    // the last glyph is the one on the new page. A 256 page holds roughly 4 by 4 glyphs of 60
    // pixels, far fewer than the cap of 200.
    for (char32_t cp = U'一'; fonts.stats().atlasPages < 2 && cp < U'一' + 200; ++cp) later = fonts.Raster(60, cp);
    ASSERT_EQ(fonts.stats().atlasPages, 2);
    expectPlaced(later, 512);
    expectPlaced(fonts.Raster(30, U'A'), 256);  // the glyphs before keep their place

    // A fresh library makes this its first glyph, too tall for a page of 256.
    FontLibrary big;
    const FontLibrary::GlyphImage* tall = big.Raster(400, U'W');
    ASSERT_TRUE(tall && tall->height > 256);
    expectPlaced(tall, 512);
}

TEST_F(TextTest, HeadlessRunsLayOutTextsButSubmitNothing) {
    Text* t = MakeText("两行文字的布局 works without a renderer", 200);
    engine.Step();
    // Width 200 forces a wrap, yet with no sink registered in this test the layout must manage
    // without rasterising a glyph.
    EXPECT_GT(t->lines().size(), 1u);
    EXPECT_EQ(ui.fonts().stats().rasterMisses, 0u);
}

}  // namespace
}  // namespace hx
