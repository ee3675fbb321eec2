// A still pass: one that clears to an opaque colour draws the same pixels whenever it draws the same batches
// from the same camera at the same size, whatever the passes before it drew. The GPU backend then copies the
// picture it kept from an earlier frame in place of drawing the pass again (a preview whose figure stands
// still while the level under it moves; a level standing still under an animated screen).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frame_plan.h"

namespace hx {

// Whether the pass's pixels come from its own batches alone: it clears colour to an opaque one.
bool DrawsOnItsOwn(const CameraPass& pass);

// Everything the pixels of a pass (or of some of its batches) come from: each batch's mesh and texture with
// their contents' versions, its program and fixed-function state, every instance (or, for a whole pass with a
// stamp, the stamp, which stands for them), the camera's matrices and clear colour, the size drawn at.
struct PassKey {
    struct Batch {
        DrawKind kind = DrawKind::Mesh;
        std::shared_ptr<Mesh> mesh;
        uint64_t meshVersion = 0;
        std::shared_ptr<Texture> texture;
        uint64_t textureVersion = 0;
        ShaderProgram program = ShaderProgram::Unlit;
        BlendMode blend = BlendMode::Opaque;
        bool depthWrite = true, cullBack = true, mirrored = false;
        size_t instanceCount = 0;
        bool operator==(const Batch& other) const;
    };
    std::vector<Batch> batches;
    std::vector<DrawInstance> instances;  // of every batch, in draw order; none when the stamp stands for them
    uint64_t stamp = 0;
    glm::mat4 viewProj{1.0f};
    glm::vec4 background{0.0f};
    glm::ivec2 size{0};
    bool operator==(const PassKey& other) const;
};

// The key of `count` of the pass's batches from `first` on, drawn at `size` pixels.
PassKey KeyOfBatches(const CameraPass& pass, size_t first, size_t count, glm::ivec2 size);

// The whole pass's key, drawn at `size` pixels: its stamp in place of its instances when it has one, so that
// a still pass of thousands of blocks is known as still at the cost of a few batches.
PassKey KeyOfPass(const CameraPass& pass, glm::ivec2 size);

}  // namespace hx
