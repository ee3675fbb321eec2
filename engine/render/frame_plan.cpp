#include "engine/render/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/backdrop.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace hx {
namespace {

bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    return a.kind == b.kind && a.mesh == b.mesh && a.material == b.material && a.texture == b.texture &&
           a.program == b.program && a.blend == b.blend && a.depthWrite == b.depthWrite && a.mirrored == b.mirrored &&
           a.queue == b.queue && a.sortingOrder == b.sortingOrder;
}

bool Visible(const Camera& camera, const Component& c) {
    const GameObject* go = c.gameObject();
    if (!go) return false;
    const int layer = go->layer();
    return layer >= 0 && layer < 32 && camera.Draws(layer);
}

const std::shared_ptr<Material>& DefaultMaterial() {
    static const auto m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "Default";
        mat->shader = "lit";
        return mat;
    }();
    return m;
}

float ViewDepth(const glm::mat4& view, const glm::vec3& world) { return (view * glm::vec4(world, 1.0f)).z; }

void CollectMeshes(const Camera& camera, const glm::mat4& view, std::vector<DrawBatch>& out) {
    for (MeshRenderer* r : camera.scene()->Enabled<MeshRenderer>()) {
        if (!Visible(camera, *r)) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
        const std::shared_ptr<Material>& material = r->sharedMaterial ? r->sharedMaterial : DefaultMaterial();
        const glm::mat4& model = r->transform()->localToWorldMatrix();
        const Mesh& mesh = *filter->mesh;
        const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        const bool transparent = material->transparent();
        const bool blendedShader = material->shader == "unlit_transparent";
        DrawBatch b;
        b.kind = DrawKind::Mesh;
        b.mesh = filter->mesh;
        b.material = material;
        b.texture = material->mainTexture;
        b.program = material->shader == "lit" ? ShaderProgram::Lit : ShaderProgram::Unlit;
        b.blend = transparent ? BlendMode::Alpha : BlendMode::Opaque;
        b.depthWrite = !blendedShader;
        b.mirrored = glm::determinant(glm::mat3(model)) < 0;
        b.queue = material->renderQueue;
        b.depth = ViewDepth(view, centre);
        b.instances = {{model, material->color, glm::vec4(0, 0, 1, 1)}};
        out.push_back(std::move(b));
    }
}

void CollectSprites(const Camera& camera, const glm::mat4& view, std::vector<DrawBatch>& out) {
    for (SpriteRenderer* r : camera.scene()->Enabled<SpriteRenderer>()) {
        if (!Visible(camera, *r) || !r->sprite || !r->sprite->texture) continue;
        const Sprite& s = *r->sprite;
        const Texture& tex = *s.texture;
        if (tex.width <= 0 || tex.height <= 0 || s.rect.z <= 0 || s.rect.w <= 0 || !(s.pixelsPerUnit > 0)) continue;
        const glm::vec2 size = glm::vec2(s.rect.z, s.rect.w) / s.pixelsPerUnit;
        const glm::mat4& world = r->transform()->localToWorldMatrix();
        // The unit quad [0, 1]² stretched to the sprite and moved so that its pivot sits on the origin.
        glm::mat4 model = glm::translate(world, glm::vec3(-s.pivot * size, 0.0f));
        model = glm::scale(model, glm::vec3(size, 1.0f));
        const glm::vec4 uv(s.rect.x / tex.width, s.rect.y / tex.height, s.rect.z / tex.width, s.rect.w / tex.height);
        DrawBatch b;
        b.kind = DrawKind::Sprite;
        b.texture = s.texture;
        b.blend = BlendMode::Alpha;
        b.depthWrite = false;
        b.cullBack = false;
        b.queue = r->renderQueue;
        b.sortingOrder = r->sortingOrder;
        b.depth = ViewDepth(view, glm::vec3(world[3]));
        b.instances = {{model, r->color, uv}};
        out.push_back(std::move(b));
    }
}

