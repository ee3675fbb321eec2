// A camera's backdrop: the first blended batch of a pass that clears to an opaque colour, when it is one sprite
// lying behind every opaque batch of the pass. Drawn right after the clear it gives the same picture as in its
// place (the opaque batches would hide it wherever they stand), so the GPU backend draws the clear and the
// backdrop once into a picture of the pass's size and copies that in place of the clear for as long as the
// backdrop's key holds.
#pragma once
#include "engine/render/frame_plan.h"
#include "engine/render/still_pass.h"

namespace hx {

// The index in pass.batches of the pass's backdrop, or -1.
int FindBackdrop(const CameraPass& pass);

// The key of the pass's backdrop (FindBackdrop must have found one), drawn at `size` pixels: its batch's key,
// with the camera's matrices and clear colour (still_pass.h).
PassKey KeyOfBackdrop(const CameraPass& pass, glm::ivec2 size);

}  // namespace hx
