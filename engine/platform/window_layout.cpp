/*
 * Computes where the picture sits in the drawable and maps window points into it, without keeping
 * state, and sets up the null renderer for headless runs.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace hx {

glm::ivec4 LetterboxRect(int dw, int dh) {
    dw = std::max(1, dw);
    dh = std::max(1, dh);
    // Compare 9·h with 16·w in integers so that an exact 9:16 drawable is never trimmed by rounding.
    if (static_cast<long long>(dw) * 16 >= static_cast<long long>(dh) * 9) {
        // The branch condition keeps the rounded width within dw, so the offset is never negative:
        // 1920 by 1080 gives 607.5, rounded to 608, at x 656.
        const int w = std::max(1, static_cast<int>(std::lround(dh * 9.0 / 16.0)));
        return {(dw - w) / 2, 0, w, dh};
    }
    const int h = std::max(1, static_cast<int>(std::lround(dw * 16.0 / 9.0)));
    return {0, (dh - h) / 2, dw, h};
}

glm::ivec4 PictureRect(int dw, int dh, bool fill) {
    return fill ? glm::ivec4(0, 0, std::max(1, dw), std::max(1, dh)) : LetterboxRect(dw, dh);
}

glm::vec2 WindowToScreen(glm::vec2 p, glm::ivec2 windowSize, glm::ivec2 drawable, glm::ivec4 picture) {
    // Drawable pixels per window point, 2 for a 900-pixel drawable in a 450-point window; the
    // clamp prevents division by zero.
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    const glm::vec2 px(p.x * scale.x, (static_cast<float>(windowSize.y) - p.y) * scale.y);
    // Not clamped: points on the bars come out negative or beyond the picture's size.
    return px - glm::vec2(picture.x, picture.y);
}

void InstallHeadlessPlatform(Engine& engine) { InstallRenderer(engine, std::make_shared<NullRenderer>()); }

}  // namespace hx
