/*
 * Measures how well interface graphics stand out from what is drawn beneath them. Layers() turns
 * the current layout into a list of graphics with screen rectangles, and WorstContrast() and
 * Covered() take that list with an index. Both read lower indices as beneath and higher ones as
 * above, so the list must keep its order. Colours come from the sprites' own pixels, tinted and
 * blended before they are compared. The list points at live graphics, so take a new one after the
 * interface changes.
 */
#include "legibility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/image.h"

namespace legibility {
namespace {

// Decodes an sRGB channel in 0 to 1 to linear light, which the luminance weights below require.
// For example, 0.5 becomes about 0.214.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(glm::vec3 c) { return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z); }
glm::vec3 Over(glm::vec3 below, glm::vec4 above) { return glm::mix(below, glm::vec3(above), above.w); }

// Rectangles are x, y, width, height, and points on the edges count as inside.
bool Contains(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

}  // namespace

// Four bytes a pixel, row by row: in a texture 10 wide, x 2 and y 1 start at byte 48. Coordinates
// are not checked here, so the caller keeps them in range.
glm::vec4 Pixel(const hx::Texture& t, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
    return glm::vec4(t.rgba[at], t.rgba[at + 1], t.rgba[at + 2], t.rgba[at + 3]) / 255.0f;
}

// The order of the arguments does not matter. Equal colours give 1, black on white gives 21.
float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 ImageColour(const hx::UiImage& image, const glm::vec4& rect, glm::vec2 p) {
    const glm::vec4 tint = image.drawColor();
    const auto& sprite = image.activeSprite();
    if (!sprite || !sprite->texture || sprite->texture->rgba.empty()) return tint;
    const glm::vec2 uv = glm::clamp((p - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w), 0.0f, 1.0f);
    const glm::vec4& s = sprite->rect;
    // At the far edge uv is 1, which lands one past the last pixel: 64 in a texture 64 wide
    // becomes 63.
    const int x = std::min(static_cast<int>(s.x + uv.x * s.z), sprite->texture->width - 1);
    const int y = std::min(static_cast<int>(s.y + uv.y * s.w), sprite->texture->height - 1);
    return Pixel(*sprite->texture, x, y) * tint;
}

std::vector<Layer> Layers() {
    std::vector<Layer> out;
    hx::UiSystem* ui = hx::UiSystem::current();
    if (!ui) return out;
    // Brings the rectangles up to date before they are read.
    ui->Layout();
    for (const hx::UiElement& e : ui->elements()) {
        if (!e.drawn || e.clipped) continue;  // the level select's other pages lie outside its mask
        auto* graphic = e.go->GetComponent<hx::Graphic>();
        if (!graphic || !graphic->enabled()) continue;
        const glm::vec2 a = e.ToScreen(e.rect.min), b = e.ToScreen(e.rect.max());
        // Sorted again after the conversion, so the size stays positive even if an axis is
        // flipped.
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        glm::vec4 rect{lo, hi - lo};
        if (e.clip.z > 0) {  // what a mask hides is not drawn
            const glm::vec2 clo = glm::max(lo, glm::vec2(e.clip.x, e.clip.y));
            const glm::vec2 chi = glm::min(hi, glm::vec2(e.clip.x + e.clip.z, e.clip.y + e.clip.w));
            if (chi.x <= clo.x || chi.y <= clo.y) continue;
            rect = {clo, chi - clo};
        }
        out.push_back({graphic, rect});
    }
    return out;
}

// Returns the lowest ratio over all sample points and all colours in `beneath`. With `beneath`
// empty nothing is compared and the result stays 1e9.
float WorstContrast(const std::vector<Layer>& layers, size_t top, const std::vector<glm::vec4>& beneath) {
    const Layer& text = layers[top];
    const glm::vec4 ink = text.graphic->drawColor();
    float worst = 1e9f;
    // A grid over the middle of the rectangle, where the letters are.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec2 p(text.rect.x + text.rect.z * (0.3f + 0.1f * static_cast<float>(i)),
                              text.rect.y + text.rect.w * (0.3f + 0.2f * static_cast<float>(j)));
            std::vector<glm::vec4> stack;
            for (size_t k = 0; k < top; ++k) {
                // Only images count as background; other graphics under the text are ignored.
                const auto* image = dynamic_cast<const hx::UiImage*>(layers[k].graphic);
                if (image && Contains(layers[k].rect, p)) stack.push_back(ImageColour(*image, layers[k].rect, p));
            }
            for (const glm::vec4& base : beneath) {
                glm::vec3 under(base);
                for (const glm::vec4& c : stack) under = Over(under, c);
                // Translucent ink is judged by the colour it has after blending.
                worst = std::min(worst, ContrastRatio(Over(under, ink), under));
            }
        }
    return worst;
}

bool Covered(const std::vector<Layer>& layers, size_t i) {
    const glm::vec4& r = layers[i].rect;
    const glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
    for (size_t k = i + 1; k < layers.size(); ++k) {
        const auto* image = dynamic_cast<const hx::UiImage*>(layers[k].graphic);
        // The tint's alpha is tested first, then the pixel at the centre, so an image that is
        // transparent there does not cover.
        if (image && image->drawColor().w >= 0.3f && Contains(layers[k].rect, centre) &&
            ImageColour(*image, layers[k].rect, centre).w >= 0.3f)
            return true;
    }
    return false;
}

std::string PathOf(const hx::GameObject& go) {
    std::string path = go.name();
    for (const hx::Transform* t = go.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace legibility
