/*
 * Places the glyphs of a text one after another and splits them into lines in a single pass. The
 * loop remembers the latest place where the line may break; when a glyph would overflow, breakLine
 * ends the line there and moves the glyphs placed after it to the start of the next line. Lines
 * are index ranges into one glyph array, and each glyph's x counts from the start of its own line.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/core/text.h"

namespace hx {
namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'》':
        case U'」':
        case U'』':
        case U'】':
        case U'〉':
        case U'…':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')': return true;
        default: return false;
    }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

TextLayout LayOutText(FontLibrary& fonts, const TextLayoutInput& in) {
    TextLayout out;
    out.pixelSize = in.pixelSize;
    const auto* face = fonts.Face(in.pixelSize);
    // Without a face the result has no lines at all, while an empty text with a face gets one
    // empty line from the last finishLine.
    if (!face) return out;
    out.ascent = static_cast<float>(face->ascent);
    out.descent = static_cast<float>(face->descent);
    out.lineAdvance = static_cast<float>(face->lineSkip) * in.lineSpacing;

    // A width of zero or less turns wrapping off instead of splitting after every character.
    const bool wrap = in.wrap && in.width > 0;
    const std::u32string text = utf8::Decode(in.text);
    out.glyphs.reserve(text.size());

    TextLayout::Line line;
    float pen = 0;
    char32_t prev = 0;
    // The latest place where the line may break: glyph index the next line would start at.
    size_t breakAt = 0;
    bool haveBreak = false;

    const auto lineWidth = [&](size_t first, size_t end) {
        // Up to the last non-space glyph's advance.
        float w = 0;
        for (size_t i = end; i > first; --i) {
            const auto& g = out.glyphs[i - 1];
            if (IsSpace(g.cp)) continue;
            const auto* m = fonts.Glyph(in.pixelSize, g.cp);
            w = g.x + static_cast<float>(m ? m->advance : 0);
            break;
        }
        return w;
    };
    const auto finishLine = [&](size_t end) {
        line.count = end - line.first;
        line.width = lineWidth(line.first, end);
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    };
    // Starts a new line at glyph `start`, moving the glyphs already placed after it.
    const auto breakLine = [&](size_t start) {
        finishLine(start);
        size_t first = start;
        while (first < out.glyphs.size() && IsSpace(out.glyphs[first].cp)) ++first;  // spaces vanish at a break
        out.glyphs.erase(out.glyphs.begin() + static_cast<std::ptrdiff_t>(start),
                         out.glyphs.begin() + static_cast<std::ptrdiff_t>(first));
        // With advances of 10 and a width of 45, the d of "ab cde" would end at 50: the break is
        // at c (x 30), so c moves to 0, pen drops from 40 to 10 and d follows there.
        const float shift = start < out.glyphs.size() ? out.glyphs[start].x : pen;
        for (size_t i = start; i < out.glyphs.size(); ++i) out.glyphs[i].x -= shift;
        pen -= shift;
        line = {};
        line.first = start;
        haveBreak = false;
    };

    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            finishLine(out.glyphs.size());
            line = {};
            line.first = out.glyphs.size();
            pen = 0;
            prev = 0;
            haveBreak = false;
            continue;
        }
        const auto* m = fonts.Glyph(in.pixelSize, c);
        const float kern = prev ? static_cast<float>(fonts.Kerning(in.pixelSize, prev, c)) : 0.0f;
        const float advance = static_cast<float>(m ? m->advance : 0);
        const size_t index = out.glyphs.size();
        // The first glyph of a line is placed even if it is too wide alone; otherwise an empty
        // line would come before it.
        const bool hasGlyphs = index > line.first;

        // A break is possible before c after a space, and around CJK characters.
        if (hasGlyphs && !NoBreakBefore(c) && !IsSpace(c)) {
            const char32_t last = out.glyphs[index - 1].cp;
            if (IsSpace(last) || IsCjk(last) || IsCjk(c)) {
                breakAt = index;
                haveBreak = true;
            }
        }
        // A space never causes a wrap: it may run past the edge, and lineWidth leaves it out at
        // the end of a line. The 0.01 keeps rounding from wrapping a text that fits exactly.
        if (wrap && hasGlyphs && !IsSpace(c) && pen + kern + advance > in.width + 0.01f) {
            if (haveBreak && breakAt > line.first) {
                breakLine(breakAt);
            } else {
                breakLine(index);
            }
            out.glyphs.push_back({c, pen});
            pen += advance;
            prev = c;
            continue;
        }
        pen += kern;
        out.glyphs.push_back({c, pen});
        pen += advance;
        prev = c;
    }
    finishLine(out.glyphs.size());
    // finishLine has just run, so there is at least one line and size() - 1 cannot wrap round.
    out.height = out.ascent - out.descent + out.lineAdvance * static_cast<float>(out.lines.size() - 1);
    return out;
}

}  // namespace hx
