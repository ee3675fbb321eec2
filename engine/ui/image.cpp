/*
 * Draws a sprite over its element's rectangle as one quad, a cut-off part of one, or a nine-slice
 * grid. Waking resolves the path into a sprite; each Emit then picks the active sprite, turns its
 * pixel rectangle into texture coordinates and hands quads to the draw context. Without a sprite
 * the rectangle is filled with plain colour.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/sprite_source.h"

namespace hx {

HX_REGISTER_COMPONENT_AS(UiImage, "Image");

namespace {
// Local units per sprite pixel: a sprite of 100 pixels per unit shows one canvas unit per pixel.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f; }
}  // namespace

void UiImage::Fields(FieldVisitor& v) {
    GraphicFields(v);
    v.Visit("sprite", spritePath);
    v.Visit("imageType", type);  // "type" names the component in scene files
    v.Visit("fillAmount", fillAmount);
}

void UiImage::Awake() {
    // A sprite assigned before waking wins over the path.
    if (!sprite && !spritePath.empty()) sprite = LoadUiSprite(spritePath);
}

void UiImage::SetNativeSize() {
    const auto& s = activeSprite();
    auto* rt = GetComponent<RectTransform>();
    if (!s || !rt) return;
    // At 50 pixels per unit the factor is 100 / 50 = 2, so a sprite 80 pixels wide becomes 160
    // units wide.
    rt->SetSize(glm::vec2(s->rect.z, s->rect.w) * UnitsPerPixel(*s));
}

void UiImage::Emit(UiDrawContext& ctx) {
    const glm::vec4 c = drawColor();
    const UiRect& r = ctx.rect;
    const auto& s = activeSprite();
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) {
        // A sprite whose texture is missing or empty draws nothing; returning here also keeps the
        // divisions by texSize below away from zero.
        if (!s) ctx.AddQuad(r.min, r.max(), nullptr, {0, 0}, {1, 1}, c);
        return;
    }
    const glm::vec2 texSize(static_cast<float>(s->texture->width), static_cast<float>(s->texture->height));
    const glm::vec2 uv0 = glm::vec2(s->rect.x, s->rect.y) / texSize;
    const glm::vec2 uv1 = glm::vec2(s->rect.x + s->rect.z, s->rect.y + s->rect.w) / texSize;

    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        // Position and texture range shrink together, so the picture is cut, not squeezed: 0.25 of
        // a 200-unit width draws 50 units with the left quarter of the sprite.
        ctx.AddQuad(r.min, {r.min.x + r.size.x * f, r.max().y}, s->texture, uv0, {uv0.x + (uv1.x - uv0.x) * f, uv1.y},
                    c);
        return;
    }
    const glm::vec4 b = s->border;  // left, bottom, right, top in pixels
    if (type != Type::Sliced || b == glm::vec4(0.0f)) {
        ctx.AddQuad(r.min, r.max(), s->texture, uv0, uv1, c);
        return;
    }
    // Nine-slice: borders keep their size, shrinking together when the rectangle is smaller than both.
    const float k = UnitsPerPixel(*s);
    glm::vec2 lo(b.x * k, b.y * k), hi(b.z * k, b.w * k);
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = lo[axis] + hi[axis];
        // Borders of 30 and 50 in a width of 40 sum to 80, so both are halved to 15 and 25 and the
        // middle column gets no width.
        if (sum > r.size[axis] && sum > 0) {
            lo[axis] *= r.size[axis] / sum;
            hi[axis] *= r.size[axis] / sum;
        }
    }
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.max().x - hi.x, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.max().y - hi.y, r.max().y};
    // Texture cuts use the unshrunk borders, so a shrunken border still shows its whole strip.
    const float us[4] = {uv0.x, (s->rect.x + b.x) / texSize.x, (s->rect.x + s->rect.z - b.z) / texSize.x, uv1.x};
    const float vs[4] = {uv0.y, (s->rect.y + b.y) / texSize.y, (s->rect.y + s->rect.w - b.w) / texSize.y, uv1.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            ctx.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, s->texture, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
}

}  // namespace hx