void CollectParticles(const Camera& camera, const glm::mat4& view, std::vector<DrawBatch>& out) {
    const Transform* ct = camera.transform();
    const glm::quat facing = ct ? ct->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 right = facing * glm::vec3(1, 0, 0), up = facing * glm::vec3(0, 1, 0),
                    forward = facing * glm::vec3(0, 0, 1);
    for (ParticleSystem* ps : camera.scene()->Enabled<ParticleSystem>()) {
        if (!Visible(camera, *ps) || ps->particles.empty()) continue;
        const glm::mat4& world = ps->transform()->localToWorldMatrix();
        std::vector<std::pair<float, DrawInstance>> quads;
        quads.reserve(ps->particles.size());
        for (const auto& p : ps->particles) {
            const glm::vec3 pos = ps->worldSpace ? p.position : glm::vec3(world * glm::vec4(p.position, 1.0f));
            const float size = ps->SizeOf(p);
            glm::mat4 model(glm::vec4(right * size, 0), glm::vec4(up * size, 0), glm::vec4(forward, 0),
                            glm::vec4(pos - (right + up) * (size * 0.5f), 1));
            quads.push_back({ViewDepth(view, pos), {model, ps->ColorOf(p), glm::vec4(0, 0, 1, 1)}});
        }
        if (!ps->additive)
            std::stable_sort(quads.begin(), quads.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        DrawBatch b;
        b.kind = DrawKind::Particle;
        b.texture = ps->texture;
        b.blend = ps->additive ? BlendMode::Additive : BlendMode::Alpha;
        b.depthWrite = false;
        b.cullBack = false;
        b.queue = ps->renderQueue;
        b.sortingOrder = ps->sortingOrder;
        b.depth = ViewDepth(view, glm::vec3(world[3]));
        b.instances.reserve(quads.size());
        for (auto& q : quads) b.instances.push_back(q.second);
        out.push_back(std::move(b));
    }
}

}  // namespace

CameraPass BuildCameraPass(Camera& camera) {
    CameraPass pass;
    pass.camera = &camera;
    pass.pixelRect = camera.pixelRect();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;

    std::vector<DrawBatch> items;
    CollectMeshes(camera, pass.view, items);
    CollectSprites(camera, pass.view, items);
    CollectParticles(camera, pass.view, items);

    std::vector<DrawBatch> opaque, blended;
    for (DrawBatch& it : items) (it.blend == BlendMode::Opaque ? opaque : blended).push_back(std::move(it));

    // Opaque: group by queue, mesh and material; each group draws front to back and groups go by queue,
    // then by their nearest instance (the depth buffer makes the order within a queue a matter of speed).
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return std::tie(a.queue, a.mesh, a.material, a.mirrored, a.depth) <
               std::tie(b.queue, b.mesh, b.material, b.mirrored, b.depth);
    });
    std::vector<DrawBatch> opaqueBatches;
    for (DrawBatch& it : opaque) {
        if (!opaqueBatches.empty()) {
            DrawBatch& last = opaqueBatches.back();
            if (last.queue == it.queue && last.mesh == it.mesh && last.material == it.material &&
                last.mirrored == it.mirrored) {
                last.instances.push_back(it.instances.front());
                continue;
            }
        }
        opaqueBatches.push_back(std::move(it));
    }
    std::stable_sort(opaqueBatches.begin(), opaqueBatches.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return std::tie(a.queue, a.depth) < std::tie(b.queue, b.depth);
    });

    // Blended: strict order by queue, sorting order, then back to front; merging only neighbours.
    std::stable_sort(blended.begin(), blended.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    pass.batches = std::move(opaqueBatches);
    pass.opaqueCount = pass.batches.size();
    // Solid meshes in these queues (a depth-writing shader at full alpha) cover what is behind them, so
    // within one queue their order is the depth buffer's business: they gather by mesh and material, each
    // batch where its farthest block stands. Additive particles add up the same in any order, so those of one
    // texture in one queue and sorting order gather too, where the farthest system stands (a projectile's
    // trail each, two hundred of them, are one draw). Everything else merges only with its neighbour.
    auto solid = [](const DrawBatch& it) {
        return it.kind == DrawKind::Mesh && it.depthWrite && it.instances.front().color.w >= 1.0f;
    };
    auto additive = [](const DrawBatch& it) {
        return it.kind == DrawKind::Particle && it.blend == BlendMode::Additive;
    };
    size_t queueStart = pass.batches.size();
    const DrawBatch* previous = nullptr;
    for (DrawBatch& it : blended) {
        if (previous && (previous->queue != it.queue || previous->sortingOrder != it.sortingOrder))
            queueStart = pass.batches.size();
        if (solid(it)) {
            auto same = std::find_if(pass.batches.begin() + static_cast<std::ptrdiff_t>(queueStart), pass.batches.end(),
                                     [&](const DrawBatch& b) {
                                         return b.kind == DrawKind::Mesh && b.mesh == it.mesh &&
                                                b.material == it.material && b.mirrored == it.mirrored &&
                                                b.depthWrite && b.instances.front().color.w >= 1.0f;
                                     });
            if (same != pass.batches.end()) {
                same->instances.push_back(it.instances.front());
                previous = &it;
                continue;
            }
        } else if (additive(it)) {
            auto same = std::find_if(pass.batches.begin() + static_cast<std::ptrdiff_t>(queueStart), pass.batches.end(),
                                     [&](const DrawBatch& b) { return additive(b) && b.texture == it.texture; });
            if (same != pass.batches.end()) {
                same->instances.insert(same->instances.end(), it.instances.begin(), it.instances.end());
                previous = &it;
                continue;
            }
        } else if (previous && SameBatch(*previous, it)) {
            auto& inst = pass.batches.back().instances;
            inst.insert(inst.end(), it.instances.begin(), it.instances.end());
            continue;
        }
        previous = &it;
        pass.batches.push_back(it);
    }
    pass.backdrop = FindBackdrop(pass);
    return pass;
}

