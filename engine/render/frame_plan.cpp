#include "engine/render/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/backdrop.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/streak.h"

namespace hx {
namespace {

// Compares what must match for two batches to share one draw call. Culling is left out because the
// kind settles it: meshes keep the default, sprites and particles turn it off.
bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    return a.kind == b.kind && a.mesh == b.mesh && a.material == b.material && a.texture == b.texture &&
           a.program == b.program && a.blend == b.blend && a.depthWrite == b.depthWrite && a.mirrored == b.mirrored &&
           a.queue == b.queue && a.sortingOrder == b.sortingOrder;
}

// The range check comes first because Draws shifts the mask by the layer, and a shift by a
// negative number or by 32 is undefined. With a mask of 32, layer 5 gives (32 >> 5) & 1 = 1 and is
// drawn, while layer 4 gives 0.
bool Visible(const Camera& camera, const Component& c) {
    const GameObject* go = c.gameObject();
    if (!go) return false;
    const int layer = go->layer();
    return layer >= 0 && layer < 32 && camera.Draws(layer);
}

// One shared instance, built on first use: batches merge by material pointer, so a fresh material
// for each renderer lacking one would keep them all apart.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const auto m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "Default";
        mat->shader = "lit";
        return mat;
    }();
    return m;
}

// The view looks along +z, so a larger result is farther away and a negative one lies behind the
// camera.
float ViewDepth(const glm::mat4& view, const glm::vec3& world) { return (view * glm::vec4(world, 1.0f)).z; }

// Whether a sphere lies wholly outside the view volume: what a camera cannot show is neither set up nor binned
// by the rasteriser (a projectile flown off screen, its trail). Each clip coordinate moves by at most the radius
// times the length of its row of the matrix.
bool OutOfView(const glm::mat4& viewProj, const glm::vec3& centre, float radius) {
    const glm::vec4 c = viewProj * glm::vec4(centre, 1.0f);
    const auto reach = [&](int row) {
        return radius * glm::length(glm::vec3(viewProj[0][row], viewProj[1][row], viewProj[2][row]));
    };
    const float w = c.w + reach(3);
    for (int axis = 0; axis < 3; ++axis)
        if (c[axis] - reach(axis) > w || c[axis] + reach(axis) < -w) return true;
    return false;
}

// What a camera's mesh batches were made from besides the renderers and their placement, which the layers'
// stamps follow (Scene::layerStamp): each material's drawn fields and texture, each mesh's contents. Plain
// fields, so they are compared, material by material and mesh by mesh: a handful, however many blocks.
struct MaterialState {
    const Material* material = nullptr;
    std::string shader;
    glm::vec4 color{0.0f};
    int queue = 0;
    const Texture* texture = nullptr;
    uint64_t textureVersion = 0;
    bool operator==(const MaterialState&) const = default;
};

MaterialState StateOf(const Material& m) {
    return {&m, m.shader, m.color, m.renderQueue, m.mainTexture.get(), m.mainTexture ? m.mainTexture->version : 0};
}

struct MeshState {
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    bool operator==(const MeshState&) const = default;
};

// A camera's mesh batches as last made. While the stamps of the layers it draws, its view and the materials'
// and meshes' states are as they were, they are the batches a fresh walk would make: kept, without a look at
// any renderer (a preview of thousands of blocks standing still while a run is laid). The batches hold the
// meshes, materials and textures, so no other can come to the same address while they are kept.
struct MeshBatches {
    const Scene* scene = nullptr;
    int cullingMask = 0;
    uint64_t layers = 0;                     // the newest stamp of the layers drawn
    glm::mat4 view{1.0f}, projection{1.0f};  // what was left out of view depends on both
    std::vector<MaterialState> materials;
    std::vector<MeshState> meshes;
    std::vector<DrawBatch> opaque;   // grouped and sorted
    std::vector<DrawBatch> blended;  // one a renderer, in blended order
    uint64_t stamp = 0;              // taken anew whenever they come out different
};

