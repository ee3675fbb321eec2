#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace hx {

glm::ivec4 LetterboxRect(int dw, int dh, PictureShape shape) {
    dw = std::max(1, dw);
    dh = std::max(1, dh);
    // Compare in integers so that a drawable exactly at a bound's aspect is never trimmed by rounding.
    const auto side = [&](glm::ivec2 aspect) {  // > 0: wider than the aspect, < 0: taller
        const long long d = static_cast<long long>(dw) * aspect.y - static_cast<long long>(dh) * aspect.x;
        return (d > 0) - (d < 0);
    };
    if (shape.widest.x > 0 && side(shape.widest) > 0) {
        const int w = std::max(1, static_cast<int>(std::lround(dh * double(shape.widest.x) / shape.widest.y)));
        return {(dw - w) / 2, 0, w, dh};
    }
    if (shape.tallest.x > 0 && side(shape.tallest) < 0) {
        const int h = std::max(1, static_cast<int>(std::lround(dw * double(shape.tallest.y) / shape.tallest.x)));
        return {0, (dh - h) / 2, dw, h};
    }
    return {0, 0, dw, dh};
}

glm::ivec4 PictureRect(int dw, int dh, bool fill) {
    return LetterboxRect(dw, dh, fill ? PictureShape{{0, 0}, {0, 0}} : PictureShape{});
}

glm::vec2 WindowToScreen(glm::vec2 p, glm::ivec2 windowSize, glm::ivec2 drawable, glm::ivec4 picture) {
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    const glm::vec2 px(p.x * scale.x, (static_cast<float>(windowSize.y) - p.y) * scale.y);
    return px - glm::vec2(picture.x, picture.y);
}

void InstallHeadlessPlatform(Engine& engine) { InstallRenderer(engine, std::make_shared<NullRenderer>()); }

}  // namespace hx
