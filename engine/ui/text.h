// Text: a UI text in the UI font at fontSize canvas units, coloured, aligned in its rectangle (nine anchors),
// wrapped to the rectangle's width unless wrap is off; lines beyond the rectangle still draw. The layout is
// kept until the text, its size or the rectangle change; glyphs come from the font library's atlas. Texts are
// not raycast targets unless asked, so labels never swallow presses meant for what lies beneath.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace hx {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public ComponentOf<Text, Graphic> {
public:
    HX_COMPONENT_TYPE;
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    int fontSize = 30;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Set by an input field that has focus: a blinking caret after the last character.
    bool caretVisible = false;

    // Measured in local units with the current canvas scale (zero without a font).
    float preferredWidth();            // the widest line without wrapping
    float preferredHeight();           // all lines, wrapped to the rectangle's width
    std::vector<std::string> lines();  // the text of each laid-out line

    void Fields(FieldVisitor& v) override;
    void Emit(UiDrawContext& ctx) override;

private:
    const TextLayout& LayoutFor(float canvasScale, float widthUnits, bool wrapLines);
    float CanvasScale() const;
    float UnitsPerPixel(float canvasScale) const;

    std::string text_;
    uint64_t textRevision_ = 1;
    struct CacheKey {
        uint64_t textRevision = 0;
        int pixelSize = 0;
        float width = -1;
        bool wrap = true;
        float lineSpacing = 0;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    } key_;
    TextLayout layout_;
};

}  // namespace hx
