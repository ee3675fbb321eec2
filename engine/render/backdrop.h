// A camera's backdrop: the first blended batch of a pass that clears to an opaque colour, when it is one sprite
// lying behind every opaque batch of the pass. Drawn right after the clear it gives the same picture as in its
// place (the opaque batches would hide it wherever they stand), so the GPU backend draws the clear and the
// backdrop once into a picture of the pass's size and copies that in place of the clear for as long as the
// backdrop's key holds.
#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/frame_plan.h"

namespace hx {

// The index in pass.batches of the pass's backdrop, or -1.
int FindBackdrop(const CameraPass& pass);

// Everything the backdrop's pixels come from: its texture and that texture's pixels, its placement, colour and
// texture rectangle, its blending, the camera's matrices and clear colour, and the size drawn at.
struct BackdropKey {
    std::shared_ptr<Texture> texture;
    uint64_t textureVersion = 0;
    DrawInstance instance{};
    BlendMode blend = BlendMode::Alpha;
    glm::mat4 viewProj{1.0f};
    glm::vec4 background{0.0f};
    glm::ivec2 size{0};
    bool operator==(const BackdropKey& other) const;
};

// The key of the pass's backdrop (FindBackdrop must have found one), drawn at `size` pixels.
BackdropKey KeyOfBackdrop(const CameraPass& pass, glm::ivec2 size);

}  // namespace hx