bool ShowsTopMipOnly(const DrawBatch& batch, const glm::mat4& viewProj, glm::vec2 viewport, glm::ivec2 textureSize) {
    // Nearest-mip sampling picks the top level while log2(texels per pixel) stays at or under 0.5; a
    // margin under sqrt(2) leaves room for the rasteriser's approximate level of detail.
    constexpr float kMaxTexelsPerPixel = 1.33f;
    if (textureSize.x <= 0 || textureSize.y <= 0) return false;
    for (const DrawInstance& inst : batch.instances) {
        const glm::mat4 m = viewProj * inst.model;
        if (std::abs(m[0][3]) > 1e-6f || std::abs(m[1][3]) > 1e-6f || std::abs(m[2][3]) > 1e-6f ||
            std::abs(m[3][3] - 1.0f) > 1e-6f)
            return false;  // not affine: the texel density changes across the quad
        // Pixels moved per texel along the texture's u and v, then its inverse: texels per pixel along the
        // screen's x and y, the derivatives the sampler's level of detail comes from.
        const glm::vec2 half = viewport * 0.5f;
        const float texelsU = inst.uvRect.z * textureSize.x, texelsV = inst.uvRect.w * textureSize.y;
        if (!(std::abs(texelsU) > 0) || !(std::abs(texelsV) > 0)) return false;
        const glm::mat2 pixelsPerTexel(glm::vec2(m[0]) * half / texelsU, glm::vec2(m[1]) * half / texelsV);
        const float det = glm::determinant(pixelsPerTexel);
        if (!(std::abs(det) > 1e-12f)) return false;
        const glm::mat2 texelsPerPixel = glm::inverse(pixelsPerTexel);
        if (!(glm::length(texelsPerPixel[0]) <= kMaxTexelsPerPixel &&
              glm::length(texelsPerPixel[1]) <= kMaxTexelsPerPixel))
            return false;
    }
    return true;
}

std::vector<CameraPass> BuildFramePlan() {
    std::vector<CameraPass> passes;
    if (Engine* e = Engine::current())
        for (Camera* c : Camera::ByDepth(e->scene())) passes.push_back(BuildCameraPass(*c));
    return passes;
}

}  // namespace hx
