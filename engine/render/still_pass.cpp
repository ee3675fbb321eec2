/*
 * Builds and compares the keys that tell whether a pass would draw the same picture again.
 * KeyOfBatches and KeyOfPass both fill their key through KeyOf and differ in whether a stamp may
 * stand for the instances.
 */
#include "engine/render/still_pass.h"

#include <algorithm>

#include "engine/render/resources.h"

namespace hx {

bool DrawsOnItsOwn(const CameraPass& pass) {
    return (pass.clear == CameraClear::SolidColor || pass.clear == CameraClear::Skybox) && pass.background.w >= 1.0f;
}

bool PassKey::Batch::operator==(const Batch& o) const {
    // Meshes and textures compare by pointer, so the versions are what reveal contents changed in
    // place.
    return kind == o.kind && mesh == o.mesh && meshVersion == o.meshVersion && texture == o.texture &&
           textureVersion == o.textureVersion && program == o.program && blend == o.blend &&
           depthWrite == o.depthWrite && cullBack == o.cullBack && mirrored == o.mirrored &&
           instanceCount == o.instanceCount;
}

bool PassKey::operator==(const PassKey& o) const {
    const auto same = [](const DrawInstance& a, const DrawInstance& b) {
        return a.model == b.model && a.color == b.color && a.uvRect == b.uvRect;
    };
    return size == o.size && stamp == o.stamp && viewProj == o.viewProj && background == o.background &&
           batches == o.batches &&
           std::equal(instances.begin(), instances.end(), o.instances.begin(), o.instances.end(), same);
}

namespace {

// The range must lie within the pass's batches; it is not checked here.
PassKey KeyOf(const CameraPass& pass, size_t first, size_t count, glm::ivec2 size, bool instances) {
    PassKey key;
    key.batches.reserve(count);
    for (size_t i = first; i < first + count; ++i) {
        const DrawBatch& b = pass.batches[i];
        PassKey::Batch k;
        k.kind = b.kind;
        k.mesh = b.mesh;
        k.meshVersion = b.mesh ? b.mesh->version : 0;
        k.texture = b.texture;
        k.textureVersion = b.texture ? b.texture->version : 0;
        k.program = b.program;
        k.blend = b.blend;
        k.depthWrite = b.depthWrite;
        k.cullBack = b.cullBack;
        k.mirrored = b.mirrored;
        // Instances are flattened into one list, so the counts tell batches of 2 and 3 from
        // batches of 3 and 2.
        k.instanceCount = b.instances.size();
        key.batches.push_back(std::move(k));
        if (instances) key.instances.insert(key.instances.end(), b.instances.begin(), b.instances.end());
    }
    key.viewProj = pass.projection * pass.view;
    key.background = pass.background;
    key.size = size;
    return key;
}

}  // namespace

PassKey KeyOfBatches(const CameraPass& pass, size_t first, size_t count, glm::ivec2 size) {
    // The stamp describes the whole pass, so a range lists its instances and leaves the stamp at
    // 0.
    return KeyOf(pass, first, count, size, true);
}

PassKey KeyOfPass(const CameraPass& pass, glm::ivec2 size) {
    // A stamp of 0 means none, and the instances are then copied.
    PassKey key = KeyOf(pass, 0, pass.batches.size(), size, pass.stamp == 0);
    key.stamp = pass.stamp;
    return key;
}

}  // namespace hx
