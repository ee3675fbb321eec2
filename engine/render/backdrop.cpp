#include "engine/render/backdrop.h"

#include <algorithm>
#include <limits>

namespace hx {
namespace {

// The farthest view-space z of a batch's instances (their mesh bounds, or the unit quad).
float FarthestZ(const DrawBatch& b, const glm::mat4& view) {
    const glm::vec3 lo = b.mesh ? b.mesh->boundsMin : glm::vec3(0.0f),
                    hi = b.mesh ? b.mesh->boundsMax : glm::vec3(1, 1, 0);
    float farthest = -std::numeric_limits<float>::infinity();
    for (const DrawInstance& inst : b.instances) {
        const glm::mat4 m = view * inst.model;
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 p(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z);
            farthest = std::max(farthest, (m * glm::vec4(p, 1.0f)).z);
        }
    }
    return farthest;
}

float NearestZ(const DrawInstance& quad, const glm::mat4& view) {
    const glm::mat4 m = view * quad.model;
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
        nearest = std::min(nearest, (m * glm::vec4(p, 0.0f, 1.0f)).z);
    return nearest;
}

}  // namespace

int FindBackdrop(const CameraPass& pass) {
    // Drawn right after the clear, it must not show what earlier passes drew.
    if (!DrawsOnItsOwn(pass)) return -1;
    if (pass.opaqueCount >= pass.batches.size()) return -1;
    const DrawBatch& b = pass.batches[pass.opaqueCount];
    if (b.kind != DrawKind::Sprite || b.instances.size() != 1) return -1;
    // Depth only grows with view-space z, so strictly farther than every opaque point means hidden by all of
    // them wherever they overlap (the depth test passes equal depths, so a tie would show the sprite).
    const float nearest = NearestZ(b.instances.front(), pass.view);
    for (size_t i = 0; i < pass.opaqueCount; ++i)
        if (!(FarthestZ(pass.batches[i], pass.view) < nearest)) return -1;
    return static_cast<int>(pass.opaqueCount);
}

PassKey KeyOfBackdrop(const CameraPass& pass, glm::ivec2 size) {
    return KeyOfBatches(pass, static_cast<size_t>(pass.backdrop), 1, size);
}

}  // namespace hx
