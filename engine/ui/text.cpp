/*
 * Draws a string by laying it out in whole font pixels and scaling the result back to canvas
 * units. Measuring queries and Emit share one cached layout, rebuilt in Fitted when an input in
 * its key differs, so a reference it returns holds only until the next Fitted call. The preferred
 * sizes bypass that cache and lay out at the full fontSize. Fonts come from the current UI system
 * for layout, and from the draw context for glyph images.
 */
#include "engine/ui/text.h"

#include <algorithm>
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
// Rounds to the nearest pixel and never gives less than 1, so callers can divide by the result: 30
// units at scale 0.5 give 15.
int PixelSize(int fontSize, float canvasScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(fontSize, 1)) * canvasScale)));
}
}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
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
    v.Visit("bestFit", bestFit);
    v.Visit("minFontSize", minFontSize);
    // The visitor gets text_ by reference and may write it without SetText, so the revision is
    // bumped to force a new layout.
    ++textRevision_;
}

float Text::CanvasScale() const {
    const Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

// Needs a component attached to an object; gameObject() is dereferenced here, while CanvasScale
// falls back to 1.
glm::vec2 Text::RectUnits() const { return RectTransform::RectOf(*gameObject()).size; }

TextLayout Text::NominalLayout(float canvasScale, float widthUnits, bool wrapLines) {
    FontLibrary* fonts = Fonts();
    if (!fonts) return {};
    const int px = PixelSize(fontSize, canvasScale);
    // Units per font pixel, taken from the rounded size rather than the scale: 30 units at scale
    // 1.25 become 38 pixels, so k is 30/38, not 1/1.25.
    const float k = static_cast<float>(std::max(fontSize, 1)) / static_cast<float>(px);
    TextLayout layout = LayOutText(*fonts, {text_, px, wrapLines ? widthUnits / k : 0.0f, wrapLines, lineSpacing});
    layout.width *= k;
    layout.height *= k;
    return layout;
}

const TextLayout& Text::Fitted(float canvasScale, glm::vec2 rect) {
    const CacheKey key{textRevision_, canvasScale, rect, fontSize, minFontSize, wrap, bestFit, lineSpacing};
    if (key == key_) return layout_;
    FontLibrary* fonts = Fonts();
    if (!fonts) {
        layout_ = {};
        // The default key has revision 0 while textRevision_ starts at 1, so the next call cannot
        // match it.
        key_ = {};  // try again once a UI system exists
        fits_ = true;
        return layout_;
    }
    key_ = key;
    const int top = std::max(fontSize, 1);
    const int fromScale = static_cast<int>(std::ceil(static_cast<float>(top) * kMinFitScale));
    // Without a minFontSize, 24 units may shrink to ceil(14.4) = 15. The clamp keeps a minimum
    // above fontSize from enlarging the text.
    const int least = bestFit ? std::clamp(minFontSize > 0 ? minFontSize : fromScale, 1, top) : top;
    // An unsized rectangle (a layout group's child before its pass) takes any text.
    const bool sized = rect.x > 0 && rect.y > 0;
    // Overwrites layout_ and its matching scale and size on every try, so the members always
    // describe the last attempt, fitting or not.
    const auto layOut = [&](int units, bool wrapLines) {
        const int px = PixelSize(units, canvasScale);
        const float k = static_cast<float>(units) / static_cast<float>(px);
        layout_ = LayOutText(*fonts, {text_, px, wrapLines ? rect.x / k : 0.0f, wrapLines, lineSpacing});
        unitsPerPixel_ = k;
        appliedFontSize_ = static_cast<float>(units);
        constexpr float kSlack = 0.01f;
        return !sized || text_.empty() ||
               (layout_.width * k <= rect.x + kSlack && layout_.height * k <= rect.y + kSlack);
    };
    // A text that does not wrap shrinks on one line first; then, or for a wrapping text at once, wrapped.
    for (const bool wrapLines : {false, true}) {
        // With wrap on, only the wrapped pass runs; with wrap and bestFit both off, only the
        // single-line pass.
        if ((!wrapLines && wrap) || (wrapLines && !wrap && !bestFit)) continue;
        int lastPx = 0;
        for (int units = top; units >= least; --units) {
            const int px = PixelSize(units, canvasScale);
            // Neighbouring sizes can round to the same pixels, as 30 and 29 units both give 15 at
            // scale 0.5; the larger is kept and the repeat skipped.
            if (px == lastPx) continue;
            lastPx = px;
            if (layOut(units, wrapLines)) {
                fits_ = true;
                return layout_;
            }
        }
    }
    // The loop may have skipped the least size as a repeat, so it is laid out explicitly here.
    layOut(least, wrap || bestFit);
    fits_ = false;
    return layout_;
}

float Text::preferredWidth() { return NominalLayout(CanvasScale(), 0, false).width; }

float Text::preferredHeight() { return NominalLayout(CanvasScale(), RectUnits().x, wrap).height; }

std::vector<std::string> Text::lines() {
    const TextLayout& layout = Fitted(CanvasScale(), RectUnits());
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (size_t i = line.first; i < line.first + line.count; ++i) utf8::Append(s, layout.glyphs[i].cp);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(std::move(s));
    }
    return out;
}

