// What one frame draws, decided without a GPU: for every enabled camera in ascending depth, its viewport,
// matrices and clear, then its batches in draw order. Opaque queues (< 2500) come first, by queue and
// front to back, with every renderer that shares a mesh and a material merged into one instanced batch;
// then queues from 2500 up (and sprites and particles), by queue, sorting order and back to front, where
// only neighbours in that order merge, so blending still sees them in order; solid meshes (a depth-writing
// shader at full alpha) merge within their queue as opaque ones do. Meshes (by their bounds) and particles
// that lie wholly outside a camera's view are left out of its pass.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/resources.h"
#include "engine/render/shader_program.h"

namespace hx {

enum class BlendMode { Opaque, Alpha, Additive };
// A streak batch's instances are its segments' quads (streak.h), not placements of the unit quad.
enum class DrawKind { Mesh, Sprite, Particle, Streak };

struct DrawInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 uvRect;  // x, y, width, height of the texture shown (0, 0, 1, 1: all of it)
};

struct DrawBatch {
    DrawKind kind = DrawKind::Mesh;
    std::shared_ptr<Mesh> mesh;          // null for sprites and particles: the unit quad
    std::shared_ptr<Material> material;  // meshes only
    std::shared_ptr<Texture> texture;    // null: plain white (a soft dot for particles)
    ShaderProgram program = ShaderProgram::Unlit;
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    bool cullBack = true;
    bool mirrored = false;  // negative scale: front faces wind the other way
    int queue = 2000;
    int sortingOrder = 0;
    float depth = 0;  // distance along the camera's forward of the first instance
    std::vector<DrawInstance> instances;
};

struct CameraPass {
    Camera* camera = nullptr;
    glm::vec4 pixelRect{0.0f};  // within the engine's screen
    glm::mat4 view{1.0f}, projection{1.0f};
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 background{0.0f};
    std::vector<DrawBatch> batches;  // in draw order
    size_t opaqueCount = 0;          // batches [0, opaqueCount) are the opaque pass
    int backdrop = -1;               // the batch that may be drawn once into the clear (backdrop.h), or -1
    // The same for two passes of one camera only when all they draw is the same, so a still pass is known by
    // it without a look at its instances; 0 for a pass laid out by hand.
    uint64_t stamp = 0;
};

// Whether every instance of a batch shows its texture at no more than about one texel per pixel under
// an affine (orthographic) projection, so that sampling the top level alone gives the same picture as
// nearest-mip sampling would. `viewport` is the pass's size in pixels. Perspective: always false.
bool ShowsTopMipOnly(const DrawBatch& batch, const glm::mat4& viewProj, glm::vec2 viewport, glm::ivec2 textureSize);

// One pass per enabled camera of the loaded scene, in ascending depth.
std::vector<CameraPass> BuildFramePlan();
CameraPass BuildCameraPass(Camera& camera);
// The same, into the plan of the frame before: a pass whose stamp holds is left as it stands, not laid out and
// copied again.
void UpdateFramePlan(std::vector<CameraPass>& plan);

}  // namespace hx
