/*
 * Turns world-space segments into thin screen quads and submits them as an overlay. Installing
 * registers two hooks on the engine: one in the render phase reads the segments through the main
 * camera, the other empties them at frame end. Drawing leaves the segments in place.
 */
#include "engine/render/debug_lines.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace hx {
namespace {

// Between the scene (0) and the UI (10), so that the lines lie under the controls.
constexpr int kRenderOrder = 5;
constexpr float kWidth = 1.5f;

}  // namespace

DebugLines* DebugLines::current() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    InstallDebugLines(*engine);
    return engine->Service<DebugLines>();
}

void DebugLines::AppendQuads(const Camera& camera, float width, DrawList& list) const {
    for (const Segment& s : segments_) {
        const glm::vec3 a3 = camera.WorldToScreenPoint(s.a), b3 = camera.WorldToScreenPoint(s.b);
        if (a3.z < 0 && b3.z < 0) continue;  // behind the camera
        const glm::vec2 a(a3), b(b3);
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Dividing by a length near zero below would give unusable corners.
        if (length < 1e-3f) continue;
        // Half the width, perpendicular to the line: from (0,0) to (10,0) at width 1.5, side is
        // (0, 0.75).
        const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
        DrawQuad q;
        q.corners[0] = a - side;
        q.corners[1] = b - side;
        q.corners[2] = b + side;
        q.corners[3] = a + side;
        q.color = s.color;
        list.quads.push_back(q);
    }
}

void InstallDebugLines(Engine& engine) {
    // A second pair of hooks would submit every line twice and leave lastFrame() empty.
    if (engine.Service<DebugLines>()) return;
    DebugLines* lines = engine.SetService(std::make_shared<DebugLines>());
    engine.AddHook(
        Phase::Render,
        [&engine, lines] {
            OverlaySink* sink = engine.Service<OverlaySink>();
            const Camera* camera = Camera::main();
            if (sink && camera && !lines->segments().empty()) {
                DrawList list;
                lines->AppendQuads(*camera, kWidth, list);
                sink->SubmitOverlay(list);
            }
        },
        kRenderOrder);
    // Kept apart from drawing so segments don't pile up when there is no sink or camera.
    engine.AddHook(Phase::EndOfFrame, [lines] { lines->EndFrame(); });
}

}  // namespace hx