// What else a camera's pass is made of: its sprites and particles (a few, collected every frame) and the
// camera's own matrices and clear.
struct PassInputs {
    uint64_t meshes = 0;  // MeshBatches::stamp
    std::vector<DrawBatch> others;
    glm::vec4 pixelRect{0.0f};
    glm::mat4 view{1.0f}, projection{1.0f};
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 background{0.0f};
};

struct KeptCamera {
    MeshBatches meshes;
    PassInputs inputs;
    uint64_t passStamp = 0;
};

uint64_t NextStamp() {
    static uint64_t stamps = 0;
    return ++stamps;
}

// Per camera. A kept entry is right for whichever camera asks with the same scene, layers' stamps, view and
// states, so a camera gone and another at its address can do no harm; entries of cameras that draw no more
// are let go by UpdateFramePlan.
std::unordered_map<const Camera*, KeptCamera>& Kept() {
    static std::unordered_map<const Camera*, KeptCamera> kept;
    return kept;
}

bool SameInstances(const std::vector<DrawInstance>& a, const std::vector<DrawInstance>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DrawInstance& x, const DrawInstance& y) {
        return x.model == y.model && x.color == y.color && x.uvRect == y.uvRect;
    });
}

bool SameContent(const DrawBatch& a, const DrawBatch& b) {
    return SameBatch(a, b) && a.cullBack == b.cullBack && a.depth == b.depth && SameInstances(a.instances, b.instances);
}

bool SameContent(const std::vector<DrawBatch>& a, const std::vector<DrawBatch>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DrawBatch& x, const DrawBatch& y) { return SameContent(x, y); });
}

bool operator==(const PassInputs& a, const PassInputs& b) {
    return a.meshes == b.meshes && a.pixelRect == b.pixelRect && a.view == b.view && a.projection == b.projection &&
           a.clear == b.clear && a.background == b.background && SameContent(a.others, b.others);
}

uint64_t NewestLayerStamp(const Camera& camera) {
    uint64_t newest = 0;
    for (int layer = 0; layer < Scene::kLayers; ++layer)
        if (camera.Draws(layer)) newest = std::max(newest, camera.scene()->layerStamp(layer));
    return newest;
}

struct MeshSource {
    const MeshRenderer* renderer = nullptr;
    const MeshFilter* filter = nullptr;
};

std::vector<MeshSource> MeshSources(const Camera& camera, const glm::mat4& viewProj) {
    std::vector<MeshSource> sources;
    for (MeshRenderer* r : camera.scene()->Enabled<MeshRenderer>()) {
        if (!Visible(camera, *r)) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh() || filter->mesh()->indices.empty()) continue;
        const Mesh& mesh = *filter->mesh();
        const glm::mat4& model = r->transform()->localToWorldMatrix();
        const glm::vec3 halfSize = glm::abs(mesh.boundsMax - mesh.boundsMin) * 0.5f;
        const glm::mat3 axes(model);
        const float radius = glm::length(glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y +
                                         glm::abs(axes[2]) * halfSize.z);
        if (OutOfView(viewProj, glm::vec3(model * glm::vec4(mesh.boundsMin + halfSize, 1.0f)), radius)) continue;
        sources.push_back({r, filter});
    }
    return sources;
}

void CollectMeshes(const std::vector<MeshSource>& sources, const glm::mat4& view, std::vector<DrawBatch>& out) {
    for (const MeshSource& source : sources) {
        const MeshRenderer* r = source.renderer;
        const std::shared_ptr<Material>& material = r->sharedMaterial() ? r->sharedMaterial() : DefaultMaterial();
        const glm::mat4& model = r->transform()->localToWorldMatrix();
        const Mesh& mesh = *source.filter->mesh();
        const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        DrawBatch b;
        b.kind = DrawKind::Mesh;
        b.mesh = source.filter->mesh();
        b.material = material;
        b.texture = material->mainTexture;
        b.program = material->shader == "lit" ? ShaderProgram::Lit : ShaderProgram::Unlit;
        b.blend = material->transparent() ? BlendMode::Alpha : BlendMode::Opaque;
        b.depthWrite = material->shader != "unlit_transparent";
        b.mirrored = glm::determinant(glm::mat3(model)) < 0;
        b.queue = material->renderQueue;
        b.depth = ViewDepth(view, centre);
        b.instances = {{model, material->color, glm::vec4(0, 0, 1, 1)}};
        out.push_back(std::move(b));
    }
}

