// Line breaking and glyph placement for UI texts, in font pixels. Lines break at "\n", and when wrapping,
// after spaces and around CJK characters (never before closing punctuation); a word wider than the line is
// split between characters. Trailing spaces do not count towards a line's width.
#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"

namespace hx {

struct TextLayoutInput {
    std::string_view text;
    int pixelSize = 30;
    float width = 0;  // available width in pixels; used only when wrapping
    bool wrap = true;
    float lineSpacing = 1.0f;
};

struct TextLayout {
    struct Glyph {
        char32_t cp;
        float x;  // pen position within its line
    };
    struct Line {
        size_t first = 0, count = 0;  // glyphs of the line
        float width = 0;
    };
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    int pixelSize = 0;
    float ascent = 0, descent = 0, lineAdvance = 0;
    float width = 0, height = 0;  // the widest line; first ascent to last descent
    float Baseline(size_t line) const { return ascent + lineAdvance * static_cast<float>(line); }  // below the top
};

TextLayout LayOutText(FontLibrary& fonts, const TextLayoutInput& in);

}  // namespace hx
