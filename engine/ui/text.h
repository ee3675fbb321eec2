// Text: a UI text in the UI font at fontSize canvas units, coloured, aligned in its rectangle (nine anchors),
// wrapped to the rectangle's width unless wrap is off. With bestFit (the default) a text too big for its
// rectangle shrinks, down to minFontSize: on one line first when wrap is off, then wrapped; what does not fit
// even then draws at the least size and says so through fits(). The layout is kept until the text, its size or
// the rectangle change; glyphs come from the font library's atlas. Texts are not raycast targets unless asked,
// so labels never swallow presses meant for what lies beneath.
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
    bool bestFit = true;
    int minFontSize = 0;  // the least size best fit may use; 0: kMinFitScale of fontSize
    static constexpr float kMinFitScale = 0.6f;
    // Set by an input field that has focus: a blinking caret after the last character.
    bool caretVisible = false;

    // Measured in local units with the current canvas scale (zero without a font).
    float preferredWidth();            // the widest line without wrapping, at fontSize
    float preferredHeight();           // all lines at fontSize, wrapped to the rectangle's width
    std::vector<std::string> lines();  // the text of each laid-out line, as drawn
    // As drawn in the current rectangle: the size best fit chose (canvas units), and whether it fits there.
    float appliedFontSize();
    bool fits();

    void Fields(FieldVisitor& v) override;
    void Emit(UiDrawContext& ctx) override;

private:
    // The layout at fontSize (for the preferred sizes), and the one drawn in a rectangle of that size.
    TextLayout NominalLayout(float canvasScale, float widthUnits, bool wrapLines);
    const TextLayout& Fitted(float canvasScale, glm::vec2 rectUnits);
    float CanvasScale() const;
    glm::vec2 RectUnits() const;

    std::string text_;
    uint64_t textRevision_ = 1;
    struct CacheKey {
        uint64_t textRevision = 0;
        float canvasScale = 0;
        glm::vec2 rect{-1.0f};
        int fontSize = 0, minFontSize = 0;
        bool wrap = true, bestFit = true;
        float lineSpacing = 0;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    } key_;
    TextLayout layout_;
    float unitsPerPixel_ = 1.0f;  // of layout_
    float appliedFontSize_ = 0;
    bool fits_ = true;
};

}  // namespace hx
