/*
 * Lays text out in font pixels and draws it as glyph quads in canvas units. Measuring, line
 * listing and drawing share LayoutFor, which keeps a single layout and reuses it while its key
 * stays equal. UnitsPerPixel converts between the two units: widths are divided by it on the way
 * in, and results are multiplied by it on the way out.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/frame_dirty.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/core/text.h"

namespace hx {

HX_REGISTER_COMPONENT(Text);

namespace {
FontLibrary* Fonts() {
    UiSystem* ui = UiSystem::current();
    return ui ? &ui->fonts() : nullptr;
}
int PixelSize(int fontSize, float canvasScale) {
    // Size 15 at scale 1.5 is 22.5, rounded to 23 pixels; the result is at least 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(fontSize, 1)) * canvasScale)));
}
}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // The cache key holds this counter instead of the string, so every change of text_ must bump
    // it.
    ++textRevision_;
    MarkFrameDirty();
}

void Text::Fields(FieldVisitor& v) {
    GraphicFields(v);
    v.Visit("text", text_);
    v.Visit("fontSize", fontSize);
    v.Visit("alignment", alignment);
    v.Visit("wrap", wrap);
    v.Visit("lineSpacing", lineSpacing);
    // The visitor may have written text_ directly, bypassing SetText; without the bump LayoutFor
    // could return the old layout.
    ++textRevision_;
}

float Text::CanvasScale() const {
    const Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::UnitsPerPixel(float canvasScale) const {
    // Uses the rounded pixel size rather than 1 / scale, so the rounding cancels out: 23 pixels at
    // 15/23 are exactly 15 units.
    return static_cast<float>(std::max(fontSize, 1)) / static_cast<float>(PixelSize(fontSize, canvasScale));
}

// The returned reference is to the one cached layout, which a later call with another key
// overwrites.
const TextLayout& Text::LayoutFor(float canvasScale, float widthUnits, bool wrapLines) {
    const int px = PixelSize(fontSize, canvasScale);
    const float k = UnitsPerPixel(canvasScale);
    // Without wrapping the width is left at 0, so resizing the rectangle does not force a new
    // layout.
    const CacheKey key{textRevision_, px, wrapLines ? widthUnits / k : 0.0f, wrapLines, lineSpacing};
    if (key == key_) return layout_;
    FontLibrary* fonts = Fonts();
    if (!fonts) {
        layout_ = {};
        key_ = {};  // try again once a UI system exists
        return layout_;
    }
    layout_ = LayOutText(*fonts, {text_, px, key.width, wrapLines, lineSpacing});
    key_ = key;
    return layout_;
}

float Text::preferredWidth() {
    const float scale = CanvasScale();
    // Measures unwrapped; on a wrapping text this replaces the cached layout, and the next Emit
    // lays it out again.
    return LayoutFor(scale, 0, false).width * UnitsPerPixel(scale);
}

float Text::preferredHeight() {
    const float scale = CanvasScale();
    const float width = RectTransform::RectOf(*gameObject()).size.x;
    return LayoutFor(scale, width, wrap).height * UnitsPerPixel(scale);
}

std::vector<std::string> Text::lines() {
    const float scale = CanvasScale();
    const TextLayout& layout = LayoutFor(scale, RectTransform::RectOf(*gameObject()).size.x, wrap);
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (size_t i = line.first; i < line.first + line.count; ++i) utf8::Append(s, layout.glyphs[i].cp);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(std::move(s));
    }
    return out;
}

void Text::Emit(UiDrawContext& ctx) {
    if (!ctx.fonts) return;
    const TextLayout& layout = LayoutFor(ctx.canvasScale, ctx.rect.size.x, wrap);
    const float k = UnitsPerPixel(ctx.canvasScale);
    const float widthPx = ctx.rect.size.x / k, heightPx = ctx.rect.size.y / k;
    // The alignment counts row by row, three columns each: 5 is column 2, row 1, meaning right and
    // middle.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // Text of 40 pixels in a height of 100 starts at 30 when centred. Text taller than the
    // rectangle gives a negative top and extends above it, except in the top row.
    const float top = row == 0 ? 0.0f : row == 1 ? (heightPx - layout.height) * 0.5f : heightPx - layout.height;
    const auto lineLeft = [&](const TextLayout::Line& line) {
        return column == 0 ? 0.0f : column == 1 ? (widthPx - line.width) * 0.5f : widthPx - line.width;
    };
    // Pixel space: x right from the rectangle's left, y down from its top.
    const auto toLocal = [&](float x, float y) { return glm::vec2(ctx.rect.min.x + x * k, ctx.rect.max().y - y * k); };
    const glm::vec4 c = drawColor();

    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const auto& line = layout.lines[li];
        // Whole-pixel origins keep the glyph images of a line on one pixel grid relative to the
        // rectangle.
        const float left = std::round(lineLeft(line));
        const float baseline = std::round(top + layout.Baseline(li));
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            const auto* img = ctx.fonts->Raster(layout.pixelSize, layout.glyphs[i].cp);
            // Skipping a glyph without an image leaves the others in place, since each carries its
            // own x.
            if (!img || !img->texture) continue;
            const float x = left + layout.glyphs[i].x + static_cast<float>(img->left);
            const float y = baseline - static_cast<float>(img->top);
            // Pixel y runs down and local y up, so the larger y gives the lower left corner.
            ctx.AddQuad(toLocal(x, y + static_cast<float>(img->height)), toLocal(x + static_cast<float>(img->width), y),
                        img->texture, img->uvMin, img->uvMax, c);
        }
    }
    // Shown during the first half of each second, after the last line, or at the left edge when
    // there are no lines.
    if (caretVisible && std::fmod(ctx.realTime, 1.0f) < 0.5f) {
        const size_t li = layout.lines.empty() ? 0 : layout.lines.size() - 1;
        const float x = layout.lines.empty() ? 0.0f : lineLeft(layout.lines[li]) + layout.lines[li].width;
        const float baseline = top + layout.Baseline(li);
        // The caret is two pixels wide and reaches from descent to ascent; descent is negative
        // below the baseline, so subtracting it moves down.
        ctx.AddQuad(toLocal(x, baseline - layout.descent), toLocal(x + 2.0f, baseline - layout.ascent), nullptr, {0, 0},
                    {1, 1}, c);
    }
}

}  // namespace hx