// Opaque: group by queue, mesh and material; each group draws front to back and groups go by queue, then by
// their nearest instance (the depth buffer makes the order within a queue a matter of speed).
std::vector<DrawBatch> GroupOpaque(std::vector<DrawBatch> opaque) {
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return std::tie(a.queue, a.mesh, a.material, a.mirrored, a.depth) <
               std::tie(b.queue, b.mesh, b.material, b.mirrored, b.depth);
    });
    std::vector<DrawBatch> batches;
    for (DrawBatch& it : opaque) {
        if (!batches.empty()) {
            DrawBatch& last = batches.back();
            if (last.queue == it.queue && last.mesh == it.mesh && last.material == it.material &&
                last.mirrored == it.mirrored) {
                last.instances.push_back(it.instances.front());
                continue;
            }
        }
        batches.push_back(std::move(it));
    }
    std::stable_sort(batches.begin(), batches.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return std::tie(a.queue, a.depth) < std::tie(b.queue, b.depth);
    });
    return batches;
}

// The order of blended batches: by queue, sorting order, then back to front.
bool BlendedOrder(const DrawBatch& a, const DrawBatch& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
}

bool StillAsMade(const MeshBatches& kept, const Camera& camera, const glm::mat4& view, const glm::mat4& projection,
                 uint64_t layers) {
    if (!kept.stamp || kept.scene != camera.scene() || kept.cullingMask != camera.cullingMask ||
        kept.layers != layers || kept.view != view || kept.projection != projection)
        return false;
    for (const MaterialState& m : kept.materials)
        if (!(StateOf(*m.material) == m)) return false;
    for (const MeshState& m : kept.meshes)
        if (m.mesh->version != m.version) return false;
    return true;
}

// The camera's mesh batches: opaque ones grouped and sorted, blended ones one a renderer in blended order.
const MeshBatches& MeshBatchesOf(const Camera& camera, const glm::mat4& view, const glm::mat4& projection) {
    MeshBatches& kept = Kept()[&camera].meshes;
    const uint64_t layers = NewestLayerStamp(camera);
    if (StillAsMade(kept, camera, view, projection, layers)) return kept;
    std::vector<DrawBatch> items, opaque, blended;
    CollectMeshes(MeshSources(camera, projection * view), view, items);
    std::vector<MaterialState> materials;
    std::vector<MeshState> meshes;
    for (DrawBatch& it : items) {
        if (std::none_of(materials.begin(), materials.end(),
                         [&](const MaterialState& m) { return m.material == it.material.get(); }))
            materials.push_back(StateOf(*it.material));
        if (std::none_of(meshes.begin(), meshes.end(), [&](const MeshState& m) { return m.mesh == it.mesh.get(); }))
            meshes.push_back({it.mesh.get(), it.mesh->version});
        (it.blend == BlendMode::Opaque ? opaque : blended).push_back(std::move(it));
    }
    opaque = GroupOpaque(std::move(opaque));
    std::stable_sort(blended.begin(), blended.end(), BlendedOrder);
    // Made again but the same (a block moved and back, one shown and hidden): the stamp stays, so neither the
    // pass nor its kept picture is made again for it.
    if (!kept.stamp || !SameContent(opaque, kept.opaque) || !SameContent(blended, kept.blended)) {
        kept.opaque = std::move(opaque);
        kept.blended = std::move(blended);
        kept.stamp = NextStamp();
    }
    kept.scene = camera.scene();
    kept.cullingMask = camera.cullingMask;
    kept.layers = layers;
    kept.view = view;
    kept.projection = projection;
    kept.materials = std::move(materials);
    kept.meshes = std::move(meshes);
    return kept;
}

