// What the screens draw, as the player sees it, for the legibility tests: the shown UI graphics in drawing
// order with their screen rectangles, the colour a pixel of them composes over a given colour beneath, and
// the WCAG contrast ratio between two colours.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace legibility {

struct Layer {
    hx::Graphic* graphic;
    glm::vec4 rect;  // screen pixels: x, y (bottom-left), width, height
};

// Every graphic the UI draws now, in the order it draws them, as the UI system laid them out.
std::vector<Layer> Layers();
// The least contrast of layer `top` (a text, or any graphic drawn in its own colour) against what the layers
// before it draw under it, over each of the `beneath` colours (the backdrop's), sampled across its rectangle.
float WorstContrast(const std::vector<Layer>& layers, size_t top, const std::vector<glm::vec4>& beneath);
// Whether a later image (a dialog, its dimmer) lies over the middle of layer `i`.
bool Covered(const std::vector<Layer>& layers, size_t i);
float ContrastRatio(glm::vec3 a, glm::vec3 b);
// The colour an image laid out at `rect` (screen pixels) draws at screen point p: its sprite's pixel, tinted.
glm::vec4 ImageColour(const hx::UiImage& image, const glm::vec4& rect, glm::vec2 p);
glm::vec4 Pixel(const hx::Texture& texture, int x, int y);
std::string PathOf(const hx::GameObject& go);

}  // namespace legibility
