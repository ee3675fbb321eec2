/*
 * Turns shapes and paints into pixels. Each fill samples a shape's signed distance on the
 * supersampled grid, converts it to coverage and blends the paint over what earlier fills left, so
 * the order of calls is the stacking order. Shapes and paints work in output pixels whatever the
 * supersampling; only the buffer indices use the finer grid. save_png averages the samples and
 * undoes the premultiplied alpha without changing the buffer.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

Color hex(const char* rgb, float alpha) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(rgb + (rgb[0] == '#' ? 1 : 0), "%2x%2x%2x", &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, alpha};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, float lightness) {
    if (lightness <= 1) return {c.r * lightness, c.g * lightness, c.b * lightness, c.a};
    // The excess over 1 is the share of the way to white: at 1.35 a channel of 0.2 becomes 0.2 +
    // 0.8 * 0.35 = 0.48, and from 2 on the colour is white.
    return mix(c, {1, 1, 1, c.a}, std::min(1.0f, lightness - 1));
}

Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Paint vertical_gradient(Color top, Color bottom, float y0, float y1) {
    // Outside y0 to y1 the end colours continue. The two must differ, since their difference is
    // the divisor.
    return [=](Vec2 p) { return mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height, int supersample)
    : width_(width),
      height_(height),
      ss_(supersample),
      rgba_(static_cast<std::size_t>(width) * height * supersample * supersample * 4, 0.0f) {}

namespace {

void blend(float* px, Color c, float coverage) {
    // The paint's colour is straight and the buffer premultiplied, so the colour is multiplied by
    // its alpha here.
    const float a = c.a * coverage;
    px[0] = c.r * a + px[0] * (1 - a);
    px[1] = c.g * a + px[1] * (1 - a);
    px[2] = c.b * a + px[2] * (1 - a);
    px[3] = a + px[3] * (1 - a);
}

}  // namespace

void Canvas::fill(const Shape& shape, const Paint& paint, float softness) {
    const int w = width_ * ss_, h = height_ * ss_;
    const float pad = softness + 1;
    // Only samples within the padded bounds are visited, so a shape reaching beyond its bounds is
    // cut off.
    const int x0 = std::max(0, static_cast<int>(std::floor((shape.bounds.x0 - pad) * ss_)));
    const int y0 = std::max(0, static_cast<int>(std::floor((shape.bounds.y0 - pad) * ss_)));
    const int x1 = std::min(w, static_cast<int>(std::ceil((shape.bounds.x1 + pad) * ss_)));
    const int y1 = std::min(h, static_cast<int>(std::ceil((shape.bounds.y1 + pad) * ss_)));
    // The edge ramps over one sample (times the softness), measured in output pixels.
    const float ramp = softness / ss_;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{(x + 0.5f) / ss_, (y + 0.5f) / ss_};
            const float d = shape.distance(p);
            // Half coverage falls on the edge itself. With softness 1 and two samples per pixel
            // the ramp is 0.5 pixels: full 0.25 inside, none 0.25 outside. Softness must be above
            // zero.
            const float coverage = std::clamp(0.5f - d / ramp, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            blend(&rgba_[(static_cast<std::size_t>(y) * w + x) * 4], paint(p), coverage);
        }
    }
}

void Canvas::fill_all(const Paint& paint) {
    fill({[](Vec2) { return -1e6f; }, {0, 0, static_cast<float>(width_), static_cast<float>(height_)}}, paint);
}

bool Canvas::save_png(const std::string& path) const {
    const int w = width_ * ss_;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    const float n = static_cast<float>(ss_ * ss_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < ss_; ++sy)
                for (int sx = 0; sx < ss_; ++sx) {
                    const float* px = &rgba_[((static_cast<std::size_t>(y) * ss_ + sy) * w + x * ss_ + sx) * 4];
                    for (int k = 0; k < 4; ++k) sum[k] += px[k];
                }
            const float a = sum[3] / n;
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width_ + x) * 4];
            for (int k = 0; k < 3; ++k) {
                // PNG stores straight alpha. Two opaque white samples out of four average to 0.5
                // in colour and alpha; dividing gives white again at alpha 128, not grey. A fully
                // transparent pixel would divide by zero and is stored as 0.
                const float straight = a > 0 ? sum[k] / n / a : 0;
                o[k] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
            }
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, out.data(), width_ * 4) != 0;
}

}  // namespace artgen