void CollectSprites(const Camera& camera, const glm::mat4& view, std::vector<DrawBatch>& out) {
    for (SpriteRenderer* r : camera.scene()->Enabled<SpriteRenderer>()) {
        if (!Visible(camera, *r) || !r->sprite || !r->sprite->texture) continue;
        const Sprite& s = *r->sprite;
        const Texture& tex = *s.texture;
        // The sizes are divisors below; the negated comparison also turns away a NaN
        // pixelsPerUnit.
        if (tex.width <= 0 || tex.height <= 0 || s.rect.z <= 0 || s.rect.w <= 0 || !(s.pixelsPerUnit > 0)) continue;
        const glm::vec2 size = glm::vec2(s.rect.z, s.rect.w) / s.pixelsPerUnit;
        const glm::mat4& world = r->transform()->localToWorldMatrix();
        // The unit quad [0, 1]² stretched to the sprite and moved so that its pivot sits on the origin.
        glm::mat4 model = glm::translate(world, glm::vec3(-s.pivot * size, 0.0f));
        // The scale is applied to the quad before the translation, so the pivot offset stays in
        // the sprite's own units. A 64 by 32 rect at 100 pixels per unit is 0.64 by 0.32, and a
        // pivot of (0.5, 0.5) shifts it by (-0.32, -0.16).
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

DrawBatch ParticleBatch(const ParticleSystem& ps, DrawKind kind, float depth) {
    DrawBatch b;
    b.kind = kind;
    b.texture = kind == DrawKind::Streak ? nullptr : ps.texture;  // a streak's fade is worked out, not sampled
    b.blend = ps.additive ? BlendMode::Additive : BlendMode::Alpha;
    b.depthWrite = false;
    b.cullBack = false;
    b.queue = ps.renderQueue;
    b.sortingOrder = ps.sortingOrder;
    b.depth = depth;
    return b;
}

// A trail's points, from its emitter back through its particles, youngest first, for its length; false when
// the whole of it lies out of view.
bool StreakOf(const ParticleSystem& ps, const glm::mat4& world, const glm::mat4& viewProj, std::vector<glm::vec3>& path,
              std::vector<StreakPoint>& points) {
    // A trail of a fixed length lies within that length of its emitter: one far out of view is not built.
    if (ps.trailLength > 0 &&
        OutOfView(viewProj, glm::vec3(world[3]), ps.trailLength + std::max(ps.startSize, ps.endSize)))
        return false;
    path.assign(1, glm::vec3(world[3]));
    for (auto p = ps.particles.rbegin(); p != ps.particles.rend(); ++p)
        path.push_back(ps.worldSpace ? p->position : glm::vec3(world * glm::vec4(p->position, 1.0f)));
    StreakAlong(path, {ps.trailLength, ps.startSize, ps.endSize, ps.startColor, ps.endColor}, points);
    glm::vec3 lo = points.front().position, hi = lo;
    float width = 0;
    for (const StreakPoint& p : points) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        width = std::max(width, p.width);
    }
    return !OutOfView(viewProj, (lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + width);
}

void CollectParticles(const Camera& camera, const glm::mat4& view, const glm::mat4& projection,
                      std::vector<DrawBatch>& out) {
    const glm::mat4 viewProj = projection * view;
    const Transform* ct = camera.transform();
    const glm::quat facing = ct ? ct->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 right = facing * glm::vec3(1, 0, 0), up = facing * glm::vec3(0, 1, 0),
                    forward = facing * glm::vec3(0, 0, 1);
    std::vector<glm::vec3> path;  // scratch, kept from system to system
    std::vector<StreakPoint> streak;
    std::vector<std::pair<float, DrawInstance>> quads;
    for (ParticleSystem* ps : camera.scene()->Enabled<ParticleSystem>()) {
        if (!Visible(camera, *ps) || ps->particles.empty()) continue;
        const glm::mat4& world = ps->transform()->localToWorldMatrix();
        if (ps->trail) {
            if (!StreakOf(*ps, world, viewProj, path, streak)) continue;
            DrawBatch b = ParticleBatch(*ps, DrawKind::Streak, ViewDepth(view, streak.front().position));
            AppendStreak(streak, camera.orthographic ? forward : (ct ? ct->position() : glm::vec3(0.0f)),
                         camera.orthographic, b.instances);
            if (!b.instances.empty()) out.push_back(std::move(b));
            continue;
        }
        quads.clear();
        for (const auto& p : ps->particles) {
            const glm::vec3 pos = ps->worldSpace ? p.position : glm::vec3(world * glm::vec4(p.position, 1.0f));
            const float size = ps->SizeOf(p);
            if (OutOfView(viewProj, pos, size)) continue;
            glm::mat4 model(glm::vec4(right * size, 0), glm::vec4(up * size, 0), glm::vec4(forward, 0),
                            glm::vec4(pos - (right + up) * (size * 0.5f), 1));
            quads.push_back({ViewDepth(view, pos), {model, ps->ColorOf(p), glm::vec4(0, 0, 1, 1)}});
        }
        if (quads.empty()) continue;
        if (!ps->additive)
            std::stable_sort(quads.begin(), quads.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        DrawBatch b = ParticleBatch(*ps, DrawKind::Particle, ViewDepth(view, glm::vec3(world[3])));
        b.instances.reserve(quads.size());
        for (auto& q : quads) b.instances.push_back(q.second);
        out.push_back(std::move(b));
    }
}

PassInputs InputsOf(Camera& camera) {
    PassInputs in;
    in.pixelRect = camera.pixelRect();
    in.view = camera.worldToCameraMatrix();
    in.projection = camera.projectionMatrix();
    in.clear = camera.clearFlags;
    in.background = camera.backgroundColor;
    in.meshes = MeshBatchesOf(camera, in.view, in.projection).stamp;
    CollectSprites(camera, in.view, in.others);
    CollectParticles(camera, in.view, in.projection, in.others);
    std::stable_sort(in.others.begin(), in.others.end(), BlendedOrder);
    return in;
}

// The stamp of the camera's pass with these inputs: the one it had while they are as they were.
uint64_t StampFor(KeptCamera& kept, PassInputs inputs) {
    if (!kept.passStamp || !(kept.inputs == inputs)) {
        kept.inputs = std::move(inputs);
        kept.passStamp = NextStamp();
    }
    return kept.passStamp;
}

CameraPass Assemble(Camera& camera, const KeptCamera& kept) {
    const PassInputs& in = kept.inputs;
    CameraPass pass;
    pass.camera = &camera;
    pass.pixelRect = in.pixelRect;
    pass.view = in.view;
    pass.projection = in.projection;
    pass.clear = in.clear;
    pass.background = in.background;
    pass.stamp = kept.passStamp;

    // Sprites and particles always blend: the opaque batches are the meshes' alone.
    const MeshBatches& meshes = kept.meshes;
    const std::vector<DrawBatch>& others = in.others;
    std::vector<DrawBatch> opaqueBatches = meshes.opaque;

    // Blended: strict order by queue, sorting order, then back to front (the meshes' kept in that order, and
    // before sprites and particles where the order ties); merging only neighbours.
    std::vector<const DrawBatch*> blended;
    blended.reserve(meshes.blended.size() + others.size());
    auto a = meshes.blended.cbegin(), b = others.cbegin();
    while (a != meshes.blended.cend() || b != others.cend())
        blended.push_back(b == others.cend() || (a != meshes.blended.cend() && !BlendedOrder(*b, *a)) ? &*a++ : &*b++);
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
        return (it.kind == DrawKind::Particle || it.kind == DrawKind::Streak) && it.blend == BlendMode::Additive;
    };
    size_t queueStart = pass.batches.size();
    const DrawBatch* previous = nullptr;
    for (const DrawBatch* item : blended) {
        const DrawBatch& it = *item;
        if (previous && (previous->queue != it.queue || previous->sortingOrder != it.sortingOrder))
            queueStart = pass.batches.size();
        if (solid(it)) {
            auto same = std::find_if(pass.batches.begin() + static_cast<std::ptrdiff_t>(queueStart), pass.batches.end(),
                                     [&](const DrawBatch& b) {
                                         return solid(b) && b.mesh == it.mesh && b.material == it.material &&
                                                b.mirrored == it.mirrored;
                                     });
            if (same != pass.batches.end()) {
                same->instances.push_back(it.instances.front());
                previous = &it;
                continue;
            }
        } else if (additive(it)) {
            auto same = std::find_if(
                pass.batches.begin() + static_cast<std::ptrdiff_t>(queueStart), pass.batches.end(),
                [&](const DrawBatch& b) { return additive(b) && b.kind == it.kind && b.texture == it.texture; });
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

}  // namespace

CameraPass BuildCameraPass(Camera& camera) {
    KeptCamera& kept = Kept()[&camera];
    StampFor(kept, InputsOf(camera));
    return Assemble(camera, kept);
}

bool ShowsTopMipOnly(const DrawBatch& batch, const glm::mat4& viewProj, glm::vec2 viewport, glm::ivec2 textureSize) {
    // Nearest-mip sampling picks the top level while log2(texels per pixel) stays at or under 0.5; a
    // margin under sqrt(2) leaves room for the rasteriser's approximate level of detail.
    constexpr float kMaxTexelsPerPixel = 1.33f;
    if (textureSize.x <= 0 || textureSize.y <= 0) return false;
    // One failing instance rejects the whole batch, because a single sampler serves the draw call.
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
        // Clip space is two units wide, hence the half viewport. A quad covering 0.2 of clip x in
        // an 800 pixel viewport is 80 pixels wide; with 64 texels that is 1.25 pixels per texel,
        // or 0.8 texels per pixel, and passes. With 160 texels it is 2 and fails.
        const glm::mat2 pixelsPerTexel(glm::vec2(m[0]) * half / texelsU, glm::vec2(m[1]) * half / texelsV);
        const float det = glm::determinant(pixelsPerTexel);
        // A quad of no area or seen edge-on has no inverse; the negated test rejects NaN as well.
        if (!(std::abs(det) > 1e-12f)) return false;
        const glm::mat2 texelsPerPixel = glm::inverse(pixelsPerTexel);
        if (!(glm::length(texelsPerPixel[0]) <= kMaxTexelsPerPixel &&
              glm::length(texelsPerPixel[1]) <= kMaxTexelsPerPixel))
            return false;
    }
    return true;
}

void UpdateFramePlan(std::vector<CameraPass>& plan) {
    std::vector<Camera*> cameras;
    if (Engine* e = Engine::current()) cameras = Camera::ByDepth(e->scene());
    plan.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        KeptCamera& kept = Kept()[cameras[i]];
        const uint64_t stamp = StampFor(kept, InputsOf(*cameras[i]));
        if (plan[i].camera == cameras[i] && plan[i].stamp == stamp) continue;  // as it stands: not laid out again
        plan[i] = Assemble(*cameras[i], kept);
    }
    auto& kept = Kept();
    for (auto it = kept.begin(); it != kept.end();)
        it = std::find(cameras.begin(), cameras.end(), it->first) != cameras.end() ? std::next(it) : kept.erase(it);
}

std::vector<CameraPass> BuildFramePlan() {
    std::vector<CameraPass> plan;
    UpdateFramePlan(plan);
    return plan;
}

}  // namespace hx
