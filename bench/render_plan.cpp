// CPU cost of deciding a frame: the frame plan for 300 blocks (a fifth in blended queues) seen by a main
// camera, plus 30 preview blocks under a second camera. No GPU involved.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Two rows of six vertices, at heights 0 and 0.3 and radius 0.6; i % 6 gives both rows the same
// angles, so vertex i + 6 sits right above vertex i.
std::shared_ptr<hx::Mesh> Prism() {
    auto mesh = std::make_shared<hx::Mesh>();
    for (int i = 0; i < 12; ++i) {
        const float a = 0.5236f * static_cast<float>(i % 6);
        mesh->positions.push_back({std::cos(a) * 0.6f, i < 6 ? 0.0f : 0.3f, std::sin(a) * 0.6f});
        mesh->normals.push_back({0, 1, 0});
        mesh->uvs.push_back({0, 0});
    }
    // 60 indices make 20 triangles, and the modulo keeps every index within the 12 vertices.
    for (uint32_t i = 0; i < 60; ++i) mesh->indices.push_back(i % 12);
    mesh->RecalculateBounds();
    return mesh;
}

void BM_FramePlan300Blocks(benchmark::State& state) {
    using namespace hx;
    Engine engine(EngineConfig{.screenWidth = 450, .screenHeight = 800});
    Scene& scene = engine.scene();
    auto mesh = Prism();
    auto base = std::make_shared<Material>();
    base->shader = "lit";
    std::vector<std::shared_ptr<Material>> diagonal;
    // Each entry is its own Material copy, so the two with queue 3000 are still distinct objects.
    for (int q : {3000, 2999, 3003, 3002, 3000}) {
        diagonal.push_back(std::make_shared<Material>(*base));
        diagonal.back()->renderQueue = q;
    }
    auto add = [&](glm::vec3 p, int layer, const std::shared_ptr<Material>& m) {
        GameObject* go = scene.CreateObject("Block");
        go->SetLayer(layer);
        go->transform()->SetLocalPosition(p);
        go->AddComponent<MeshFilter>()->SetMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    };
    // x runs from -10 to 9 and z from -7 to 7. Block 35 lands at (5, 0, -6) and, as a multiple of
    // 5, takes diagonal[7 % 5], queue 3003.
    for (int i = 0; i < 300; ++i)
        add({float(i % 20 - 10), 0, float(i / 20 - 7)}, 0, i % 5 == 0 ? diagonal[(i / 5) % 5] : base);
    for (int i = 0; i < 30; ++i) add({float(i % 6), 0, float(i / 6)}, 8, base);
    auto camera = [&](int mask, float depth) {
        GameObject* go = scene.CreateObject("Camera");
        go->transform()->SetPosition({-20, 20, -20});
        go->transform()->SetRotation(LookRotation({1, -1, 1}));
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = true;
        c->cullingMask = mask;
        c->depth = depth;
    };
    // The masks are complements: the first camera skips layer 8 and the second sees nothing else,
    // so no block is in both views.
    camera(~(1 << 8), 0);
    camera(1 << 8, 1);
    size_t batches = 0;
    for (auto _ : state) {
        // The indexing below needs a plan entry for each of the two cameras; with fewer it would
        // read past the end.
        auto plan = BuildFramePlan();
        batches = plan[0].batches.size() + plan[1].batches.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(BM_FramePlan300Blocks);

}  // namespace