float Text::appliedFontSize() {
    Fitted(CanvasScale(), RectUnits());
    return appliedFontSize_;
}

bool Text::fits() {
    Fitted(CanvasScale(), RectUnits());
    return fits_;
}

void Text::Emit(UiDrawContext& ctx) {
    if (!ctx.fonts) return;
    const TextLayout& layout = Fitted(ctx.canvasScale, ctx.rect.size);
    const float k = unitsPerPixel_;
    const float widthPx = ctx.rect.size.x / k, heightPx = ctx.rect.size.y / k;
    // Relies on TextAnchor's row-by-row order: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float top = row == 0 ? 0.0f : row == 1 ? (heightPx - layout.height) * 0.5f : heightPx - layout.height;
    const auto lineLeft = [&](const TextLayout::Line& line) {
        return column == 0 ? 0.0f : column == 1 ? (widthPx - line.width) * 0.5f : widthPx - line.width;
    };
    // Pixel space: x right from the rectangle's left, y down from its top.
    const auto toLocal = [&](float x, float y) { return glm::vec2(ctx.rect.min.x + x * k, ctx.rect.max().y - y * k); };
    const glm::vec4 c = drawColor();

    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const auto& line = layout.lines[li];
        const float left = std::round(lineLeft(line));
        const float baseline = std::round(top + layout.Baseline(li));
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            const auto* img = ctx.fonts->Raster(layout.pixelSize, layout.glyphs[i].cp);
            if (!img || !img->texture) continue;
            const float x = left + layout.glyphs[i].x + static_cast<float>(img->left);
            const float y = baseline - static_cast<float>(img->top);
            // Local y points up, so the quad's minimum corner is the image's bottom edge, at the
            // larger pixel y.
            ctx.AddQuad(toLocal(x, y + static_cast<float>(img->height)), toLocal(x + static_cast<float>(img->width), y),
                        img->texture, img->uvMin, img->uvMax, c);
        }
    }
    // Shown for the first half of each second of realTime.
    if (caretVisible && std::fmod(ctx.realTime, 1.0f) < 0.5f) {
        const size_t li = layout.lines.empty() ? 0 : layout.lines.size() - 1;
        const float x = layout.lines.empty() ? 0.0f : lineLeft(layout.lines[li]) + layout.lines[li].width;
        const float baseline = top + layout.Baseline(li);
        ctx.AddQuad(toLocal(x, baseline - layout.descent), toLocal(x + 2.0f, baseline - layout.ascent), nullptr, {0, 0},
                    {1, 1}, c);
    }
}

}  // namespace hx
